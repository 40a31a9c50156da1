// A run that cannot see the users' desktop closes through a copy of itself
// in each signed-in user's session: which sessions get one, how the copies'
// ends make the exit code, the deadline, and the record of it all.
#include <algorithm>

#include "app/close_policy.h"
#include "sys/testing/fake_sessions.h"
#include "tests/app/form1_fixture.h"

namespace apptest {
namespace {

using sys::SessionState;
using sys::testing::FakeSession;
using sys::testing::FakeWindow;

const char* const kTwoRows = "Editor,EditorClass,editor\r\nViewer,ViewerClass,\r\n";
const std::string kPipe = "\\\\.\\pipe\\appcloser-record-4242-";

FakeSession Session(std::uint32_t id, const std::string& user, std::uint32_t exitCode = 1,
                    std::vector<std::string> lines = {}) {
    FakeSession session;
    session.id = id;
    session.user = user;
    session.exitCode = exitCode;
    session.lines = std::move(lines);
    return session;
}

class Form1UserSessions : public Form1Run {
protected:
    Form1UserSessions() { StartCase(); }
    void StartCase() {
        Form1Run::StartCase();
        ui::testing::SetWindowStationVisible(false);
        WriteRows(kTwoRows);
        // A window the run itself would ask to close, were it to walk.
        sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor"});
    }
    // The record from the list's line on, its program names taken off.
    static std::vector<std::string> SessionsRecord() {
        std::vector<std::string> lines;
        bool listed = false;
        for (const std::string& line : sys::testing::DebugLines()) {
            const std::string bare = line.substr(line.find(": ") + 2);
            listed = listed || bare.starts_with("list ");
            if (listed && !bare.starts_with("list ")) lines.push_back(bare);
        }
        return lines;
    }
};

TEST_F(Form1UserSessions, ACopyInEachSessionClosesAndTheirEndsMakeTheExitCode) {
    const std::string anna = "session 1 (OFFICE\\anna, active)";
    const std::string ben = "session 3 (OFFICE\\ben, disconnected)";
    const std::string benActive = "session 3 (OFFICE\\ben, active)";
    const std::string reach =
        "this run cannot see the users' desktop: it closes through a copy of itself in each signed-in user's session: ";
    FakeSession disconnected = Session(3, "OFFICE\\ben", 1, {"row 1: closed"});
    disconnected.state = SessionState::Disconnected;
    FakeSession refused = Session(3, "OFFICE\\ben");
    refused.failingStep = sys::CopyStep::UserToken;
    refused.failingCode = 1314;
    FakeSession unstartable = Session(3, "OFFICE\\ben");
    unstartable.failingStep = sys::CopyStep::Process;
    unstartable.failingCode = 5;
    FakeSession crashed = Session(3, "OFFICE\\ben", 0xC0000005u);
    crashed.endsAfter = 500;
    const struct {
        const char* what;
        std::vector<FakeSession> sessions;
        int exitCode;
        std::vector<std::string> record;
    } cases[] = {
        {"one session, all closed",
         {Session(1, "OFFICE\\anna", 1, {"run 2027-01-04 09:30:00 +01:00: ...", "row 1: closed", "exit code 1"})},
         1,
         {reach + anna, anna + ": copy started, process 5001", "session 1: run 2027-01-04 09:30:00 +01:00: ...",
          "session 1: row 1: closed", "session 1: exit code 1",
          anna + ": copy ended with exit code 1 after 2 s: every application of the session closed",
          "1 of 1 session closed every application", "exit code 1"}},
        {"two sessions, one not closed",
         {Session(1, "OFFICE\\anna", 0, {"row 2: still open"}), disconnected},
         0,
         {reach + anna + ", " + ben, anna + ": copy started, process 5001", ben + ": copy started, process 5002",
          "session 1: row 2: still open", "session 3: row 1: closed",
          anna + ": copy ended with exit code 0 after 2 s: not every application of the session closed",
          ben + ": copy ended with exit code 1 after 2 s: every application of the session closed",
          "1 of 2 sessions closed every application: not every application closed", "exit code 0"}},
        {"the user's token refused",
         {Session(1, "OFFICE\\anna"), refused},
         0,
         {reach + anna + ", " + benActive, anna + ": copy started, process 5001",
          benActive + ": no copy started: WTSQueryUserToken failed, system code 1314: the closer does not run as the "
                      "system account, which alone may start a program as a signed-in user",
          anna + ": copy ended with exit code 1 after 2 s: every application of the session closed",
          "1 of 2 sessions closed every application: not every application closed", "exit code 0"}},
        {"no copy could start anywhere",
         {unstartable},
         0,
         {reach + benActive, benActive + ": no copy started: CreateProcessAsUserW failed, system code 5: access denied",
          "no session could be reached: the users' applications could not be looked at; exit code 0", "exit code 0"}},
        {"a copy that crashed",
         {crashed},
         0,
         {reach + benActive, benActive + ": copy started, process 5001",
          benActive + ": copy ended with exit code 3221225477 (0xC0000005) after 0.5 s: it failed",
          "0 of 1 session closed every application: not every application closed", "exit code 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        sys::testing::SetSignedInSessions(c.sessions);

        EXPECT_EQ(Run(), c.exitCode);

        EXPECT_EQ(SessionsRecord(), c.record);
        // The copies do the closing: the run itself looks for no window.
        EXPECT_TRUE(sys::testing::CloseRequests().empty());
        EXPECT_TRUE(sys::testing::Lookups().empty());
        ASSERT_EQ(sys::testing::StartedCopies().size(), c.sessions.size());
        for (size_t i = 0; i < c.sessions.size(); ++i) {
            const sys::testing::StartedCopy& copy = sys::testing::StartedCopies()[i];
            EXPECT_EQ(copy.session, c.sessions[i].id);
            EXPECT_EQ(copy.programPath, ProgramPath()) << "the same program, reading the same list";
            EXPECT_EQ(copy.argument, "/session-copy=" + kPipe + std::to_string(c.sessions[i].id));
            EXPECT_FALSE(copy.endedWith);
        }
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(Form1UserSessions, ACopyStillRunningAtTheDeadlineIsEndedAndCountsAsNotClosed) {
    FakeSession forever = Session(1, "OFFICE\\anna", 1, {"row 1: close request 1 to 0x1: pending"});
    forever.endsAfter = std::nullopt;
    sys::testing::SetSignedInSessions({forever, Session(2, "OFFICE\\ben")});

    EXPECT_EQ(Run(), 0);

    const std::int64_t deadline = app::CopiesDeadline(2);
    EXPECT_EQ(sys::testing::Now(), deadline) << "the run waits for the deadline, and no longer";
    EXPECT_EQ(sys::testing::StartedCopies()[0].endedWith, 0u);
    EXPECT_FALSE(sys::testing::StartedCopies()[1].endedWith) << "a copy that ended is left alone";
    const std::vector<std::string> record = SessionsRecord();
    EXPECT_NE(std::find(record.begin(), record.end(),
                        "session 1 (OFFICE\\anna, active): copy still running at the deadline (" +
                            app::SecondsText(deadline) + "): ended; it counts as not closed"),
              record.end());
}

TEST_F(Form1UserSessions, TheSessionsComeFromTheConsoleWhereTheSystemListsNone) {
    sys::testing::SetSignedInSessions({Session(1, "WINEPC\\user")}, true);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(SessionsRecord().front(),
              "this run cannot see the users' desktop: it closes through a copy of itself in each signed-in user's "
              "session (the system lists no sessions: the active console session's): session 1 (WINEPC\\user, "
              "active)");
}

TEST_F(Form1UserSessions, WhereNoCopyIsNeededTheRunClosesByItself) {
    const struct {
        const char* what;
        bool stationVisible;
        std::optional<std::uint32_t> session;
        std::optional<std::string> list;  // none: no file
        bool usersSignedIn;
        int exitCode;
        bool walked;  // the run looked for the row's window itself
    } cases[] = {
        {"a visible station in a user's session", true, 1, kTwoRows, true, 1, true},
        {"no user signed in anywhere", false, 1, kTwoRows, false, 1, true},
        {"an empty list", false, 1, "", true, 1, false},
        {"no list file", false, 1, std::nullopt, true, 1, false},
        {"a list that cannot be read", false, 1, "APPLICATIONNAME;CLASSNAME;MUTEX\r\n", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        ui::testing::SetWindowStationVisible(c.stationVisible);
        sys::testing::SetSession(c.session);
        RemoveList();
        if (c.list) {
            if (c.list->find(';') != std::string::npos) {
                WriteList(*c.list);
            } else {
                WriteRows(*c.list);
            }
        }
        if (c.usersSignedIn) sys::testing::SetSignedInSessions({Session(1, "OFFICE\\anna")});

        EXPECT_EQ(Run(), c.exitCode);

        EXPECT_TRUE(sys::testing::StartedCopies().empty());
        EXPECT_EQ(!sys::testing::Lookups().empty(), c.walked);
    }
}

TEST_F(Form1UserSessions, InTheServicesSessionEvenAVisibleStationReachesTheUsers) {
    ui::testing::SetWindowStationVisible(true);
    sys::testing::SetSession(0);
    sys::testing::SetSignedInSessions({Session(1, "OFFICE\\anna", 0)});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(sys::testing::StartedCopies().size(), 1u);
    EXPECT_TRUE(Boxes().empty()) << "no box is shown where no user can see it";
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

TEST_F(Form1UserSessions, ACopysRecordIsTakenUpToItsBound) {
    std::vector<std::string> flood(20005, "row 1: close request 1 to 0x1: pending");
    sys::testing::SetSignedInSessions({Session(1, "OFFICE\\anna", 1, flood)});
    EXPECT_EQ(Run(), 1);
    const std::vector<std::string> record = SessionsRecord();
    const auto fromCopy = std::count_if(record.begin(), record.end(),
                                        [](const std::string& line) { return line.starts_with("session 1: "); });
    EXPECT_EQ(fromCopy, 20000);
    EXPECT_NE(std::find(record.begin(), record.end(), "session 1: (the copy's further lines are left out)"),
              record.end());
}

}  // namespace
}  // namespace apptest
