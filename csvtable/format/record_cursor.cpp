// Walking the records of a text, and the line each begins on.
#include "csvtable/format/record_cursor.h"

#include "csvtable/csv_errors.h"
#include "csvtable/format/cell_scanner.h"

namespace csvtable {

namespace {

// Line breaks in a text, a CR LF counting one.
int CountLineBreaks(std::string_view text) {
    int breaks = 0;
    for (size_t p = rtl::FindLineBreak(text.data(), 0, text.size()); p < text.size();
         p = rtl::FindLineBreak(text.data(), rtl::PastLineBreak(text.data(), p, text.size()), text.size())) {
        ++breaks;
    }
    return breaks;
}

}  // namespace

// Only one walker is in use: with quoted line breaks the line cursor gets an empty text and
// position_ does the walking.
CsvRecordCursor::CsvRecordCursor(std::string_view text, const CsvTableSettings& settings)
    : text_(text),
      lines_(settings.quotedLineBreaks ? std::string_view() : text),
      quotedLineBreaks_(settings.quotedLineBreaks),
      backslashEscapes_(settings.enquoteBackslash) {}

bool CsvRecordCursor::NextRecord(std::string_view& record) {
    // A text ending in a line break gives no empty record after it, as position_ then equals the
    // size.
    if (position_ >= text_.size()) return false;
    const CsvRecordEnd end = FindCsvRecordEnd(text_.data(), position_, text_.size(), backslashEscapes_);
    record = text_.substr(position_, end.end - position_);
    position_ = rtl::PastLineBreak(text_.data(), end.end, text_.size());
    line_ = nextLine_;
    nextLine_ += 1 + end.lineBreaks;
    // Kept for CheckQuotesClosed; plain line reading never sets it.
    openQuote_ = end.openQuote;
    return true;
}

void CsvRecordCursor::RaiseOpenQuote(std::string_view record, const CsvTableSettings& settings,
                                     CsvTextSource source) const {
    const size_t cell = OpenCellStart(record, settings.separator, backslashEscapes_);
    ECsvDataSetError error("The quoted cell that begins on this line is not closed before the end of the file");
    NameErrorPlace(error, settings.fileName, line_ + CountLineBreaks(record.substr(0, cell)), source);
    throw error;
}

}  // namespace csvtable
