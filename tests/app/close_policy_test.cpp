// The close policy is written once (app/close_policy.h); the guides that
// state it in words are checked against it here, so that a change of the
// policy cannot leave them behind.
#include "app/close_policy.h"

#include <gtest/gtest.h>

#include "rtl/file_operations.h"

namespace {

std::string FileOfProject(const std::string& name) {
    return std::string(rtl::ReadFileText(std::string(APPCLOSER_DOCS_DIR) + "/../" + name).View());
}

// The template with {requests}, {count} and {pause} filled from the policy.
std::string Stated(std::string text) {
    const std::pair<const char*, std::string> words[] = {
        {"{requests}", app::CloseRequestsInWords()},
        {"{count}", app::RequestCountInWords()},
        {"{pause}", app::PauseInWords()},
    };
    for (const auto& [placeholder, value] : words) {
        for (size_t at; (at = text.find(placeholder)) != std::string::npos;)
            text.replace(at, strlen(placeholder), value);
    }
    return text;
}

TEST(ClosePolicy, InWords) {
    EXPECT_EQ(app::CloseRequestsInWords(),
              "up to " + app::RequestCountInWords() + " times, " + app::PauseInWords() + " apart");
}

TEST(ClosePolicy, TheGuidesStateThePolicyAsItIs) {
    const struct {
        const char* file;
        const char* statement;
    } statements[] = {
        {"docs/list-format.md", "asks the window\nto close (`WM_CLOSE`) {requests}"},
        {"docs/list-format.md", "the closer asks that window {count} times but never reports it"},
        {"docs/list-format.md", "the window was still there after {count} requests"},
        {"README.md", "  action           ask this window to close ({requests})\n"},
    };
    for (const auto& s : statements) {
        const std::string file = FileOfProject(s.file);
        EXPECT_NE(file.find(Stated(s.statement)), std::string::npos)
            << s.file << " should say: " << Stated(s.statement);
    }
}

}  // namespace
