// Copies started in a user's session, against the real system (under Wine,
// a program may start one as its own user in the console session): the
// record pipe brings back what the copy's process writes to it, the exit
// code reaches the starter, a copy is ended at its starter's word; and the
// signed-in sessions as the system lists them.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sys/session.h"
#include "sys/session_copy.h"
#include "sys/user_sessions.h"

namespace {

std::string CommandInterpreter() {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder, length) + "\\cmd.exe";
}

// Waits for the copy's end and its record, as its starter does.
std::vector<std::string> LinesUntilItsEnd(std::vector<sys::SessionCopy>& copies) {
    std::vector<std::string> lines;
    const ULONGLONG giveUp = GetTickCount64() + 30000;
    while (GetTickCount64() < giveUp) {
        for (std::string& line : copies[0].TakeLines()) lines.push_back(std::move(line));
        if (copies[0].ExitCode() && !copies[0].RecordOpen()) break;
        sys::WaitForCopies(copies, 1000);
    }
    return lines;
}

// The console session, where this test's own user is signed in.
std::uint32_t ConsoleSession() { return WTSGetActiveConsoleSessionId(); }

TEST(SessionCopy, ItsRecordComesThroughItsPipeAndItsExitCodeReachesTheStarter) {
    // The command interpreter stands in for the program: its argument ends
    // with the pipe's name, to which it writes its record.
    sys::CopyStart start = sys::StartSessionCopy(ConsoleSession(), CommandInterpreter(), "/c echo row 1: closed>");
    ASSERT_TRUE(start.copy) << sys::CopyStepCall(start.failedStep) << " failed: " << start.systemCode;
    std::vector<sys::SessionCopy> copies;
    copies.push_back(std::move(*start.copy));

    const std::vector<std::string> lines = LinesUntilItsEnd(copies);

    EXPECT_EQ(copies[0].ExitCode(), 0u);
    EXPECT_EQ(lines, std::vector<std::string>{"row 1: closed"});
}

TEST(SessionCopy, ACopyThatNeverTakesItsPipeEndsWithNoRecord) {
    sys::CopyStart start = sys::StartSessionCopy(ConsoleSession(), CommandInterpreter(), "/c exit 7 & rem ");
    ASSERT_TRUE(start.copy);
    std::vector<sys::SessionCopy> copies;
    copies.push_back(std::move(*start.copy));

    EXPECT_TRUE(LinesUntilItsEnd(copies).empty());
    EXPECT_EQ(copies[0].ExitCode(), 7u);
    EXPECT_FALSE(copies[0].RecordOpen());
}

TEST(SessionCopy, TheStarterEndsACopyThatRunsOn) {
    sys::CopyStart start =
        sys::StartSessionCopy(ConsoleSession(), CommandInterpreter(), "/c ping -n 60 127.0.0.1 & rem ");
    ASSERT_TRUE(start.copy);
    EXPECT_FALSE(start.copy->ExitCode()) << "it still runs";
    start.copy->End(0);
    EXPECT_EQ(start.copy->ExitCode(), 0u);
}

TEST(SessionCopy, AProgramThatIsNotThereIsNotStarted) {
    const sys::CopyStart start =
        sys::StartSessionCopy(ConsoleSession(), "C:\\no such folder\\appcloser.exe", "/session-copy=");
    EXPECT_FALSE(start.copy);
    EXPECT_EQ(start.failedStep, sys::CopyStep::Process);
    EXPECT_NE(start.systemCode, 0u);
}

TEST(SessionCopy, TheCopysEndTakesOnlyThePipesItsStarterMakes) {
    for (const char* name :
         {"\\\\.\\pipe\\other", "\\\\.\\pipe\\appcloser-record-12", "\\\\server\\pipe\\appcloser-record-1-1",
          "\\\\.\\pipe\\appcloser-record-1-1\\..\\x", "C:\\record.log"}) {
        SCOPED_TRACE(name);
        const sys::CopyRecordPipe pipe(name);
        EXPECT_FALSE(pipe.IsOpen());
        EXPECT_EQ(pipe.SystemCode(), static_cast<std::uint32_t>(ERROR_INVALID_NAME));
    }
}

TEST(UserSessions, TheServicesSessionIsNeverAmongThem) {
    const sys::SessionSearch found = sys::SignedInSessions();
    for (const sys::UserSession& session : found.sessions) {
        EXPECT_NE(session.id, sys::kServicesSession);
        EXPECT_FALSE(session.user.empty());
    }
}

}  // namespace
