#pragma once
// The helpers' logs: UTF-8 text files of one record per line, fields
// separated by tabs. A record is appended whole with one write, so that a
// reader never sees half a line, and the file is opened anew for each record,
// so that nothing is lost when the writer is killed.
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

using LogRecord = std::vector<std::string>;

// Tabs, line breaks and backslashes inside a field are written as \t, \n, \r
// and \\, so that a field may hold any text.
void AppendLogRecord(const std::wstring& path, const LogRecord& fields);
// All complete records of the file; an absent file has none.
std::vector<LogRecord> ReadLogRecords(const std::wstring& path);

}  // namespace e2e
