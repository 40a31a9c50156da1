// The checker says how a list is encoded, and reads a UTF-8 list as the
// closer does: in the system's code page (Shift-JIS here).
#include "csvtable/csv_limits.h"
#include "tests/app/check/checker_fixture.h"

namespace checktest {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kMark = csvtable::kUtf8ByteOrderMark;

// The constructor runs before each test body, as GoogleTest builds a fresh fixture for every test.
// A test that calls StartCase() in a loop sets the code page again after it.
class CheckerEncoding : public Checker {
protected:
    CheckerEncoding() { rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis); }
    static std::string InShiftJis(const std::string& utf8) { return test::InAnsiCodePage(utf8); }
};

TEST_F(CheckerEncoding, SaysHowTheListIsEncodedAndReadsItInTheCodePage) {
    // The header is plain ASCII, but the Japanese values have different bytes in Shift-JIS and
    // UTF-8, so the two forms can be told apart by content. The second case below has ASCII only,
    // which reads the same either way, and is expected to be reported as the code page.
    const std::string list = "APPLICATIONNAME,CLASSNAME,MUTEX\r\nエディタ,エディタ窓,editor\r\n";
    const struct {
        std::string file;
        const char* encoding;
    } cases[] = {
        {InShiftJis(list), "code page 932"},
        {"APPLICATIONNAME,CLASSNAME,MUTEX\r\nEditor,EditorClass,editor\r\n", "code page 932"},
        {std::string(kMark) + list, "UTF-8 with byte order mark"},
        {list, "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        StartCase();
        rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
        WriteList(c.file);
        const Json report = CheckJson(app::check::kExitClean);
        EXPECT_EQ(report["encoding"], c.encoding);
        const CheckerRun run = Check({ListPath()});
        // The line breaks on both sides pin the whole line: without the last one, "UTF-8" would
        // also match the line "UTF-8 with byte order mark".
        EXPECT_NE(run.output.find("\nEncoding: " + std::string(c.encoding) + "\n"), std::string::npos) << run.output;
    }
    // Both UTF-8 forms give the values of the list in the code page.
    for (const std::string& file : {std::string(kMark) + list, list}) {
        StartCase();
        rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
        WriteList(file);
        const Json report = CheckJson(app::check::kExitClean);
        EXPECT_EQ(report["rows"][0]["application"], "エディタ");
        EXPECT_EQ(report["rows"][0]["class"], "エディタ窓");
    }
}

TEST_F(CheckerEncoding, AMissingListHasNoEncoding) {
    // No list is written here. The report must still hold the key, as null: operator[] on a const
    // nlohmann object requires that the key exists.
    const Json report = CheckJson(app::check::kExitWarnings);
    EXPECT_TRUE(report["encoding"].is_null());
    EXPECT_EQ(Check({ListPath()}).output.find("Encoding"), std::string::npos);
}

TEST_F(CheckerEncoding, ACharacterTheCodePageCannotHoldMakesTheListUnusable) {
    // The katakana have a form in code page 932 and only the emoji does not, so the error must
    // name the second column. The header is not counted, which makes this row 1.
    WriteList("APPLICATIONNAME,CLASSNAME,MUTEX\r\nエディタ,エディタ😀,\r\n");
    const CheckerRun run = Check({ListPath()});
    EXPECT_EQ(run.exitCode, app::check::kExitUnusable);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.error, ListPath() +
                             ": row 1, column CLASSNAME: the character \"😀\" (U+1F600) has no form in code page 932, "
                             "in which the closer reads the list: leave it out, or save the list in code page 932\n");
}

}  // namespace
}  // namespace checktest
