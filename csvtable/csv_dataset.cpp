// Construction and destruction of the CSV table, its file name, its cell
// texts and the buffer its field reads and writes work on.
#include "csvtable/csv_dataset.h"

#include "csvtable/csv_dataset_parts.h"
#include "csvtable/format/quoting.h"
#include "csvtable/format/record_cells.h"
#include "rtl/exception.h"
#include "rtl/format.h"

namespace csvtable {

TCustomCsvDataSet::TCustomCsvDataSet() : parts_(std::make_unique<Parts>()), creationDirectory_(rtl::GetCurrentDir()) {}

CsvTableSettings& TCustomCsvDataSet::Settings() { return parts_->settings; }
const CsvTableSettings& TCustomCsvDataSet::Settings() const { return parts_->settings; }

TCustomCsvDataSet::~TCustomCsvDataSet() {
    parts_->fileLines.reset();
    // A failing save is lost here: there is nobody left to tell. It is tried
    // once: by the close of an open table; or, when that close stopped before
    // it reached the save (a BeforeClose handler that throws) or an earlier
    // close left the cursor open after a failed save, by closing the cursor.
    const int closesBefore = cursorCloseAttempts_;
    try {
        CloseTable();
    } catch (...) {
    }
    if (cursorOpen_ && cursorCloseAttempts_ == closesBefore) {
        try {
            CloseCursor();
        } catch (...) {
        }
    }
    UnbindFields();
}

void TCustomCsvDataSet::SetFileName(const std::string& fileName) {
    CheckInactive();
    parts_->settings.fileName = fileName;
}

void TCustomCsvDataSet::SetFileSystem(rtl::FileSystem& fileSystem) {
    // The open table's file was read through the one in place; its save
    // must go the same way.
    CheckInactive();
    fileSystem_ = &fileSystem;
}

std::string TCustomCsvDataSet::GetFileName() const {
    const std::string& fileName = parts_->settings.fileName;
    if (fileName.empty()) {
        throw rtl::EAssertionFailed(
            rtl::Format("TCustomCsvDataSet.GetFileName - TableName property is not set (%s, line %d)",
                        "csv_dataset.cpp", __LINE__));
    }
    // ".\name" is relative to where the table object was made, not to the
    // working directory of the moment.
    if (fileName.size() > 2 && fileName[0] == '.' && fileName[1] == rtl::kPathDelim) {
        std::string folder = creationDirectory_;
        if (folder.empty() || folder.back() != rtl::kPathDelim) folder += rtl::kPathDelim;
        return folder + fileName;
    }
    return rtl::ExpandUNCFileName(fileName);
}

std::string TCustomCsvDataSet::EnquoteValue(const std::string& value) const {
    if (!LineBreaksStored(parts_->settings.enquoteBackslash, parts_->settings.quotedLineBreaks) &&
        HoldsLineBreak(value)) {
        RaiseTableError("A line break is stored only with EnquoteBackslash or QuotedLineBreaks set");
    }
    return EnquoteText(value, parts_->settings.enquoteBackslash, parts_->settings.quotedLineBreaks);
}

std::string TCustomCsvDataSet::DequoteValue(const std::string& cell) const {
    return DequoteText(cell, parts_->settings.enquoteBackslash);
}

void TCustomCsvDataSet::SetCsvColumnText(TCsvRowRecord& record, int index, std::string_view text) const {
    csvtable::SetCsvColumnText(record, index, text, parts_->settings.separator, parts_->settings.limits);
    // The record's cells have moved.
    ++parts_->rowCells.recordChanges;
}

const TCsvColumns& TCustomCsvDataSet::Columns() const { return parts_->layout.Columns(); }

const TArrayOfPCsvColumn& TCustomCsvDataSet::KeyColumns() const { return parts_->layout.KeyColumns(); }

std::string TCustomCsvDataSet::HeaderText() const { return parts_->layout.HeaderText(); }

void TCustomCsvDataSet::ProcessCsvHeaderRow() { parts_->layout.MatchHeaderRow(); }

const std::string& TCustomCsvDataSet::HeaderRow() const { return parts_->layout.HeaderRow(); }

void TCustomCsvDataSet::RaiseTableError(const std::string& message) const { parts_->settings.RaiseTableError(message); }

void TCustomCsvDataSet::FieldDefsChanged() { parts_->settings.storeDefs = true; }

int TCustomCsvDataSet::GetRecordCount() { return parts_->rows.Count(); }

uint64_t TCustomCsvDataSet::RowsGeneration() const { return parts_->rows.Generation(); }

bool TCustomCsvDataSet::GetCanModify() { return !parts_->settings.readOnly; }

bool TCustomCsvDataSet::IsFieldDefsStored() { return parts_->settings.storeDefs && FieldDefs().Count() > 0; }

}  // namespace csvtable
