// The list checker under Wine against real windows and mutexes of the
// project's target program: what it reports for each kind of row, its JSON
// read by a JSON parser, Japanese names under code page 932, its window
// listing, and a list it cannot read. It must leave every target as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/e2e/driver/appcloser_cases.h"
#include "tests/e2e/driver/programs_under_test.h"
#include "tests/e2e/driver/scenario_pool.h"
#include "tests/e2e/support/wide_text.h"

namespace e2e {
namespace {

using Json = nlohmann::json;

// Builds a run of the checker in place of the closer. A list_file of std::nullopt gives the
// scenario no list, as for the window listing. The arguments go to the checker as they stand, so a
// case without any gets the readable report.
Scenario CheckerScenario(std::optional<std::string> list_file, std::vector<std::wstring> arguments) {
    Scenario scenario;
    scenario.program = CheckerProgram();
    scenario.list_file = std::move(list_file);
    // The checker reads the closer's list beside itself by default.
    scenario.list_name = L"appcloser.dat";
    scenario.program_arguments = std::move(arguments);
    // The tests read run.output and run.error_output, for the report as well as for the messages.
    scenario.capture_output = true;
    return scenario;
}

// The checker ran to its end without touching the targets or the list.
void ExpectQuietCheck(const RunRecord& run) {
    // A fatal failure in a helper returns from that helper alone. The wrapper makes it end this
    // function too, and the tests wrap their calls of this function for the same reason.
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_TRUE(run.dialogs.empty());
    for (const auto& [id, target] : run.targets) {
        EXPECT_TRUE(target.requests.empty()) << id << " was asked to close";
        EXPECT_FALSE(target.Closed()) << id;
    }
}

// Reads the checker's standard output as one JSON document. Text that does not parse is recorded
// as a failure with the whole output. ADD_FAILURE is used because a fatal assertion can stand only
// in a function that returns void.
Json ParsedOutput(const RunRecord& run) {
    try {
        return Json::parse(run.output);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "not JSON (" << error.what() << "): " << run.output;
        return Json::object();
    }
}

// Registered while the program's globals are initialised, so before any test runs. The returned
// key is what the test gives to AwaitScenario, and the registered name is that of the test it
// belongs to.
const std::string kRows = RegisterScenario("AppCloserCheck.ReportsEachKindOfRow", [] {
    // Each name is kept in a variable because the list row and its target must carry the same one.
    const std::wstring by_class = UniqueName(L"chk-class");
    const std::wstring by_title = UniqueName(L"chk-title");
    const std::wstring held = UniqueName(L"chk-held");
    const std::wstring twin = UniqueName(L"chk-twin");
    const std::wstring workbench = UniqueName(L"chk-workbench");
    const std::wstring pair = UniqueName(L"chk-pair");
    // The test reads the report by position, rows[0] for Editor to rows[6] for Pair, so a row
    // added or moved here shifts the indexes there. No target holds Editor's mutex, and none has
    // Remote's class.
    Scenario scenario = CheckerScenario(ListFile({{"Editor", Ascii(by_class), "editor"},
                                                  // The target's title: its class name and " window".
                                                  {"Viewer", Ascii(by_title) + " window", ""},
                                                  {"Remote", Ascii(UniqueName(L"chk-remote")), Ascii(held)},
                                                  {"Blank", "", ""},
                                                  {"Twin", Ascii(twin), ""},
                                                  {"Workbench", Ascii(workbench), ""},
                                                  {"Pair", Ascii(pair), ""}}),
                                        {L"--json"});
    // Windows of one class in two programs of different names.
    TargetSetup other_twin = WindowTarget("twin-2", twin, L"closes");
    // The same window class under a second image name is what makes the Twin row ambiguous.
    other_twin.image = L"e2e_other.exe";
    // A program with a second window of another class, and one with a second
    // window of the same class.
    TargetSetup with_palette = WindowTarget("workbench", workbench, L"closes");
    // This window must count as another window of the program, but not as a second match for the
    // row's class.
    with_palette.second_window = workbench + L"-palette";
    TargetSetup with_twin_window = WindowTarget("pair", pair, L"closes");
    // Here the second window does match the row's class, within one process.
    with_twin_window.second_window = pair;
    scenario.targets = {WindowTarget("editor", by_class, L"closes"),
                        WindowTarget("viewer", by_title, L"closes"),
                        MutexOnlyTarget("remote", held),
                        WindowTarget("twin-1", twin, L"closes"),
                        other_twin,
                        with_palette,
                        with_twin_window};
    return scenario;
});

TEST(AppCloserCheck, ReportsEachKindOfRow) {
    const RunRecord& run = AwaitScenario(kRows);
    SCOPED_TRACE(Describe(run) + run.output + run.error_output);
    ASSERT_NO_FATAL_FAILURE(ExpectQuietCheck(run));
    // The Viewer, Blank, Twin and Pair rows each carry one warning, and that gives exit code 1.
    // The runs below without a warning end with 0, those with an unreadable list with 2.
    EXPECT_EQ(run.exit_code, 1u) << "warnings";
    EXPECT_EQ(run.error_output, "");
    const Json report = ParsedOutput(run);
    // Fatal, because the indexes 0 to 6 used below would run past a shorter array.
    ASSERT_EQ(report["rows"].size(), 7u);
    EXPECT_EQ(report["session"], 1) << "a user's session under Wine";
    const Json& editor = report["rows"][0];
    EXPECT_EQ(editor["action"], "close");
    EXPECT_EQ(editor["mutexState"], "absent");
    // The row's mutex "editor" with the prefix "Global\"; the doubled backslash is one character
    // in the string.
    EXPECT_EQ(editor["probe"], "Global\\editor");
    ASSERT_TRUE(editor["window"].is_object());
    EXPECT_EQ(editor["window"]["foundBy"], "class");
    EXPECT_EQ(editor["window"]["class"], editor["class"]);
    EXPECT_EQ(editor["window"]["title"], editor["class"].get<std::string>() + " window");
    EXPECT_EQ(editor["window"]["image"], "e2e_target.exe");
    EXPECT_GT(editor["window"]["pid"].get<long long>(), 0);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means "begins
    // with". The warnings below are checked the same way, which leaves the rest of their wording
    // open.
    EXPECT_EQ(editor["window"]["handle"].get<std::string>().rfind("0x", 0), 0u);
    EXPECT_EQ(editor["window"]["otherWindows"], 0);
    EXPECT_EQ(editor["afterWindowGone"], "wait-for-program");
    EXPECT_EQ(editor["classPrograms"].size(), 1u);
    EXPECT_EQ(editor["warnings"], Json::array());

    // Viewer's CLASSNAME cell holds a window title. The window is still found, by its title, but
    // the row is warned about because no class has that name. Unlike Editor, the row also has no
    // mutex.
    const Json& viewer = report["rows"][1];
    EXPECT_EQ(viewer["action"], "close");
    EXPECT_EQ(viewer["window"]["foundBy"], "title");
    EXPECT_EQ(viewer["afterWindowGone"], "nothing");
    ASSERT_EQ(viewer["warnings"].size(), 1u);
    EXPECT_EQ(viewer["warnings"][0].get<std::string>().rfind("no window has the class", 0), 0u);

    // The target holds the mutex and has no window, so the report shows a held mutex beside a null
    // window.
    const Json& remote = report["rows"][2];
    EXPECT_EQ(remote["action"], "held-by-other-user");
    EXPECT_EQ(remote["mutexState"], "exists");
    EXPECT_EQ(remote["systemCode"], 183);
    EXPECT_TRUE(remote["window"].is_null());

    const Json& blank = report["rows"][3];
    EXPECT_EQ(blank["action"], "none");
    ASSERT_EQ(blank["warnings"].size(), 1u);
    EXPECT_EQ(blank["warnings"][0].get<std::string>().rfind("CLASSNAME is empty", 0), 0u);

    const Json& twin = report["rows"][4];
    EXPECT_EQ(twin["action"], "close");
    ASSERT_EQ(twin["classPrograms"].size(), 2u);
    std::vector<std::string> images{twin["classPrograms"][0]["image"], twin["classPrograms"][1]["image"]};
    // Sorted so that the test does not depend on the order in which the two programs are reported.
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images, (std::vector<std::string>{"e2e_other.exe", "e2e_target.exe"}));
    ASSERT_EQ(twin["warnings"].size(), 1u);
    const std::string shared = twin["warnings"][0];
    EXPECT_EQ(
        shared.rfind("windows of the class \"" + twin["class"].get<std::string>() + "\" belong to 2 programs, ", 0), 0u)
        << shared;
    // The order of the programs in the warning is left open as well: each one reported must appear
    // somewhere in the text, in the form "e2e_other.exe (process 120)".
    for (const Json& program : twin["classPrograms"]) {
        const std::string named =
            program["image"].get<std::string>() + " (process " + std::to_string(program["pid"].get<long long>()) + ")";
        EXPECT_NE(shared.find(named), std::string::npos) << named << " in " << shared;
    }

