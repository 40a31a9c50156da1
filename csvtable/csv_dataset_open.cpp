// Opening and closing the table: reading the file, matching its header,
// loading its rows.
#include "csvtable/columns/cell_validation.h"
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/file/error_place.h"
#include "csvtable/format/record_cursor.h"
#include "csvtable/rows/loader.h"
#include "rtl/file_operations.h"

namespace csvtable {

void TCustomCsvDataSet::InternalOpen() {
    // A close that failed to save is repeated first, the save included.
    if (cursorOpen_) CloseCursor();
    const int rowsBefore = parts_->rows.Count();
    const std::string definitionBefore = parts_->settings.csvFieldDef;
    const CsvColumnLayout::HeaderState headerBefore = parts_->layout.SaveHeaderState();
    try {
        tablePath_ = GetFileName();
        changed_ = false;
        parts_->settings.byteOrderMark = false;
        InternalInitFieldDefs();
        CreateAndBindFields();
        const int columns = parts_->layout.Columns().Count();
        emptyRowText_ =
            columns < 2 ? std::string() : std::string(static_cast<size_t>(columns - 1), parts_->settings.separator);
        // Record buffers hold the longest row the limits allow, and no more.
        rowRecordBytes_ = RowRecordBytes(parts_->settings.limits);
        SetRecordBufferSize(static_cast<int>(rowRecordBytes_) + CalcFieldsSize());
        cursor_ = BeforeFirst;
        if (LoadFileLines()) {
            int paddedCells = 0;
            if (parts_->settings.hasHeaderRow) {
                // The header line is the file's first; with the definition
                // line in its place the header is made from the columns.
                const bool headerFromFile = !parts_->settings.extendedHeaderInfo;
                if (headerFromFile) parts_->layout.SetHeaderRow(std::string(FirstFileLine()));
                if (!parts_->layout.HeaderRow().empty()) {
                    AtCsvLine(parts_->settings.fileName, headerFromFile ? 1 : 0, CsvTextSource::File,
                              [this] { parts_->layout.MatchHeaderRow(); });
                }
                if (parts_->layout.AddedColumnCount() > 0) paddedCells = PadRowsForAddedColumns();
            }
            rtl::TextBuffer text = std::move(*parts_->fileLines);
            parts_->fileLines.reset();
            LoadRows(std::move(text), false, paddedCells);
        }
        parts_->fileLines.reset();
        cursorOpen_ = true;
    } catch (...) {
        // A failed open leaves nothing of itself behind: not the lines it
        // read, which a later open would otherwise reuse, nor the rows it
        // added, which would then be loaded twice, nor a header it took from
        // the file, which the next open would match before reading the file
        // again.
        parts_->fileLines.reset();
        parts_->rows.Truncate(rowsBefore);
        if (parts_->settings.csvFieldDef == definitionBefore) parts_->layout.RestoreHeaderState(headerBefore);
        UnbindFields();
        tablePath_.clear();
        cursor_ = BeforeFirst;
        throw;
    }
}

bool TCustomCsvDataSet::LoadFileLines() {
    if (parts_->settings.loadsFromFile && fileSystem_->Probe(tablePath_) != rtl::PathKind::File) return false;
    if (!parts_->fileLines) {
        // Without LoadsFromFile the file is never read: the table opens empty.
        parts_->fileLines =
            parts_->settings.loadsFromFile ? rtl::ReadFileText(*fileSystem_, tablePath_) : rtl::TextBuffer();
        // A byte order mark is no part of the first line, whatever it is (a
        // header, the definition line, a row); the save puts it back.
        parts_->settings.byteOrderMark = parts_->fileLines->View().starts_with(kUtf8ByteOrderMark);
        if (parts_->settings.byteOrderMark) parts_->fileLines->DropFront(kUtf8ByteOrderMark.size());
    }
    // The text ends at its first NUL byte.
    return !parts_->fileLines->Empty() && parts_->fileLines->View()[0] != '\0';
}

std::string_view TCustomCsvDataSet::FirstFileLine() const {
    // The text ends at its first NUL byte; only a first record that holds
    // one needs the whole text looked at for it.
    std::string_view text = parts_->fileLines->View();
    for (;;) {
        CsvRecordCursor cursor(text, parts_->settings);
        std::string_view line;
        if (!cursor.Next(line)) return std::string_view();
        if (line.find('\0') != std::string_view::npos && text.size() != rtl::TextBeforeNul(text).size()) {
            text = rtl::TextBeforeNul(text);
            continue;
        }
        cursor.CheckQuotesClosed(line, parts_->settings, CsvTextSource::File);
        return line;
    }
}

int TCustomCsvDataSet::PadRowsForAddedColumns() {
    // Special lines and empty lines get the separators too: an empty line
    // then becomes a row of empty cells. A record that quoted line breaks
    // carry over several lines gets them at its end.
    const std::string padding(static_cast<size_t>(parts_->layout.AddedColumnCount()), parts_->settings.separator);
    CsvRecordCursor cursor(rtl::TextBeforeNul(parts_->fileLines->View()), parts_->settings);
    std::string padded;
    padded.reserve(parts_->fileLines->Size() + parts_->fileLines->Size() / 8);
    std::string_view line;
    bool first = true;
    while (cursor.Next(line)) {
        padded.append(line);
        if (!first) padded.append(padding);
        padded.append("\r\n");
        first = false;
    }
    *parts_->fileLines = rtl::TextBuffer::Copy(padded);
    return parts_->layout.AddedColumnCount();
}

void TCustomCsvDataSet::LoadRows(rtl::TextBuffer text, bool fromList, int paddedCells) {
    const auto onSpecialLine = [this](int index, const std::string& line) {
        if (!OnSpecialData) return;
        const HandlerScope handling(*this);
        OnSpecialData(*this, index, line);
    };
    // The file's cells are checked against their columns' types, which every
    // column's place must be known for (with the definition line as header,
    // the first field access would find them otherwise).
    std::optional<CsvCellValidator> validator;
    if (!fromList && parts_->settings.validateCellValues) {
        parts_->layout.EnsureHeaderRow();
        validator.emplace(parts_->layout, parts_->settings, paddedCells);
    }
    LoadRowsFromText(std::move(text), parts_->settings, parts_->rows, onSpecialLine,
                     fromList ? CsvTextSource::List : CsvTextSource::File, validator ? &*validator : nullptr);
    if (Active()) MoveFirst();
}

void TCustomCsvDataSet::InternalClose() { CloseCursor(); }

void TCustomCsvDataSet::CloseCursor() {
    if (!cursorOpen_) return;
    ++cursorCloseAttempts_;
    // A failed save leaves the rows in place, so that nothing is lost and the
    // next open or the destruction can try again.
    SaveIfChanged();
    UnbindFields();
    ForgetRowViews();
    parts_->rows.Clear();
    cursorOpen_ = false;
    cursor_ = BeforeFirst;
    tablePath_.clear();
}

}  // namespace csvtable
