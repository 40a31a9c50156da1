/*
 * Exercises path expansion, whole-file reading and replacing, copying, and the file system
 * primitives below them, on real files. Tests that touch the disk work in a TempFolder of their
 * own and build their paths from it. Replacing is checked from two sides: the target must hold
 * either the complete new content or the untouched old one, and a count of the folder's entries
 * must show no temporary file left behind. Errors are checked by type as well as by the file they
 * name, since a failed read and a failed write raise different classes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "rtl/exception.h"
#include "rtl/file_operations.h"
#include "rtl/lines.h"
#include "tests/support/temp_folder.h"

namespace {

using rtl::kPathDelim;

// The expected paths are built from GetCurrentDir, so the test does not depend on where it is
// started. One delimiter is put after that folder, which therefore has to come without one. In the
// second path ".." removes "a" and "." vanishes, though neither folder exists.
TEST(ExpandFileName, ResolvesAgainstTheWorkingDirectory) {
    const std::string cwd = rtl::GetCurrentDir();
    const std::string d(1, kPathDelim);
    EXPECT_EQ(rtl::ExpandFileName("list.csv"), cwd + d + "list.csv");
    EXPECT_EQ(rtl::ExpandFileName("a" + d + ".." + d + "b" + d + "." + d + "c.csv"), cwd + d + "b" + d + "c.csv");
}

#ifdef _WIN32
TEST(ExpandFileName, UsesWindowsPathRules) {
    EXPECT_EQ(rtl::ExpandFileName("C:\\Work\\sub\\..\\.\\list.csv"), "C:\\Work\\list.csv");
    EXPECT_EQ(rtl::ExpandFileName("C:/Work/list.csv"), "C:\\Work\\list.csv");
    EXPECT_EQ(rtl::ExpandUNCFileName("C:\\Work\\list.csv"), "C:\\Work\\list.csv");  // not a network drive
}
#else
// A ".." at the root has nothing left to remove and is dropped, so "/../x" becomes "/x".
TEST(ExpandFileName, UsesPosixPathRules) {
    EXPECT_EQ(rtl::ExpandFileName("/work/sub/../././list.csv"), "/work/list.csv");
    EXPECT_EQ(rtl::ExpandFileName("/../x"), "/x");
}
#endif

TEST(Files, WriteReplacesWholeAndReadsBack) {
    test::TempFolder folder;
    const std::string path = folder.Path("list.csv");
    // The first content is 26 bytes and the list only 8, so a write that did not shorten the file
    // would leave a tail of old text behind.
    rtl::WriteFileReplacing(path, "old content that is long\r\n");
    rtl::TStringList list{"h", "a,b"};
    list.SaveToFile(path);
    // SaveToFile ends the last line with CR LF too, and loading must not turn that ending into an
    // extra empty line.
    EXPECT_EQ(rtl::ReadFileText(path).View(), "h\r\na,b\r\n");
    rtl::TStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.Lines(), list.Lines());
    EXPECT_TRUE(rtl::FileExists(path));
    EXPECT_FALSE(rtl::DirectoryExists(path));
}

TEST(Files, FailuresNameTheFileAndKeepTheOldContent) {
    test::TempFolder folder;
    const std::string missing = folder.Path("missing.csv");
    try {
        rtl::ReadFileText(missing);
        // FAIL returns from the test, so a read that wrongly succeeds does not run on into the
        // checks below.
        FAIL() << "no error";
    } catch (const rtl::EFOpenError& error) {
        EXPECT_NE(error.Message().find(missing), std::string::npos) << error.Message();
        EXPECT_EQ(error.FileName(), missing);
    }
    // A folder in the way of the file: the write fails and nothing is lost.
    const std::string blocked = folder.Path("blocked");
    ASSERT_TRUE(rtl::ForceDirectories(blocked + kPathDelim + "inner"));
    EXPECT_THROW(rtl::WriteFileReplacing(blocked, "x"), rtl::EFCreateError);
    // The inner folder shows that the blocking folder was not removed and made anew.
    EXPECT_TRUE(rtl::DirectoryExists(blocked + kPathDelim + "inner"));
}

TEST(Files, ForceDirectoriesCreatesEveryMissingParent) {
    test::TempFolder folder;
    const std::string deep = folder.Path("a") + kPathDelim + "b" + kPathDelim + "c";
    EXPECT_TRUE(rtl::ForceDirectories(deep));
    EXPECT_TRUE(rtl::DirectoryExists(deep));
    // A folder that already exists counts as success, so callers need not probe for it first.
    EXPECT_TRUE(rtl::ForceDirectories(deep));
}

}  // namespace

namespace {

using rtl::PathKind;

// Counts the direct entries of a folder, the target itself included: after one file is written the
// answer must be 1, and a temporary file left beside it would make it 2.
size_t EntriesIn(const std::string& folder) {
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
    return entries;
}

// A body of bytes that shows any lost, doubled or misplaced part.
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// Absent covers a missing file, a missing parent and a file used as a parent. The system may
// report the last two with different errors, but Probe must return normally for each of them.
TEST(FileSystemPrimitives, ProbeTellsNothingAFileAndAFolderApart) {
    test::TempFolder folder;
    rtl::FileSystem& fs = rtl::DefaultFileSystem();
    const std::string file = folder.Path("list.csv");
    rtl::WriteFileReplacing(file, "x");
    EXPECT_EQ(fs.Probe(folder.Path("missing.csv")), PathKind::Absent);
    EXPECT_EQ(fs.Probe(folder.Path("missing") + kPathDelim + "list.csv"), PathKind::Absent);
    EXPECT_EQ(fs.Probe(file + kPathDelim + "inner"), PathKind::Absent);  // a file where a folder should be
    EXPECT_EQ(fs.Probe(file), PathKind::File);
    EXPECT_EQ(fs.Probe(folder.Root()), PathKind::Folder);
}

TEST(FileSystemPrimitives, FailuresNameTheFileAndCarryTheSystemsText) {
    test::TempFolder folder;
    rtl::FileSystem& fs = rtl::DefaultFileSystem();
    const std::string missing = folder.Path("missing") + kPathDelim + "list.csv";
    // Takes the base class EFileError, so the same checks serve the open error and the create
    // errors below.
    const auto expectNamed = [&missing](const rtl::EFileError& error) {
        EXPECT_EQ(error.FileName(), missing);
        EXPECT_FALSE(error.SystemText().empty());
        EXPECT_NE(error.Message().find(missing), std::string::npos) << error.Message();
        EXPECT_NE(error.Message().find(error.SystemText()), std::string::npos) << error.Message();
    };
    try {
        fs.OpenForReading(missing);
        ADD_FAILURE() << "opened";
    } catch (const rtl::EFOpenError& error) {
        expectNamed(error);
    }
    // The parent folder is missing, so each of these steps has to fail. Removing a file that is
    // not there is thus an error too, not a silent success.
    for (const auto& step :
         std::vector<std::function<void()>>{[&] { fs.Remove(missing); }, [&] { fs.CreateFolder(missing); },
                                            [&] { fs.CreateTemporaryBeside(missing); }}) {
        try {
            step();
            ADD_FAILURE() << "no error";
        } catch (const rtl::EFCreateError& error) {
            expectNamed(error);
        }
    }
    // A folder that cannot be made because a file is in the way.
    rtl::WriteFileReplacing(folder.Path("file"), "x");
    // ForceDirectories reports this failure by its result, unlike CreateFolder, which throws.
    EXPECT_FALSE(rtl::ForceDirectories(folder.Path("file") + kPathDelim + "sub"));
}

// The small appends, the 228,890 bytes of numbered lines and the short end take different ways
// through a buffering writer. Small data still waiting must be written before the large block, or
// the order would break.
TEST(FileReplace, ManySmallAppendsAndALargeOneArriveInOrderAndAlone) {
    test::TempFolder folder;
    const std::string path = folder.Path("list.csv");
    const std::string large = NumberedLines(20000);  // larger than any write buffer
    rtl::WriteFileReplacing(rtl::DefaultFileSystem(), path, [&large](rtl::WritableFile& file) {
        for (int i = 0; i < 1000; ++i) file.Append("small " + std::to_string(i) + ";");
        file.Append(large);
        file.Append("end");
    });
    std::string expected;
    for (int i = 0; i < 1000; ++i) expected += "small " + std::to_string(i) + ";";
    EXPECT_EQ(rtl::ReadFileText(path).View(), expected + large + "end");
    EXPECT_EQ(EntriesIn(folder.Root()), 1u);
}

TEST(FileReplace, AWriteThatFailsLeavesTheFileAsItWasAndNoTemporaryFile) {
    test::TempFolder folder;
    const std::string path = folder.Path("list.csv");
    rtl::WriteFileReplacing(path, "old");
    // Builds a writer that appends more than a megabyte and then throws a copy of the given error.
    // The parameter is generic, so the throw keeps the exact type that the handlers below tell
    // apart.
    const auto failingAfterAPart = [](const auto& error) {
        return [error](rtl::WritableFile& file) {
            file.Append(NumberedLines(100000));
            throw error;
        };
    };
    // A file error of a step is reported under the file being written...
    try {
        rtl::WriteFileReplacing(rtl::DefaultFileSystem(), path,
                                failingAfterAPart(rtl::EFOpenError("Cannot read \"src\". Broken", "src", "Broken")));
        ADD_FAILURE() << "no error";
    } catch (const rtl::EFCreateError& error) {
        EXPECT_EQ(error.FileName(), path);
        // Only the system text "Broken" is taken over from the inner error; its own message and
        // the name "src" are replaced by those of the target.
        EXPECT_EQ(error.Message(), "Cannot create file \"" + path + "\". Broken");
    }
    // ...any other error passes unchanged.
    EXPECT_THROW(rtl::WriteFileReplacing(rtl::DefaultFileSystem(), path, failingAfterAPart(rtl::ERangeError("r"))),
                 rtl::ERangeError);
    // Checked after both failures, so neither may have touched the old content or left its
    // temporary file.
    EXPECT_EQ(rtl::ReadFileText(path).View(), "old");
    EXPECT_EQ(EntriesIn(folder.Root()), 1u);
}

TEST(FileCopy, CopiesAFileOfManyPartsAndAFailedCopyLeavesTheTarget) {
    test::TempFolder folder;
    rtl::FileSystem& fs = rtl::DefaultFileSystem();
    const std::string content = NumberedLines(30000);
    rtl::WriteFileReplacing(folder.Path("source"), content);
    rtl::WriteFileReplacing(folder.Path("target"), "earlier copy");
    rtl::CopyFileReplacing(fs, folder.Path("source"), folder.Path("target"));
    EXPECT_EQ(rtl::ReadFileText(folder.Path("target")).View(), content);

    rtl::WriteFileReplacing(folder.Path("target"), "earlier copy");
    try {
        // The source is what is missing, yet the error is an EFCreateError naming the target:
        // reading happens as a step of writing the target, so its failure is reported under that
        // file.
        rtl::CopyFileReplacing(fs, folder.Path("missing"), folder.Path("target"));
        ADD_FAILURE() << "copied";
    } catch (const rtl::EFCreateError& error) {
        EXPECT_EQ(error.FileName(), folder.Path("target"));
    }
    EXPECT_EQ(rtl::ReadFileText(folder.Path("target")).View(), "earlier copy");
    // Source and target only.
    EXPECT_EQ(EntriesIn(folder.Root()), 2u);
}

#ifndef _WIN32
TEST(FileReplace, KeepsThePermissionsOfTheFileItReplaces) {
    test::TempFolder folder;
    const std::string path = folder.Path("private.csv");
    rtl::WriteFileReplacing(path, "old");
    // Narrows the file to its owner. Replacing it by a newly made file would lose this unless the
    // mode is carried over, and private content could become readable to others.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    rtl::WriteFileReplacing(path, "new");
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A file that did not exist before has no mode to carry over and must come out as 0644, not
    // with the owner-only mode that temporary files often get.
    rtl::WriteFileReplacing(folder.Path("new.csv"), "new");
    EXPECT_EQ(std::filesystem::status(folder.Path("new.csv")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

// The chain runs from outer to b/inner to a/list.csv. The text "../a/list.csv" is resolved from
// folder b, where its link lies; resolved from the folder of outer it would lead out of the test
// folder.
TEST(FileReplace, WritesWhereAChainOfLinksLeadsAndKeepsTheLinks) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path("a"));
    std::filesystem::create_directories(folder.Path("b"));
    rtl::WriteFileReplacing(folder.Path("a/list.csv"), "old");
    // Relative targets, each relative to the folder of its link.
    std::filesystem::create_symlink("../a/list.csv", folder.Path("b/inner"));
    std::filesystem::create_symlink("b/inner", folder.Path("outer"));
    rtl::WriteFileReplacing(folder.Path("outer"), "new");
    EXPECT_EQ(rtl::ReadFileText(folder.Path("a/list.csv")).View(), "new");
    // Renaming a new file over the link would turn it into a regular file and leave the real
    // target old; is_symlink looks at the link itself, not at what it leads to.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("outer")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("b/inner")));
    EXPECT_EQ(EntriesIn(folder.Path("a")), 1u);

    // A dangling link: the file is made where its target would be.
    std::filesystem::create_symlink("a/made.csv", folder.Path("dangling"));
    rtl::WriteFileReplacing(folder.Path("dangling"), "made");
    EXPECT_EQ(rtl::ReadFileText(folder.Path("a/made.csv")).View(), "made");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("dangling")));
}

// Each link leads to the other, so following them has no end. Were Probe to answer Absent, a
// caller could take the name as free. The write fails with its own error class, as for other file
// errors.
TEST(FileSystemPrimitives, ALoopOfLinksIsAnErrorNotAnAbsentFile) {
    test::TempFolder folder;
    std::filesystem::create_symlink("second", folder.Path("first"));
    std::filesystem::create_symlink("first", folder.Path("second"));
    EXPECT_THROW(rtl::DefaultFileSystem().Probe(folder.Path("first")), rtl::EFOpenError);
    EXPECT_THROW(rtl::DefaultFileSystem().ResolveLinks(folder.Path("first")), rtl::EFOpenError);
    EXPECT_THROW(rtl::WriteFileReplacing(folder.Path("first"), "x"), rtl::EFCreateError);
}
#endif

}  // namespace
