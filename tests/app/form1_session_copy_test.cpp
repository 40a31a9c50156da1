// The copy's side: a run given the copy's argument closes what it finds
// exactly as the closer does, passes its boxes over, starts no copy, and
// sends its record to the pipe its starter made.
#include "sys/testing/fake_sessions.h"
#include "tests/app/form1_fixture.h"

namespace apptest {
namespace {

using sys::testing::CloseBehaviour;
using sys::testing::FakeSession;
using sys::testing::FakeWindow;

const std::string kPipe = "\\\\.\\pipe\\appcloser-record-4242-1";
const std::string kCopyArgument = "/session-copy=" + kPipe;

TEST_F(Form1Run, ACopyClosesAsTheCloserDoesAndSendsItsRecordToItsStarter) {
    WriteRows("Editor,EditorClass,editor\r\nViewer,ViewerClass,\r\n");
    sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor"});
    sys::testing::OpenWindow(FakeWindow{"ViewerClass", "Viewer", CloseBehaviour::NeverCloses});
    // Even on a station no one sees, with users signed in, a copy starts
    // no copy of its own.
    ui::testing::SetWindowStationVisible(false);
    sys::testing::SetSignedInSessions({FakeSession{}});

    EXPECT_EQ(Run({"--other", kCopyArgument}), 0);

    EXPECT_TRUE(sys::testing::StartedCopies().empty());
    EXPECT_EQ(sys::testing::CloseRequests().size(), 1u + 10u) << "the editor once, the viewer ten times";
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(Boxes()[0].shown);
    EXPECT_EQ(sys::testing::CopyPipeName(), kPipe);
    // Every line of its record, from the run's first on, without the
    // program's name (its starter puts its own and the session).
    std::vector<std::string> recorded;
    for (const std::string& line : sys::testing::DebugLines()) {
        if (!line.starts_with("appcloser: record file"))
            recorded.push_back(line.substr(std::string("appcloser: ").size()));
    }
    EXPECT_EQ(sys::testing::CopyPipeLines(), recorded);
    EXPECT_EQ(recorded.at(1), "a copy of the closer in this session: it passes its boxes over and starts no copy");
    EXPECT_EQ(recorded.back(), "exit code 0");
}

TEST_F(Form1Run, ACopyWhosePipeCannotBeOpenedStillClosesAndSaysSo) {
    WriteRows("Editor,EditorClass,editor\r\n");
    sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor"});
    sys::testing::FailCopyPipe(2);

    EXPECT_EQ(Run({kCopyArgument}), 1);

    EXPECT_TRUE(sys::testing::CopyPipeLines().empty());
    const std::vector<std::string> record = WalkRecord();
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record[1], "appcloser: record pipe " + kPipe +
                             " cannot be opened (system code 2): this record goes to the debug output and the record "
                             "file only");
}

}  // namespace
}  // namespace apptest
