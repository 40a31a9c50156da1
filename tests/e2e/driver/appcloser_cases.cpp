/*
 * Builds the inputs of a case and judges its result. A case joins rows into list bytes, wraps them
 * in a scenario and adds window or mutex targets; once the run is over, its record goes through
 * the checks here, the boxes one at a time. The functions share no state. A failed ASSERT leaves
 * only the check it stands in, so a caller that must stop too wraps the call in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/e2e/driver/appcloser_cases.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/support/wide_text.h"

namespace e2e {

const char* const kStillOpenSuffix = "は終了できませんでした。";
const char* const kHeldByAnotherUserSuffix = "は別のユーザーが使用しているため終了できませんでした。";

std::string ListFile(const std::vector<ListRow>& rows, const std::string& header) {
    std::string file = header + "\r\n";
    // Cells are joined without quoting, so a comma inside a cell would shift the columns after it.
    for (const ListRow& row : rows) file += row.application + "," + row.class_name + "," + row.mutex + "\n";
    return file;
}

std::string Ascii(const std::wstring& text) { return Utf8FromWide(text); }

Scenario WithList(std::string list_file) {
    Scenario scenario;
    scenario.list_file = std::move(list_file);
    return scenario;
}

TargetSetup WindowTarget(const std::string& id, const std::wstring& class_name, const std::wstring& behaviour) {
    TargetSetup target;
    target.id = id;
    target.class_name = class_name;
    // Derived from the class, so that a list row can name the title instead: class "a" gives "a
    // window".
    target.title = class_name + L" window";
    target.behaviour = behaviour;
    return target;
}

TargetSetup MutexOnlyTarget(const std::string& id, const std::wstring& mutex_value) {
    TargetSetup target;
    target.id = id;
    target.mutex = L"Global\\" + mutex_value;
    target.window = false;
    return target;
}

void ExpectCleanRun(const RunRecord& run) {
    ASSERT_EQ(run.harness_error, "");
    EXPECT_TRUE(run.ended_in_time) << "the program did not end within the case's limit";
    EXPECT_EQ(run.list_file_after, run.list_file_before) << "the list file was changed";
    EXPECT_EQ(run.listing_after, run.listing_before) << "files were added to or removed from the program's folder";
}

void ExpectFailureDialog(const DialogRecord& dialog, const std::string& text) {
    EXPECT_EQ(dialog.title, "エラー");
    EXPECT_EQ(dialog.text, text);
    EXPECT_EQ(dialog.icon, "error");
    EXPECT_EQ(dialog.buttons, std::vector<std::string>{"OK"});
    EXPECT_LE(std::abs(dialog.offset_x), 20);
    EXPECT_LE(std::abs(dialog.offset_y), 20);
    EXPECT_TRUE(dialog.closed_by_answer) << "the box did not go away when answered with " << dialog.answer;
}

void ExpectJapaneseSystem() {
    ASSERT_EQ(GetACP(), kShiftJis) << "run the suite under a Japanese locale (LC_ALL=ja_JP.UTF-8)";
}

void ExpectOnePauseApart(const std::vector<double>& requests) {
    // Starts at the second request: with none or one there is nothing to compare and the check
    // passes, so the count needs its own check.
    for (size_t i = 1; i < requests.size(); ++i) {
        EXPECT_GE(requests[i] - requests[i - 1], kShortestPause) << "before request " << i + 1;
        EXPECT_LE(requests[i] - requests[i - 1], 2.0 * app::kPauseAfterCloseRequest) << "before request " << i + 1;
    }
}

}  // namespace e2e
