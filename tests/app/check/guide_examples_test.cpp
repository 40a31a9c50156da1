// Every example list of the list author's guide (docs/examples) through the
// checker, with what the guide says the checker makes of it, so that the
// guide cannot drift from the program. On an empty desktop of a Japanese
// system (code page 932): no window is found and no mutex exists.
#include <utility>

#include "tests/app/check/checker_fixture.h"
#include "tests/support/test_paths.h"

namespace checktest {
namespace {

using Json = nlohmann::json;
using sys::testing::FakeWindow;

// The expected reading of one example list. Both vectors are compared whole, so they name every
// row and every warning in the order of the report. An empty warnings vector also means that the
// run must exit with kExitClean.
struct ExampleCase {
    const char* file;
    std::vector<std::string> applications;              // as the closer reads them
    std::vector<std::pair<int, std::string>> warnings;  // row and the warning's start
};

TEST_F(Checker, TheGuidesExampleListsReadAsTheGuideSays) {
    // A row with several warnings has one entry for each: row 2 of mistakes.dat has two, row 5 has
    // two as well. "Sales Editor" stands twice in its applications because a repeated row is still
    // reported as a row.
    const ExampleCase examples[] = {
        {"basic.dat", {"Sales Editor", "Report Viewer", "Help Browser"}, {}},
        {"header-order.dat", {"Sales Editor"}, {}},
        {"quoting.dat", {"Sales Editor, Professional", "The \"Quick\" Viewer", " Padded Name "}, {}},
        {"special-lines.dat", {"Sales Editor", "Report Viewer"}, {}},
        {"japanese.dat", {"販売管理", "表計算ソフト"}, {}},
        {"japanese-utf8.dat", {"販売管理", "表計算ソフト"}, {}},
        {"mistakes.dat",
         {"Sales Editor", "Report Viewer", "Settings", "Help Browser", "Sales Editor"},
         {{1, "CLASSNAME is empty"},
          {2, "blanks around CLASSNAME are removed"},
          {2, "MUTEX carries the namespace prefix \"Local\\\""},
          {3, "CLASSNAME \"#32770\" is a system class"},
          {4, "the line has 4 cells"},
          {5, "CLASSNAME is empty"},
          {5, "repeats row 1"}}},
    };
    for (const ExampleCase& example : examples) {
        SCOPED_TRACE(example.file);
        StartCase();
        // Set for each case, after StartCase, because a Reset of the fake system also restores the
        // code page.
        rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
        const CheckerRun run = Check({test::paths::SourceFile(std::string("docs/examples/") + example.file), "--json"});
        EXPECT_EQ(run.exitCode, example.warnings.empty() ? app::check::kExitClean : app::check::kExitWarnings);
        // Checked before parsing, since Json::parse throws on text that is no JSON. A failure here
        // ends the test and skips the remaining examples.
        ASSERT_EQ(run.error, "");
        const Json report = Json::parse(run.output);
        std::vector<std::string> applications;
        std::vector<std::pair<int, std::string>> warnings;
        for (const Json& row : report["rows"]) {
            applications.push_back(row["application"]);
            for (const std::string warning : row["warnings"]) {
                // rfind with position 0 tests for a prefix: a row 5 warning that goes on after
                // "repeats row 1" still matches the entry {5, "repeats row 1"}.
                const auto expected = std::find_if(
                    example.warnings.begin(), example.warnings.end(),
                    [&](const auto& w) { return w.first == row["row"] && warning.rfind(w.second, 0) == 0; });
                // A matched warning is shortened to its expected start, so that the vectors below
                // can be compared for equality, which also checks number and order. An unmatched
                // one is kept in full and so appears in the failure message.
                warnings.emplace_back(row["row"], expected == example.warnings.end() ? warning : expected->second);
            }
        }
        EXPECT_EQ(applications, example.applications);
        EXPECT_EQ(warnings, example.warnings);
    }
}

TEST_F(Checker, TheGuideShowsTheWarningsOfItsMistakesExampleAsTheCheckerWritesThem) {
    const CheckerRun run = Check({test::paths::SourceFile("docs/examples/mistakes.dat")});
    const size_t start = run.output.find("Warnings\n");
    // The section ends before the first blank line. The count below adds 1 to keep the line end of
    // the last warning but not the empty line after it.
    const size_t end = run.output.find("\n\n", start);
    ASSERT_NE(start, std::string::npos) << run.output;
    const std::string warnings = run.output.substr(start, end - start + 1);
    const std::string guide(rtl::ReadFileText(test::paths::SourceFile("docs/list-format.md")).View());
    EXPECT_NE(guide.find(warnings), std::string::npos) << "docs/list-format.md should show:\n" << warnings;
}

TEST_F(Checker, TheGuideShowsTheHintForItsSemicolonListAsTheCheckerWritesIt) {
    const CheckerRun run = Check({test::paths::SourceFile("docs/examples/semicolons.dat")});
    EXPECT_EQ(run.exitCode, app::check::kExitUnusable);
    // The leading line break makes sure that the hint starts a line of its own; hint + 1 below
    // drops it again. The text then runs to the end of the error output, so the guide's block must
    // hold everything from the hint on.
    const size_t hint = run.error.find("\nhint: ");
    ASSERT_NE(hint, std::string::npos) << run.error;
    const std::string line = run.error.substr(hint + 1);
    const std::string guide(rtl::ReadFileText(test::paths::SourceFile("docs/list-format.md")).View());
    EXPECT_NE(guide.find("```\n" + line + "```\n"), std::string::npos) << "docs/list-format.md should show:\n" << line;
}

TEST_F(Checker, TheGuideQuotesItsExampleListsAsTheyAre) {
    const std::string guide(rtl::ReadFileText(test::paths::SourceFile("docs/list-format.md")).View());
    for (const char* file : {"basic.dat", "header-order.dat", "quoting.dat", "special-lines.dat", "mistakes.dat"}) {
        std::string lines(rtl::ReadFileText(test::paths::SourceFile(std::string("docs/examples/") + file)).View());
        // Only the list loses its carriage returns; the guide is searched as it was read and so
        // must have plain LF line ends.
        std::erase(lines, '\r');
        EXPECT_NE(guide.find("```\n" + lines + "```\n"), std::string::npos) << file;
    }
}

TEST_F(Checker, TheReadmeShowsTheCheckOfTheDemoListAsTheCheckerWritesIt) {
    // The demo applications as scripts/run --check starts them.
    rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
    sys::testing::OpenWindow(FakeWindow{"AppcloserDemoEditor", "Demo Editor",
                                        sys::testing::CloseBehaviour::ClosesAtFirstRequest, 1, 280, "e2e_target.exe",
                                        true, 0x1004C});
    sys::testing::OpenWindow(FakeWindow{"AppcloserDemoViewer", "Demo Viewer",
                                        sys::testing::CloseBehaviour::ClosesAtFirstRequest, 1, 272, "e2e_target.exe",
                                        true, 0x10054});
    sys::testing::AddExistingMutex("Global\\AppcloserDemoEditor");
    // The system refuses the name "Global\" (ERROR_INVALID_NAME).
    sys::testing::AddFailingMutex("Global\\", 123);
    // The temporary folder Wine 8 gives its user (%TEMP% in its prefix).
    sys::testing::SetTemporaryFolder("C:\\users\\you\\Temp\\");
    const std::string list = test::paths::SourceFile("app/demo/appcloser.dat");

    const CheckerRun run = Check({list});

    EXPECT_EQ(run.exitCode, app::check::kExitClean) << run.error;
    // The README's list lies where scripts/run puts it, in a clone of its own.
    std::string report = run.output;
    const size_t pathEnd = report.find(": 3 rows\n");
    ASSERT_TRUE(report.starts_with("List ") && pathEnd != std::string::npos) << report;
    report.replace(5, pathEnd - 5, "Z:\\home\\you\\appcloser\\build\\run\\appcloser.dat");
    const std::string readme(rtl::ReadFileText(test::paths::SourceFile("README.md")).View());
    EXPECT_NE(readme.find("```\n" + report + "```\n"), std::string::npos) << "README.md should show:\n" << report;
}

}  // namespace
}  // namespace checktest