    const Json& workbench = report["rows"][5];
    // Counts the windows besides the one found: the palette makes 1 here, where Editor has 0. A
    // second window of another class changes afterWindowGone but brings no warning.
    EXPECT_EQ(workbench["window"]["otherWindows"], 1);
    EXPECT_EQ(workbench["afterWindowGone"], "program-goes-on");
    EXPECT_EQ(workbench["warnings"], Json::array());

    const Json& pair = report["rows"][6];
    // classPrograms counts programs, not windows: two windows of one process are one entry here,
    // while the warning speaks of 2 windows.
    EXPECT_EQ(pair["classPrograms"].size(), 1u);
    ASSERT_EQ(pair["warnings"].size(), 1u);
    EXPECT_EQ(pair["warnings"][0].get<std::string>().rfind("2 top-level windows have the class", 0), 0u);
}

// This scenario and the next share a test name because one test awaits both: the JSON report
// first, then the readable one.
const std::string kJapaneseJson = RegisterScenario("AppCloserCheck.ShowsJapaneseNamesUnderCodePage932", [] {
    const std::wstring class_name = UniqueName(L"表示チェック");
    Scenario scenario = CheckerScenario(
        ListFile({{CodePageFromWide(L"表計算ソフト", kShiftJis), CodePageFromWide(class_name, kShiftJis), ""}}),
        {L"--json"});
    // The window is created from the wide name while the list holds its Shift-JIS bytes, so the
    // row matches only if the checker decodes the list correctly.
    scenario.targets = {WindowTarget("viewer", class_name, L"closes")};
    return scenario;
});
const std::string kJapaneseText = RegisterScenario("AppCloserCheck.ShowsJapaneseNamesUnderCodePage932", [] {
    // No LIST: appcloser.dat beside the checker; the readable report.
    return CheckerScenario(ListFile({{CodePageFromWide(L"表計算ソフト", kShiftJis), "SpreadsheetMain", ""}}), {});
});

TEST(AppCloserCheck, ShowsJapaneseNamesUnderCodePage932) {
    // Comes first because the list has no byte order mark and is expected to be read as code page
    // 932; under another system code page the later failures would mislead.
    ASSERT_NO_FATAL_FAILURE(ExpectJapaneseSystem());
    const RunRecord& json_run = AwaitScenario(kJapaneseJson);
    SCOPED_TRACE(Describe(json_run) + json_run.output + json_run.error_output);
    ASSERT_NO_FATAL_FAILURE(ExpectQuietCheck(json_run));
    EXPECT_EQ(json_run.exit_code, 0u);
    const Json report = ParsedOutput(json_run);
    ASSERT_EQ(report["rows"].size(), 1u);
    const Json& row = report["rows"][0];
    EXPECT_EQ(row["application"], "表計算ソフト");
    // UniqueName makes the class name out of this text, so the text is searched for within it
    // rather than compared whole.
    EXPECT_NE(row["class"].get<std::string>().find("表示チェック"), std::string::npos) << row.dump();
    EXPECT_EQ(row["action"], "close");
    EXPECT_EQ(row["window"]["class"], row["class"]);
    EXPECT_EQ(row["window"]["foundBy"], "class");

    const RunRecord& text_run = AwaitScenario(kJapaneseText);
    SCOPED_TRACE(Describe(text_run) + text_run.output + text_run.error_output);
    ASSERT_NO_FATAL_FAILURE(ExpectQuietCheck(text_run));
    // No target has the class SpreadsheetMain, so a program that is not running is no reason for a
    // warning.
    EXPECT_EQ(text_run.exit_code, 0u);
    // Redirected to a file: UTF-8.
    EXPECT_NE(text_run.output.find("  APPLICATIONNAME  表計算ソフト\r\n"), std::string::npos);
    // The match begins at the backslash before the file name, which leaves the folder open.
    EXPECT_NE(text_run.output.find("\\appcloser.dat: 1 row\r\nEncoding: code page 932\r\n"), std::string::npos);
}

const std::string kUtf8Text = RegisterScenario("AppCloserCheck.SaysHowTheListIsEncoded", [] {
    const std::wstring list = L"APPLICATIONNAME,CLASSNAME,MUTEX\r\n表計算ソフト,SpreadsheetMain,\r\n";
    // The three bytes of the UTF-8 byte order mark are put in front of the converted text by hand.
    return CheckerScenario("\xEF\xBB\xBF" + CodePageFromWide(list, CP_UTF8), {});
});
// Without a comma, the whole header line is a single cell to a reader of comma-separated lists.
const std::string kSemicolons = RegisterScenario("AppCloserCheck.SaysHowTheListIsEncoded", [] {
    return CheckerScenario("APPLICATIONNAME;CLASSNAME;MUTEX\r\nEditor;EditorClass;editor\r\n", {});
});

TEST(AppCloserCheck, SaysHowTheListIsEncoded) {
    ASSERT_NO_FATAL_FAILURE(ExpectJapaneseSystem());
    const RunRecord& utf8 = AwaitScenario(kUtf8Text);
    SCOPED_TRACE(Describe(utf8) + utf8.output + utf8.error_output);
    ASSERT_NO_FATAL_FAILURE(ExpectQuietCheck(utf8));
    EXPECT_EQ(utf8.exit_code, 0u);
    EXPECT_NE(utf8.output.find("\\appcloser.dat: 1 row\r\nEncoding: UTF-8 with byte order mark\r\n"),
              std::string::npos);
    EXPECT_NE(utf8.output.find("  APPLICATIONNAME  表計算ソフト\r\n"), std::string::npos);
    // Where the closer, run by this account, keeps its record.
    EXPECT_NE(utf8.output.find("The closer's record file: " + Ascii(utf8.temp_folder) + "\\appcloser.log\r\n"),
              std::string::npos);

    const RunRecord& semicolons = AwaitScenario(kSemicolons);
    SCOPED_TRACE(Describe(semicolons) + semicolons.output + semicolons.error_output);
    ASSERT_NO_FATAL_FAILURE(ExpectQuietCheck(semicolons));
    EXPECT_EQ(semicolons.exit_code, 2u);
    // The leading line break requires the hint to stand on a line of its own, after other text.
    EXPECT_NE(semicolons.error_output.find("\r\nhint: the header is one cell that holds \";\": the list is separated "
                                           "by semicolons"),
              std::string::npos);
}

const std::string kWindows = RegisterScenario("AppCloserCheck.ListsTheTargetsWindow", [] {
    // Listing windows needs no list, so none is given.
    Scenario scenario = CheckerScenario(std::nullopt, {L"--windows", L"--json"});
    scenario.targets = {WindowTarget("listed", UniqueName(L"chk-listed"), L"closes")};
    return scenario;
});

TEST(AppCloserCheck, ListsTheTargetsWindow) {
    const RunRecord& run = AwaitScenario(kWindows);
    SCOPED_TRACE(Describe(run) + run.output + run.error_output);
    ASSERT_NO_FATAL_FAILURE(ExpectQuietCheck(run));
    EXPECT_EQ(run.exit_code, 0u);
    const Json listing = ParsedOutput(run);
    // The listing may hold windows other than this scenario's. They are skipped by class name, and
    // the count keeps the test from passing when the target's window is absent or listed twice.
    int found = 0;
    for (const Json& window : listing["windows"]) {
        const std::string class_name = window["class"];
        if (class_name.find("chk-listed") == std::string::npos) continue;
        ++found;
        EXPECT_EQ(window["title"], class_name + " window");
        EXPECT_EQ(window["image"], "e2e_target.exe");
        EXPECT_GT(window["pid"].get<long long>(), 0);
    }
    EXPECT_EQ(found, 1) << listing.dump();
}

const std::string kUnreadable = RegisterScenario("AppCloserCheck.GivesTheClosersMessageForAnUnreadableList", [] {
    return CheckerScenario("APPLICATIONNAME,CLASSNAME,MUTEX,NOTES\r\nEditor,EditorClass,editor,x\r\n", {});
});

TEST(AppCloserCheck, GivesTheClosersMessageForAnUnreadableList) {
    const RunRecord& run = AwaitScenario(kUnreadable);
    SCOPED_TRACE(Describe(run) + run.output + run.error_output);
    ASSERT_NO_FATAL_FAILURE(ExpectQuietCheck(run));
    EXPECT_EQ(run.exit_code, 2u);
    // The message goes to the error stream alone; standard output stays empty, with no partial
    // report.
    EXPECT_EQ(run.output, "");
    EXPECT_NE(
        run.error_output.find(": line 1: ProcessCsvHeaderRow: Field NOTES found in file, but not in field definitions"),
        std::string::npos);
}

}  // namespace
}  // namespace e2e
