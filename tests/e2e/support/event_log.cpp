/*
 * Writes and reads records as lines of tab-separated fields. The writer escapes each field before
 * adding the separators, so the reader can split on raw line feeds and tabs first and unescape the
 * pieces afterwards. The two escape functions must stay inverse to each other.
 */
#include "tests/e2e/support/event_log.h"

#include <windows.h>

#include <stdexcept>

#include "tests/e2e/support/file_bytes.h"

namespace e2e {
namespace {

std::string EscapeField(std::string_view field) {
    std::string escaped;
    for (char c : field) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\t': escaped += "\\t"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string UnescapeField(std::string_view field) {
    std::string plain;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash that ends the field has no code after it and is kept as it is.
        if (field[i] != '\\' || i + 1 == field.size()) {
            plain += field[i];
            continue;
        }
        const char code = field[++i];
        // Any other code stands for itself, which makes one backslash of two. The index has
        // already passed it, so two backslashes and an n give a backslash and the letter n, not a
        // line break.
        plain += code == 't' ? '\t' : code == 'n' ? '\n' : code == 'r' ? '\r' : code;
    }
    return plain;
}

}  // namespace

void AppendLogRecord(const std::wstring& path, const LogRecord& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += '\t';
        line += EscapeField(fields[i]);
    }
    line += '\n';
    // Append access alone sends each write to the current end of the file, so processes that share
    // a log do not overwrite each other.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open log file");
    DWORD written = 0;
    const BOOL ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != line.size()) throw std::runtime_error("cannot write log file");
}

std::vector<LogRecord> ReadLogRecords(const std::wstring& path) {
    std::vector<LogRecord> records;
    const std::string content = FileBytes(path).value_or(std::string());
    size_t start = 0;
    // Text after the last line feed is not taken as a record.
    for (size_t end; (end = content.find('\n', start)) != std::string::npos; start = end + 1) {
        LogRecord record;
        std::string_view line(content.data() + start, end - start);
        size_t field_start = 0;
        for (size_t tab; (tab = line.find('\t', field_start)) != std::string_view::npos; field_start = tab + 1)
            record.push_back(UnescapeField(line.substr(field_start, tab - field_start)));
        // No tab follows the last field; an empty line gives one empty field.
        record.push_back(UnescapeField(line.substr(field_start)));
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace e2e
