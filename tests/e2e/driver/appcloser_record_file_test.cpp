// The record file that every run leaves in the account's folder for
// temporary files: appended run after run, begun anew past its size, and
// never written through a link planted at its name.
#include <gtest/gtest.h>

#include <string>

#include "app/record/record_file.h"
#include "tests/e2e/driver/appcloser_cases.h"
#include "tests/e2e/driver/record_checks.h"
#include "tests/e2e/driver/scenario_pool.h"

namespace e2e {
namespace {

const char* const kLog = "appcloser.log";
const char* const kOlderLog = "appcloser.log.1";

// A list whose one application is not running: a run of a second or two
// that closes everything (exit code 1).
Scenario QuickRun() { return Recorded(WithList(ListFile({{"Absent", Ascii(UniqueName(L"file-absent")), "absent"}}))); }

// Lines of a record file as an earlier run left them, of at least the size.
std::string EarlierRecord(size_t size) {
    const std::string line = "appcloser: a line of an earlier run\r\n";
    std::string file;
    while (file.size() < size) file += line;
    return file;
}

const std::string kEarlier = EarlierRecord(100);

const std::string kTwoRuns = RegisterScenario("AppCloserRecordFile.HoldsEachRunAppended", [] {
    Scenario scenario = QuickRun();
    scenario.temp_files = {{L"appcloser.log", kEarlier}};
    scenario.runs = 2;
    return scenario;
});

TEST(AppCloserRecordFile, HoldsEachRunAppended) {
    const RunRecord& run = AwaitScenario(kTwoRuns);
    SCOPED_TRACE(Story(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_EQ(run.exit_code, 1u);
    int runs = 0;
    for (const std::string& line : run.record) runs += LineMatches(line, "appcloser: run {any}") ? 1 : 0;
    EXPECT_EQ(runs, 2) << "the record of both runs";
    ASSERT_EQ(run.record.back(), "appcloser: exit code 1");
    EXPECT_EQ(run.RecordFile(), kEarlier + FileOfRecordLines(run.record));
    EXPECT_EQ(run.temp_files.count(kOlderLog), 0u);
}

// A file at the limit is appended to; one past it becomes the older record,
// replacing the one there, and the run begins a new file.
const std::string kAtLimit = EarlierRecord(app::kRecordFileLimit).substr(0, app::kRecordFileLimit);
const std::string kPastLimit = kAtLimit + "\r\n";

Scenario WithEarlierFiles(const std::string& record) {
    Scenario scenario = QuickRun();
    scenario.temp_files = {{L"appcloser.log", record}, {L"appcloser.log.1", "an older record\r\n"}};
    return scenario;
}

const std::string kFileAtLimit =
    RegisterScenario("AppCloserRecordFile.PastItsSizeBecomesTheOlderRecord", [] { return WithEarlierFiles(kAtLimit); });
const std::string kFilePastLimit = RegisterScenario("AppCloserRecordFile.PastItsSizeBecomesTheOlderRecord",
                                                    [] { return WithEarlierFiles(kPastLimit); });

TEST(AppCloserRecordFile, PastItsSizeBecomesTheOlderRecord) {
    const RunRecord& at = AwaitScenario(kFileAtLimit);
    {
        SCOPED_TRACE(Story(at));
        ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(at));
        EXPECT_EQ(at.exit_code, 1u);
        EXPECT_TRUE(at.RecordFile() == kAtLimit + FileOfRecordLines(at.record)) << "a file at the limit is kept";
        EXPECT_EQ(at.temp_files.at(kOlderLog), "an older record\r\n");
    }
    const RunRecord& past = AwaitScenario(kFilePastLimit);
    SCOPED_TRACE(Story(past));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(past));
    EXPECT_EQ(past.exit_code, 1u);
    EXPECT_EQ(past.temp_files.size(), 2u);
    EXPECT_TRUE(past.temp_files.at(kOlderLog) == kPastLimit) << "the full file is the older record";
    EXPECT_EQ(past.RecordFile(), FileOfRecordLines(past.record)) << "the run began a new file";
    ASSERT_FALSE(past.record.empty());
    EXPECT_EQ(past.record[0], "appcloser: record file " + RecordFilePathOf(past));
}

// A link planted at the file's name, leading to a file of someone else's:
// the run keeps no file, says so, and leaves that file as it was.
const std::string kPlanted = "someone else's file\r\n";

const std::string kLinked = RegisterScenario("AppCloserRecordFile.IsNeverWrittenThroughALink", [] {
    Scenario scenario = QuickRun();
    scenario.temp_files = {{L"planted.txt", kPlanted}};
    scenario.temp_links = {{L"appcloser.log", L"planted.txt"}};
    return scenario;
});

TEST(AppCloserRecordFile, IsNeverWrittenThroughALink) {
    const RunRecord& run = AwaitScenario(kLinked);
    SCOPED_TRACE(Story(run));
    ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(run));
    EXPECT_EQ(run.exit_code, 1u) << "a run without its file goes on as it would";
    EXPECT_EQ(run.temp_files.at("planted.txt"), kPlanted);
    EXPECT_EQ(run.temp_files.at(kLog), kPlanted) << "the link still leads to the planted file";
    EXPECT_EQ(run.temp_files.size(), 2u);
    ASSERT_GE(run.record.size(), 2u);
    EXPECT_EQ(run.record[0], "appcloser: no record file " + RecordFilePathOf(run) +
                                 ": a link is at its name, which is never followed");
    EXPECT_TRUE(LineMatches(run.record[1], "appcloser: run {any}"));
    EXPECT_EQ(run.record.back(), "appcloser: exit code 1");
}

}  // namespace
}  // namespace e2e
