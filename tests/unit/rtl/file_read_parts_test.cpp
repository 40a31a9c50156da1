// A large file read in parts on several threads gives the bytes one read
// gives, and a part that fails fails the whole read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/exception.h"
#include "rtl/file_operations.h"
#include "rtl/lines.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace {

// Parts are whole granules of the large block the text is read into, so a
// file of a few granules and some bytes is read in parts whatever the
// machine's core count (at least two), its last part short.
const rtl::FileReadThreads kSmallParts{4, 1};

std::string ContentOf(size_t size) {
    std::string content(size, '\0');
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
    return content;
}

TEST(FileReadInParts, GivesTheBytesOneReadGivesForSizesAroundThePartBounds) {
    test::TempFolder folder;
    const std::string path = folder.Path("large.csv");
    for (const size_t size :
         {rtl::kLargeBlockGranule * 2 - 1, rtl::kLargeBlockGranule * 2, rtl::kLargeBlockGranule * 5 + 123}) {
        const std::string content = ContentOf(size);
        rtl::WriteFileReplacing(path, content);
        const rtl::TextBuffer inParts = rtl::ReadFileText(rtl::DefaultFileSystem(), path, kSmallParts);
        EXPECT_TRUE(inParts.View() == content) << size << " bytes read as " << inParts.Size();
        const rtl::TextBuffer alone = rtl::ReadFileText(rtl::DefaultFileSystem(), path, rtl::FileReadThreads{1});
        EXPECT_TRUE(alone.View() == content) << size;
    }
}

TEST(FileReadInParts, TheTextBeforeItsFirstNulIsWhereTheReadFoundIt) {
    // The parts note their first NUL as they read; the text before it must
    // be the one a look at the whole text finds, after a byte order mark is
    // dropped from its front too.
    test::TempFolder folder;
    const std::string path = folder.Path("large.csv");
    const size_t size = rtl::kLargeBlockGranule * 3 + 5;
    const size_t second = rtl::kLargeBlockGranule + 17;  // in the second part
    const std::vector<std::vector<size_t>> nulsOfCases = {{},  {second},  {second, size - 1}, {rtl::kLargeBlockGranule},
                                                          {1}, {size - 1}};
    for (const std::vector<size_t>& nuls : nulsOfCases) {
        std::string content = ContentOf(size);
        for (const size_t at : nuls) content[at] = '\0';
        rtl::WriteFileReplacing(path, content);
        rtl::TextBuffer text = rtl::ReadFileText(rtl::DefaultFileSystem(), path, kSmallParts);
        const size_t expected = nuls.empty() ? size : nuls.front();
        EXPECT_EQ(text.ViewBeforeNul().size(), expected);
        EXPECT_EQ(text.ViewBeforeNul().size(), rtl::TextBeforeNul(text.View()).size());
        text.DropFront(3);
        EXPECT_EQ(text.ViewBeforeNul(), rtl::TextBeforeNul(text.View())) << "NUL at " << expected;
    }
}

TEST(FileReadInParts, AReadThatFailsInAnyPartRaisesNamingTheFile) {
    test::TempFolder folder;
    const std::string path = folder.Path("large.csv");
    rtl::WriteFileReplacing(path, ContentOf(rtl::kLargeBlockGranule * 3));
    test::FaultInjectingFileSystem files(rtl::DefaultFileSystem());
    files.FailCallsOn(test::FileCall::Read, path, test::Fault::IoError);
    try {
        rtl::ReadFileText(files, path, kSmallParts);
        ADD_FAILURE() << "read";
    } catch (const rtl::EFOpenError& error) {
        EXPECT_EQ(error.FileName(), path);
        EXPECT_EQ(error.SystemText(), test::FaultInjectingFileSystem::SystemTextOf(test::Fault::IoError));
    }
    size_t reads = 0;
    for (const test::LoggedCall& call : files.Calls()) reads += call.call == test::FileCall::Read ? 1 : 0;
    EXPECT_GE(reads, 2u) << "the parts were not read apart";
}

}  // namespace
