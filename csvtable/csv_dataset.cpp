// Construction, settings, file name and messages of the CSV table.
#include "csvtable/csv_dataset.h"

#include <cstring>

#include "csvtable/csv_line.h"
#include "csvtable/csv_quoting.h"
#include "rtl/file_system.h"
#include "rtl/format.h"

namespace csvtable {

TCustomCsvDataSet::TCustomCsvDataSet() : creationDirectory_(rtl::GetCurrentDir()) {}

TCustomCsvDataSet::~TCustomCsvDataSet() {
    fileLines_.reset();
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

void TCustomCsvDataSet::RaiseTableError(const std::string& message) const {
    throw ECsvDataSetError(fileName_ + ": " + message);
}

void TCustomCsvDataSet::SetFileName(const std::string& fileName) {
    CheckInactive();
    fileName_ = fileName;
}

std::string TCustomCsvDataSet::GetFileName() const {
    if (fileName_.empty()) {
        throw rtl::EAssertionFailed(rtl::Format(
            "TCustomCsvDataSet.GetFileName - TableName property is not set (%s, line %d)", "csv_dataset.cpp",
            __LINE__));
    }
    // ".\name" is relative to where the table object was made, not to the
    // working directory of the moment.
    if (fileName_.size() > 2 && fileName_[0] == '.' && fileName_[1] == rtl::PathDelim) {
        std::string folder = creationDirectory_;
        if (folder.empty() || folder.back() != rtl::PathDelim) folder += rtl::PathDelim;
        return folder + fileName_;
    }
    return rtl::ExpandUNCFileName(fileName_);
}

std::string TCustomCsvDataSet::HeaderText() const {
    std::string header;
    for (int i = 0; i < columns_.Count(); ++i) {
        if (i > 0) header += separator_;
        header += columns_[i].FieldDef->Name();
    }
    return header;
}

std::string TCustomCsvDataSet::EnquoteValue(const std::string& value) {
    if (!enquoteBackslash_ && HoldsLineBreak(value)) {
        RaiseTableError("A line break is stored only with EnquoteBackslash set");
    }
    return EnquoteText(value, enquoteBackslash_);
}

std::string TCustomCsvDataSet::DequoteValue(const std::string& cell) const {
    return DequoteText(cell, enquoteBackslash_);
}

void TCustomCsvDataSet::SetCsvColumnText(TCsvRowRecord& record, int index, std::string_view text) const {
    csvtable::SetCsvColumnText(record, index, text, separator_);
}

db::TRecordBuffer TCustomCsvDataSet::StateBuffer() const {
    switch (State()) {
        case db::TDataSetState::dsBrowse: return ActiveBuffer();
        case db::TDataSetState::dsEdit:
        case db::TDataSetState::dsInsert: return EditBuffer();
        case db::TDataSetState::dsCalcFields: return CalcBuffer();
        default: return nullptr;
    }
}

}  // namespace csvtable
