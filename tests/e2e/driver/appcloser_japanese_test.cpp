// The program on a Japanese system: names in the list are Shift-JIS bytes
// (code page 932), shown in its boxes and passed to the window lookup as they
// are. Names with the trail byte 0x5C (as in "表" and "ソ") are chosen on
// purpose: that byte is also the backslash.
#include <gtest/gtest.h>

#include "tests/e2e/driver/appcloser_cases.h"
#include "tests/e2e/driver/scenario_pool.h"
#include "tests/e2e/support/wide_text.h"

namespace e2e {
namespace {

const std::string kJapaneseName = RegisterScenario("AppCloserJapanese.ShowsJapaneseApplicationName", [] {
    Scenario scenario = WithList(ListFile({{CodePageFromWide(L"表計算ソフト", kShiftJis), Ascii(UniqueName(L"ja-held")),
                                            Ascii(UniqueName(L"ja-mutex"))}}));
    scenario.targets = {MutexOnlyTarget("spreadsheet", UniqueName(L"ja-mutex"))};
    return scenario;
});

TEST(AppCloserJapanese, ShowsJapaneseApplicationName) {
    ASSERT_NO_FATAL_FAILURE(ExpectJapaneseSystem());
    const RunRecord& run = AwaitScenario(kJapaneseName);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    ASSERT_EQ(run.dialogs.size(), 1u);
    ExpectFailureDialog(run.dialogs[0], std::string("表計算ソフト") + kHeldByAnotherUserSuffix);
    EXPECT_EQ(run.exit_code, 0u);
}

const std::string kJapaneseClass = RegisterScenario("AppCloserJapanese.ClosesWindowOfJapaneseClassName", [] {
    const std::wstring class_name = UniqueName(L"表示ソフト");
    Scenario scenario = WithList(
        ListFile({{CodePageFromWide(L"表示ソフト", kShiftJis), CodePageFromWide(class_name, kShiftJis), "viewer"}}));
    scenario.targets = {WindowTarget("viewer", class_name, L"closes")};
    return scenario;
});

TEST(AppCloserJapanese, ClosesWindowOfJapaneseClassName) {
    ASSERT_NO_FATAL_FAILURE(ExpectJapaneseSystem());
    const RunRecord& run = AwaitScenario(kJapaneseClass);
    SCOPED_TRACE(Describe(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_EQ(run.Target("viewer").requests.size(), 1u);
    EXPECT_TRUE(run.Target("viewer").Closed());
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(run.exit_code, 1u);
}

// The same Japanese list saved as Notepad saves it: "ANSI" (Shift-JIS),
// "UTF-8 with BOM" and "UTF-8". Each must close the same target the same
// way: the same progress text beside the same still-open box.
enum class Saved { ShiftJis, Utf8WithBom, Utf8 };

Scenario JapaneseListSaved(Saved saved, const std::wstring& class_name) {
    const std::wstring list = L"APPLICATIONNAME,CLASSNAME,MUTEX\r\nエディタ," + class_name + L",\r\n";
    std::string bytes = saved == Saved::ShiftJis ? CodePageFromWide(list, kShiftJis) : CodePageFromWide(list, CP_UTF8);
    if (saved == Saved::Utf8WithBom) bytes.insert(0, "\xEF\xBB\xBF");
    Scenario scenario = WithList(bytes);
    scenario.targets = {WindowTarget("editor", class_name, L"never")};
    scenario.expected_seconds = kSecondsOfAllRequests;
    return scenario;
}

const std::string kSavedShiftJis = RegisterScenario("AppCloserJapanese.ReadsTheListAsNotepadSavesIt", [] {
    return JapaneseListSaved(Saved::ShiftJis, UniqueName(L"エディタ窓-sjis"));
});
const std::string kSavedUtf8WithBom = RegisterScenario("AppCloserJapanese.ReadsTheListAsNotepadSavesIt", [] {
    return JapaneseListSaved(Saved::Utf8WithBom, UniqueName(L"エディタ窓-bom"));
});
const std::string kSavedUtf8 = RegisterScenario("AppCloserJapanese.ReadsTheListAsNotepadSavesIt", [] {
    return JapaneseListSaved(Saved::Utf8, UniqueName(L"エディタ窓-utf8"));
});

TEST(AppCloserJapanese, ReadsTheListAsNotepadSavesIt) {
    ASSERT_NO_FATAL_FAILURE(ExpectJapaneseSystem());
    for (const std::string& key : {kSavedShiftJis, kSavedUtf8WithBom, kSavedUtf8}) {
        const RunRecord& run = AwaitScenario(key);
        SCOPED_TRACE(Describe(run));
        ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
        EXPECT_EQ(run.Target("editor").requests.size(), kRequests) << "its window was found by its Japanese class";
        ASSERT_EQ(run.dialogs.size(), 1u);
        ExpectFailureDialog(run.dialogs[0], std::string("エディタ") + kStillOpenSuffix);
        EXPECT_EQ(run.dialogs[0].beside, "エディタを終了しています。");
        EXPECT_EQ(run.exit_code, 0u);
    }
}

}  // namespace
}  // namespace e2e
