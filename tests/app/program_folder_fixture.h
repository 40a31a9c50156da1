#pragma once
// What the whole runs of the closer and of the checker share: a fresh folder
// that holds the "program" and its list file, the in-memory system started
// afresh for each case, and the check that a run left the list alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "rtl/ansi_text.h"
#include "rtl/file_operations.h"
#include "rtl/testing/system_doubles.h"
#include "sys/testing/fake_system.h"
#include "tests/support/temp_folder.h"

namespace test {

// The UTF-8 text in the ANSI code page of the system doubles, for the bytes
// of a list saved in that code page.
inline std::string InAnsiCodePage(const std::string& utf8) {
    size_t stopsAt = 0;
    const auto converted = rtl::AnsiFromUtf8(utf8, stopsAt);
    EXPECT_TRUE(converted) << utf8;
    return converted.value_or("");
}

class ProgramFolderTest : public ::testing::Test {
protected:
    // programName: the program's file name in the folder.
    explicit ProgramFolderTest(std::string programName) : programName_(std::move(programName)) {}

    std::string FolderPath(const std::string& name) const { return folder_.Path(name); }
    std::string ProgramPath() const { return FolderPath(programName_); }
    std::string ListPath() const { return FolderPath("appcloser.dat"); }

    void WriteList(const std::string& contents) { rtl::WriteFileReplacing(ListPath(), contents); }
    // A list of rows "application,class,mutex" under the usual header.
    void WriteRows(const std::string& rows) { WriteList("APPLICATIONNAME,CLASSNAME,MUTEX\r\n" + rows); }
    std::string ReadList() const { return std::string(rtl::ReadFileText(ListPath()).View()); }

    // A fresh desktop and mutex table, with the program in the folder; the
    // folder and its list file stay.
    void StartSystem() const {
        sys::testing::Reset();
        rtl::testing::SetModuleFileName(ProgramPath());
    }

    // The list file as a run finds it.
    struct ListBefore {
        bool existed;
        std::string contents;
    };
    ListBefore ListNow() const {
        const bool existed = rtl::FileExists(ListPath());
        return ListBefore{existed, existed ? ReadList() : std::string()};
    }
    // After a run: the list file is there, or not, as before, with the same
    // bytes; changed names the run when they differ.
    void ExpectListLeftAlone(const ListBefore& before, const char* changed) const {
        EXPECT_EQ(rtl::FileExists(ListPath()), before.existed);
        if (before.existed) {
            EXPECT_EQ(ReadList(), before.contents) << changed;
        }
    }

private:
    TempFolder folder_;
    std::string programName_;
};

}  // namespace test
