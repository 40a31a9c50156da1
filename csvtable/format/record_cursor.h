#pragma once
// The records of a text as the table reads them: its lines, or with
// QuotedLineBreaks lines joined where a line break lies inside quotes (as
// RFC 4180 reads them); with the line of the text each begins on, counted as
// an editor counts lines, for the places errors name.
#include <string_view>

#include "csvtable/csv_table_settings.h"
#include "csvtable/file/error_place.h"
#include "rtl/lines.h"

namespace csvtable {

class CsvRecordCursor {
public:
    // The text ends where the view ends: cut it at its NUL first. Records
    // split by the settings' QuotedLineBreaks and backslash escapes.
    CsvRecordCursor(std::string_view text, const CsvTableSettings& settings);

    // Gives the next record without the line break that ends it; false once
    // the text is used up. Lines are what most files hold, and read fastest.
    bool Next(std::string_view& record) {
        if (!quotedLineBreaks_) {
            if (!lines_.Next(record)) return false;
            line_ = nextLine_++;
            return true;
        }
        return NextRecord(record);
    }
    // The line the record given last begins on (1 for the first).
    int Line() const { return line_; }
    // Where the next record begins in the text.
    size_t Position() const { return quotedLineBreaks_ ? position_ : lines_.Position(); }

    // Raises ECsvDataSetError, naming the line where the open cell begins,
    // when the record given last reached the end of the text inside quotes.
    void CheckQuotesClosed(std::string_view record, const CsvTableSettings& settings, CsvTextSource source) const {
        if (openQuote_) RaiseOpenQuote(record, settings, source);
    }

private:
    bool NextRecord(std::string_view& record);
    [[noreturn]] void RaiseOpenQuote(std::string_view record, const CsvTableSettings& settings,
                                     CsvTextSource source) const;

    std::string_view text_;
    rtl::LineCursor lines_;
    bool quotedLineBreaks_;
    bool backslashEscapes_;
    size_t position_ = 0;
    int line_ = 0;
    int nextLine_ = 1;
    bool openQuote_ = false;
};

}  // namespace csvtable
