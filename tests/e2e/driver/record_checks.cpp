/*
 * Holds a run's record lines to expected patterns, one pattern per line in order, and then
 * compares the record file with those same lines. ExpectRecord puts two opening lines, built from
 * the run's own data, before the caller's patterns and has LineMatches test each pair. The
 * expected paths are derived from the program's path and the temporary folder, not read back from
 * the record.
 */
#include "tests/e2e/driver/record_checks.h"

#include <gtest/gtest.h>

#include <regex>
#include <string_view>

#include "tests/e2e/driver/appcloser_cases.h"

namespace e2e {

Scenario Recorded(Scenario scenario) {
    scenario.record = true;
    return scenario;
}

bool LineMatches(const std::string& line, const std::string& pattern) {
    std::string expression;
    for (size_t i = 0; i < pattern.size();) {
        // Placeholders are tried before escaping, since their brace is itself special: "row {n}:
        // 1.5" becomes "row [0-9]+: 1\.5", and any other brace matches literally.
        if (pattern.compare(i, 5, "{hex}") == 0) {
            expression += "0x[0-9A-F]+";
            i += 5;
        } else if (pattern.compare(i, 3, "{n}") == 0) {
            expression += "[0-9]+";
            i += 3;
        } else if (pattern.compare(i, 5, "{any}") == 0) {
            expression += ".*";
            i += 5;
        } else {
            if (std::string_view("\\^$.|?*+()[]{}").find(pattern[i]) != std::string_view::npos) expression += '\\';
            expression += pattern[i++];
        }
    }
    // The whole line must match, so extra text at either end fails.
    return std::regex_match(line, std::regex(expression));
}

std::string RecordFilePathOf(const RunRecord& run) {
    const std::string program = Ascii(run.program);
    const std::string name = program.substr(program.rfind('\\') + 1);
    return Ascii(run.temp_folder) + "\\" + name.substr(0, name.rfind('.')) + ".log";
}

std::string ListPathOf(const RunRecord& run) {
    // "C:\p\closer.exe" gives "C:\p\closer.dat".
    const std::string program = Ascii(run.program);
    return program.substr(0, program.rfind('.')) + ".dat";
}

void ExpectRecord(const RunRecord& run, const std::vector<std::string>& patterns) {
    std::vector<std::string> expected{"record file " + RecordFilePathOf(run),
                                      "run {n}-{n}-{n} {n}:{n}:{n} {any}: " + Ascii(run.program) +
                                          " {any}, session {n}, window station " +
                                          (run.hidden_station ? "not visible" : "visible") + ", account {any}"};
    expected.insert(expected.end(), patterns.begin(), patterns.end());
    // Fatal because the loop below indexes run.record by positions in expected; it leaves only
    // this function, so the caller goes on.
    ASSERT_EQ(run.record.size(), expected.size()) << "the record has other lines than expected";
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(LineMatches(run.record[i], "appcloser: " + expected[i]))
            << "line " << i + 1 << ": " << run.record[i] << "\n  expected: appcloser: " << expected[i];
    }
    EXPECT_EQ(run.RecordFile(), FileOfRecordLines(run.record)) << "the record file holds other lines";
}

std::string FileOfRecordLines(const std::vector<std::string>& lines) {
    std::string file;
    // The line that names the record file is expected in run.record but not in the file itself.
    for (const std::string& line : lines)
        if (line.rfind("appcloser: record file ", 0) != 0) file += line + "\r\n";
    return file;
}

std::string Story(const RunRecord& run) {
    std::string story = Describe(run) + "record:\n";
    for (const std::string& line : run.record) story += "  " + line + "\n";
    return story;
}

}  // namespace e2e
