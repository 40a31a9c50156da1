// The record file: every run appends the lines of its record to a file in
// the temporary folder, bounded in size, never written through a link; a
// file that cannot be written changes nothing of the run.
#include "app/record/record_file.h"
#include "tests/app/form1_fixture.h"

namespace apptest {
namespace {

using Lines = std::vector<std::string>;

const std::string kTemp = "C:\\Users\\tester\\AppData\\Local\\Temp\\";
const std::string kRecordFile = kTemp + "appcloser.log";

Lines LinesOfFile(const std::string& path) {
    Lines lines;
    const std::optional<std::string> file = sys::testing::FileContents(path);
    if (!file) return lines;
    for (size_t at = 0; at < file->size();) {
        const size_t end = file->find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF at the end of " << path;
            break;
        }
        lines.push_back(file->substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST_F(Form1Run, EachRunAppendsItsRecordToTheFileThatTheDebugOutputNames) {
    WriteRows("Editor,EditorClass,\r\n");
    sys::testing::OpenWindow(sys::testing::FakeWindow{"EditorClass", "Editor"});
    EXPECT_EQ(Run(), 1);
    const Lines first = sys::testing::DebugLines();
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], "appcloser: record file " + kRecordFile);
    EXPECT_EQ(first[1], "appcloser: run 2027-01-04 09:30:00 +01:00: " + ProgramPath() + " " + APPCLOSER_VERSION +
                            ", session 1, window station visible, account TESTPC\\tester");
    EXPECT_EQ(LinesOfFile(kRecordFile), Lines(first.begin() + 1, first.end()));
    EXPECT_EQ(first.back(), "appcloser: exit code 1");

    // The next run (the file stays, as on a disk) adds its lines after them.
    StartCaseKeepingFiles();
    sys::testing::SetAccountName("NT AUTHORITY\\SYSTEM");
    EXPECT_EQ(Run(), 1);
    Lines both(first.begin() + 1, first.end());
    const Lines second = sys::testing::DebugLines();
    both.insert(both.end(), second.begin() + 1, second.end());
    EXPECT_EQ(LinesOfFile(kRecordFile), both);
    EXPECT_NE(second[1].find("account NT AUTHORITY\\SYSTEM"), std::string::npos) << second[1];
}

TEST_F(Form1Run, AFullRecordFileBecomesTheOlderOneAndANewFileBegins) {
    const std::string full(app::kRecordFileLimit + 1, 'x');
    sys::testing::AddFile(kRecordFile, full);
    sys::testing::AddFile(app::OlderRecordFilePath(kRecordFile), "an older record\r\n");
    RemoveList();
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(sys::testing::FileContents(kRecordFile + ".1"), full);
    const Lines lines = LinesOfFile(kRecordFile);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("appcloser: run ")) << lines[0];

    // At the limit itself the file is kept.
    StartCase();
    const std::string atLimit(app::kRecordFileLimit - 2, 'x');
    sys::testing::AddFile(kRecordFile, atLimit + "\r\n");
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(sys::testing::FileContents(kRecordFile + ".1"));
    EXPECT_TRUE(sys::testing::FileContents(kRecordFile)->starts_with(atLimit + "\r\nappcloser: run "));
}

TEST_F(Form1Run, NothingIsWrittenThroughWhatIsPlantedAtTheRecordFilesName) {
    const struct {
        const char* what;
        sys::testing::FakeEntry entry;
        const char* why;
    } cases[] = {
        {"a symbolic link", sys::testing::FakeEntry::Link, "a link is at its name, which is never followed"},
        {"a second name of another file", sys::testing::FakeEntry::HardLinkedFile,
         "the file at its name has more than one name (a hard link), which is never written"},
        {"a folder", sys::testing::FakeEntry::Folder, "something other than a file is at its name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        sys::testing::AddFile(kRecordFile, "", c.entry);
        WriteRows("Viewer,ViewerClass,\r\n");
        sys::testing::OpenWindow(
            sys::testing::FakeWindow{"ViewerClass", "Viewer", sys::testing::CloseBehaviour::NeverCloses});
        EXPECT_EQ(Run(), 0) << "as without the file";
        EXPECT_EQ(sys::testing::DebugLines()[0], "appcloser: no record file " + kRecordFile + ": " + c.why);
        EXPECT_EQ(sys::testing::DebugLines().back(), "appcloser: exit code 0");
        EXPECT_FALSE(sys::testing::FileContents(kRecordFile));
    }
}

TEST_F(Form1Run, ARecordFileThatCannotBeWrittenChangesNothingOfTheRun) {
    const struct {
        const char* what;
        std::function<void()> fault;
        const char* firstLine;
    } cases[] = {
        {"no temporary folder", [] { sys::testing::SetTemporaryFolder(std::nullopt); },
         "appcloser: no record file: the system gives no folder for temporary files"},
        {"refused", [] { sys::testing::FailFileOpens(5); },
         "appcloser: no record file C:\\Users\\tester\\AppData\\Local\\Temp\\appcloser.log: it cannot be opened "
         "(system code 5)"},
        {"a full disk", [] { sys::testing::FailAppends(true); },
         "appcloser: record file C:\\Users\\tester\\AppData\\Local\\Temp\\appcloser.log"},
    };
    for (const int exitCode : {1, 0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", exit code " + std::to_string(exitCode));
            StartCase();
            c.fault();
            WriteRows("Viewer,ViewerClass,\r\n");
            sys::testing::OpenWindow(sys::testing::FakeWindow{"ViewerClass", "Viewer",
                                                              exitCode == 1
                                                                  ? sys::testing::CloseBehaviour::ClosesAtFirstRequest
                                                                  : sys::testing::CloseBehaviour::NeverCloses});
            EXPECT_EQ(Run(), exitCode);
            const Lines& lines = sys::testing::DebugLines();
            EXPECT_EQ(lines[0], c.firstLine);
            EXPECT_EQ(lines.back(), "appcloser: exit code " + std::to_string(exitCode));
        }
    }
    // The first line that could not be written is said once.
    const Lines& lines = sys::testing::DebugLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "appcloser: record file " + kRecordFile +
                             ": a line could not be written; the file may lack lines from here on"),
              1);
}

}  // namespace
}  // namespace apptest
