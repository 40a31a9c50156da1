#pragma once
// Checks of a run's record: the lines the program wrote to the debug output
// (read by the listener) and its record file in the case's folder for
// temporary files.
#include <string>
#include <vector>

#include "tests/e2e/driver/scenario.h"

namespace e2e {

// The scenario with its program run under the listener.
Scenario Recorded(Scenario scenario);

// A pattern of a record line: the text as it stands, but "{hex}" for a
// window handle, "{n}" for a number and "{any}" for any text.
bool LineMatches(const std::string& line, const std::string& pattern);

// The record file's path as the program names it.
std::string RecordFilePathOf(const RunRecord& run);
// The list file's path as the program names it.
std::string ListPathOf(const RunRecord& run);

// The record of one run: the line naming the record file and the run's
// first line, then the lines of the patterns (each after "appcloser: "). The
// record file holds the same lines as the debug output but the one naming
// it, nothing before or after.
void ExpectRecord(const RunRecord& run, const std::vector<std::string>& patterns);

// The lines that the record file of these debug output lines holds: all but
// those naming the file, each ended by CR LF.
std::string FileOfRecordLines(const std::vector<std::string>& lines);

// The run's story with its record, for failure messages.
std::string Story(const RunRecord& run);

}  // namespace e2e
