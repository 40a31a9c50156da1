// Opening and closing the table: reading the file, matching its header,
// loading its rows.
#include <algorithm>
#include <cstring>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_line.h"
#include "csvtable/csv_line_scanner.h"
#include "rtl/file_operations.h"

namespace csvtable {

std::string_view TCustomCsvDataSet::FileLines::FirstLine() const {
    rtl::LineCursor cursor(text.View());
    std::string_view line;
    return cursor.Next(line) ? rtl::TextBeforeNul(line) : std::string_view();
}

bool TCustomCsvDataSet::FileLines::HasLine() const { return !text.Empty() && text.View()[0] != '\0'; }

void TCustomCsvDataSet::InternalOpen() {
    // A close that failed to save is repeated first, the save included.
    if (cursorOpen_) CloseCursor();
    const int rowsBefore = rows_.Count();
    const std::string headerBefore = headerRow_;
    const std::string definitionBefore = csvFieldDef_;
    const int addedBefore = addedColumnCount_;
    try {
        tablePath_ = GetFileName();
        changed_ = false;
        InternalInitFieldDefs();
        CreateAndBindFields();
        emptyRowText_ =
            columns_.Count() < 2 ? std::string() : std::string(static_cast<size_t>(columns_.Count() - 1), separator_);
        SetRecordBufferSize(static_cast<int>(sizeof(TCsvRowRecord)) + CalcFieldsSize());
        cursor_ = BeforeFirst;
        if (LoadFileLines()) {
            if (hasHeaderRow_) {
                if (!extendedHeaderInfo_) headerRow_ = std::string(fileLines_->FirstLine());
                if (!headerRow_.empty()) ProcessCsvHeaderRow();
                if (addedColumnCount_ > 0) PadRowsForAddedColumns();
            }
            LoadRowsFromFileLines();
        }
        fileLines_.reset();
        cursorOpen_ = true;
    } catch (...) {
        // A failed open leaves nothing of itself behind: not the lines it
        // read, which a later open would otherwise reuse, nor the rows it
        // added, which would then be loaded twice, nor a header it took from
        // the file, which the next open would match before reading the file
        // again.
        fileLines_.reset();
        rows_.Truncate(rowsBefore);
        if (csvFieldDef_ == definitionBefore) {
            headerRow_ = headerBefore;
            addedColumnCount_ = addedBefore;
        }
        UnbindFields();
        tablePath_.clear();
        cursor_ = BeforeFirst;
        throw;
    }
}

bool TCustomCsvDataSet::LoadFileLines() {
    if (loadsFromFile_ && fileSystem_->Probe(tablePath_) != rtl::PathKind::File) return false;
    if (fileLines_) return fileLines_->HasLine();
    fileLines_.emplace();
    if (loadsFromFile_) {
        try {
            fileLines_->text = rtl::ReadFileText(*fileSystem_, tablePath_);
        } catch (...) {
            fileLines_.reset();
            throw;
        }
    }
    return fileLines_->HasLine();
}

void TCustomCsvDataSet::PadRowsForAddedColumns() {
    // Every line but the first gets the added columns' separators, so that
    // its cells stay in step with the widened header.
    const std::string padding(static_cast<size_t>(addedColumnCount_), separator_);
    rtl::LineCursor cursor(rtl::TextBeforeNul(fileLines_->text.View()));
    std::string padded;
    padded.reserve(fileLines_->text.Size() + fileLines_->text.Size() / 8);
    std::string_view line;
    bool first = true;
    while (cursor.Next(line)) {
        padded.append(line);
        if (!first) padded.append(padding);
        padded.append("\r\n");
        first = false;
    }
    fileLines_->text = rtl::TextBuffer::Copy(padded);
}

void TCustomCsvDataSet::LoadRowsFromFileLines() {
    // The rows point into the file's text, which the row list keeps; so a
    // row costs its positions and not a copy of its line.
    const std::string_view text = rows_.AdoptText(std::move(fileLines_->text), separator_, enquoteBackslash_);
    fileLines_->text = rtl::TextBuffer();
    size_t position = 0;
    if (hasHeaderRow_) {
        rtl::LineCursor header(text);
        std::string_view first;
        if (!header.Next(first) || first.find('\0') != std::string_view::npos) return;
        position = header.Position();
    }
    uint16_t starts[MAXCOLUMNS + 1];
    int ordinal = 0;
    for (int index = hasHeaderRow_ ? 1 : 0; position < text.size(); ++index) {
        const ScannedLine scanned = ScanCsvLine(text, position, separator_, enquoteBackslash_, starts);
        if (scanned.columnCount == 0) {
            if (!scanned.line.empty()) {
                if (OnSpecialData) OnSpecialData(*this, index, std::string(scanned.line));
                continue;
            }
        } else {
            rows_.AppendFromText(scanned.line, ordinal);
        }
        ++ordinal;
    }
    if (Active()) MoveFirst();
}

void TCustomCsvDataSet::LoadRowsFromList(const rtl::TStringList& lines) {
    int index = 0;
    auto nextLine = [&lines, &index](std::string_view& line) {
        if (index >= lines.Count()) return false;
        line = lines[index++];
        return true;
    };
    LoadRowsFromLines(nextLine);
}

template <typename LineSource>
void TCustomCsvDataSet::LoadRowsFromLines(LineSource& nextLine) {
    std::string_view line;
    int index = 0;
    int ordinal = 0;
    if (hasHeaderRow_) {
        if (!nextLine(line)) return;
        index = 1;
    }
    // The rows of a list come in whole or not at all.
    const int rowsBefore = rows_.Count();
    TCsvRowRecord scratch;
    try {
        for (; nextLine(line); ++index) {
            if (line.size() >= 2 && line[0] == '>' && line[1] == '>') {
                if (OnSpecialData) OnSpecialData(*this, index, std::string(line));
                continue;
            }
            if (!line.empty()) {
                if (line.size() >= static_cast<size_t>(TooLongLineLength)) RaiseLineTooLong(line);
                // A line of a file never holds these; in a row they would be
                // written as more than one line, or end the file.
                if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
                    throw ECsvDataSetError("CSV line holds a line break or a NUL byte: " +
                                           std::string(line.substr(0, 40)) + "...");
                }
                scratch.RowChanged = 0;
                SplitCsvLine(line, separator_, scratch, true, enquoteBackslash_);
                scratch.LineOrdinal = ordinal;
                rows_.Append(scratch);
            }
            ++ordinal;
        }
    } catch (...) {
        rows_.Truncate(rowsBefore);
        throw;
    }
    if (Active()) MoveFirst();
}

void TCustomCsvDataSet::AddRowFromLine(std::string_view line, int lineOrdinal) {
    if (line.empty()) return;
    if (line.size() >= static_cast<size_t>(TooLongLineLength)) RaiseLineTooLong(line);
    TCsvRowRecord record;
    std::memset(&record, 0, sizeof record);
    SplitCsvLine(line, separator_, record, true, enquoteBackslash_);
    record.LineOrdinal = lineOrdinal;
    rows_.Append(record);
}

void TCustomCsvDataSet::InternalClose() { CloseCursor(); }

void TCustomCsvDataSet::CloseCursor() {
    if (!cursorOpen_) return;
    ++cursorCloseAttempts_;
    // A failed save leaves the rows in place, so that nothing is lost and the
    // next open or the destruction can try again.
    SaveIfChanged();
    UnbindFields();
    rows_.Clear();
    cursorOpen_ = false;
    cursor_ = BeforeFirst;
    tablePath_.clear();
}

}  // namespace csvtable
