// Every run ends by itself: a target whose question no one answers is given
// up after its bound, a box no one answers goes after its own, and a run
// that fails anywhere ends with exit code 0 and says why.
#include "app/close_policy.h"
#include "tests/app/form1_fixture.h"

namespace apptest {
namespace {

using sys::testing::CloseBehaviour;
using sys::testing::FakeWindow;
using Lines = std::vector<std::string>;

FakeWindow AskingWindow(std::optional<std::int64_t> answersAfter) {
    FakeWindow window{"NotepadClass", "Notepad", CloseBehaviour::AsksItsUser};
    window.userAnswersAfter = answersAfter;
    return window;
}

Lines RowLines() {
    Lines rows;
    for (const std::string& line : sys::testing::DebugLines()) {
        if (line.starts_with("appcloser: row 1: close request") || line.starts_with("appcloser: row 1: no further")) {
            rows.push_back(line.substr(std::string("appcloser: row 1: ").size()));
        }
    }
    return rows;
}

TEST_F(Form1Run, AQuestionNoOneAnswersIsGivenUpAfterItsBound) {
    const std::string bound = app::SecondsText(app::kWaitForAnswer);
    const struct {
        const char* what;
        std::optional<std::int64_t> answersAfter;
        int exitCode;
        size_t pendingNotes;  // "no answer after ..." lines
    } cases[] = {
        {"never", std::nullopt, 0, app::kWaitForAnswer / app::kPendingNoteInterval - 1},
        {"later than the bound", app::kWaitForAnswer + 60000, 0, app::kWaitForAnswer / app::kPendingNoteInterval - 1},
        {"in time", 25000, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        WriteRows("Notepad,NotepadClass,\r\n");
        const sys::WindowHandle window = sys::testing::OpenWindow(AskingWindow(c.answersAfter));

        EXPECT_EQ(Run(), c.exitCode);

        EXPECT_EQ(sys::testing::CloseRequests().size(), 1u) << "no request after the one that waits";
        const Lines lines = RowLines();
        const std::string request = "close request 1 to 0x1";
        ASSERT_EQ(lines.size(), c.pendingNotes + (c.exitCode == 0 ? 2 : 1));
        for (size_t note = 0; note < c.pendingNotes; ++note) {
            EXPECT_EQ(lines[note],
                      request + ": no answer after " +
                          app::SecondsText(static_cast<std::int64_t>(note + 1) * app::kPendingNoteInterval) +
                          ": the program asks its user a question");
        }
        if (c.exitCode == 0) {
            EXPECT_EQ(lines[c.pendingNotes],
                      request + ": the program asks its user a question: no answer within " + bound);
            EXPECT_EQ(lines[c.pendingNotes + 1], "no further request to 0x1: still open");
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, StillOpen("Notepad"));
            // Nothing is ended: the program keeps its question and its document.
            EXPECT_TRUE(sys::testing::IsWindowOpen(window));
            EXPECT_EQ(sys::testing::Now(), app::kWaitForAnswer) << "the run waited the bound, then went on";
        } else {
            EXPECT_EQ(lines.back(), request + ": handled");
            EXPECT_TRUE(Boxes().empty());
        }
    }
}

TEST_F(Form1Run, ABoxNoOneAnswersGoesAfterItsBoundAndTheLaterOnesAreNotShown) {
    const struct {
        const char* what;
        std::optional<std::int64_t> answerAfter;
        Lines boxes;
    } cases[] = {
        {"no one answers",
         std::nullopt,
         {"box (error), shown, not answered within " + app::SecondsText(app::kBoxAnswerBound) +
              ": taken down: Viewerは終了できませんでした。",
          "box (error), not shown (an earlier box was not answered: no one is at the screen): "
          "Ledgerは別のユーザーが使用しているため終了できませんでした。"}},
        {"answered within the bound",
         app::kBoxAnswerBound - 1000,
         {"box (error), shown and answered: Viewerは終了できませんでした。",
          "box (error), shown and answered: Ledgerは別のユーザーが使用しているため終了できませんでした。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        ui::testing::SetBoxAnswerAfter(c.answerAfter);
        WriteRows("Viewer,ViewerClass,\r\nLedger,LedgerClass,ledger\r\n");
        sys::testing::OpenWindow(FakeWindow{"ViewerClass", "Viewer", CloseBehaviour::NeverCloses});
        sys::testing::AddExistingMutex("Global\\ledger");

        EXPECT_EQ(Run(), 0) << "as when the boxes are answered";

        Lines boxes;
        for (const std::string& line : sys::testing::DebugLines()) {
            if (line.starts_with("appcloser: box")) boxes.push_back(line.substr(std::string("appcloser: ").size()));
        }
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(Form1Run, ARunThatFailsBeforeItsWalkEndsWithZeroAndSaysWhy) {
    WriteRows("Editor,EditorClass,\r\n");
    sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor"});
    ui::testing::FailWindows(true);

    EXPECT_EQ(app::RunProgram(), 0);

    EXPECT_TRUE(sys::testing::CloseRequests().empty());
    const Lines& lines = sys::testing::DebugLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()),
              (Lines{"appcloser: the run failed: Cannot create window (system error 1400)", "appcloser: exit code 0"}));
}

}  // namespace
}  // namespace apptest
