// The close policy is written once (app/close_policy.h); the guides that
// state it in words are checked against it here, so that a change of the
// policy cannot leave them behind.
#include "app/close_policy.h"

#include <gtest/gtest.h>

#include "rtl/file_operations.h"
#include "tests/support/test_paths.h"

namespace {

std::string FileOfProject(const std::string& name) {
    return std::string(rtl::ReadFileText(test::paths::SourceFile(name)).View());
}

// The template with {requests}, {count}, {pause}, {wait} and {waitShort}
// filled from the policy.
std::string Stated(std::string text) {
    const std::pair<const char*, std::string> words[] = {
        {"{requests}", app::CloseRequestsInWords()},
        {"{count}", app::RequestCountInWords()},
        {"{pause}", app::PauseInWords()},
        {"{wait}", app::ProgramWaitInWords()},
        {"{waitShort}", app::SecondsText(app::kWaitForProgramEnd)},
        {"{answer}", app::AnswerWaitInWords()},
        {"{answerShort}", app::SecondsText(app::kWaitForAnswer)},
        {"{noteShort}", app::SecondsText(app::kPendingNoteInterval)},
        {"{box}", app::BoxWaitInWords()},
        {"{boxShort}", app::SecondsText(app::kBoxAnswerBound)},
    };
    for (const auto& [placeholder, value] : words) {
        for (size_t at; (at = text.find(placeholder)) != std::string::npos;)
            text.replace(at, strlen(placeholder), value);
    }
    return text;
}

// The policy in the words a person reads: the guides', the checker's report's
// and the run record's. A change of the policy changes them here first.
TEST(ClosePolicy, InWords) {
    EXPECT_EQ(app::CloseRequestsInWords(), "up to ten times, a second apart");
    EXPECT_EQ(app::RequestCountInWords(), "ten");
    EXPECT_EQ(app::PauseInWords(), "a second");
    EXPECT_EQ(app::ProgramWaitInWords(), "30 seconds");
    EXPECT_EQ(app::AnswerWaitInWords(), "2 minutes");
    EXPECT_EQ(app::BoxWaitInWords(), "2 minutes");
    EXPECT_EQ(app::SecondsText(app::kWaitForAnswer), "120 s");
    // The record's times ("still running after 30 s", "ended 3.2 s after its
    // window went"), to a tenth of a second.
    EXPECT_EQ(app::SecondsText(app::kWaitForProgramEnd), "30 s");
    EXPECT_EQ(app::SecondsText(3200), "3.2 s");
    EXPECT_EQ(app::SecondsText(3249), "3.2 s");
    EXPECT_EQ(app::SecondsText(40), "0.0 s");
}

TEST(ClosePolicy, TheGuidesStateThePolicyAsItIs) {
    const struct {
        const char* file;
        const char* statement;
    } statements[] = {
        {"docs/list-format.md", "asks the window\nto close (`WM_CLOSE`) {requests}"},
        {"docs/list-format.md", "the closer asks that window {count} times but never reports it"},
        {"docs/list-format.md", "the window was still there after {count} requests"},
        {"docs/list-format.md",
         "Once the window is gone it waits, up to {wait},\nfor the program that showed it to end"},
        {"docs/list-format.md", "| ends, with the window or within {wait} |"},
        {"docs/list-format.md", "| still runs after {wait} and shows no other visible window |"},
        {"docs/list-format.md", "or its program still ran {wait} after the window went away"},
        {"docs/list-format.md", "`still running after {waitShort}`"},
        {"docs/list-format.md",
         "it asks its user a question (\"save changes?\") | {answer}; while it waits, the record says so every "
         "{noteShort} |"},
        {"docs/list-format.md", "| OK in one of its own boxes, on a desktop a person could see | {box} |"},
        {"docs/list-format.md", "is waited for, up to {answer}: long enough for"},
        {"docs/list-format.md", "`the program asks its user a question: no answer within {answerShort}`"},
        {"docs/list-format.md", "`no answer after {noteShort}: the program asks its user a question`"},
        {"docs/list-format.md", "`shown, not answered within {boxShort}: taken down`"},
        {"README.md",
         "  action           ask this window to close ({requests}), then wait up to {wait} for its program"},
        {"README.md", "and its program ended then or\nwithin {wait}"},
        {"README.md", "its program still ran after those {wait}"},
    };
    for (const auto& s : statements) {
        const std::string file = FileOfProject(s.file);
        EXPECT_NE(file.find(Stated(s.statement)), std::string::npos)
            << s.file << " should say: " << Stated(s.statement);
    }
}

}  // namespace
