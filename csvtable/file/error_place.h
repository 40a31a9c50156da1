#pragma once
// The place of an error met while the table reads a file or a list of lines:
// the file's name and the line go in front of the message, and the line into
// the error's Line(), so that a person finds the line in an editor and a
// program can point at it.
#include <string>
#include <utility>

#include "rtl/exception.h"

namespace csvtable {

// What the lines read are: the table's file, whose lines are counted as an
// editor counts them; or a list of lines, whose lines are its entries.
enum class CsvTextSource { File, List };

// "<fileName>: line 7: <message>", or for a list "<fileName>: line 7 of the
// list: <message>"; a message that already begins with "<fileName>: " (the
// table's own, RaiseTableError's) does not name the file twice. An error
// that names its line already keeps it: the innermost reader knows best.
void NameErrorPlace(rtl::Exception& error, const std::string& fileName, int line, CsvTextSource source);

// Runs step; an error of the rtl::Exception family that it raises leaves with
// the place named. Line 0 names none.
template <typename Step>
void AtCsvLine(const std::string& fileName, int line, CsvTextSource source, Step&& step) {
    try {
        std::forward<Step>(step)();
    } catch (rtl::Exception& error) {
        NameErrorPlace(error, fileName, line, source);
        throw;
    }
}

}  // namespace csvtable
