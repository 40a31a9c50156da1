// Writing a changed table back to its file.
#include "csvtable/csv_backups.h"
#include "csvtable/csv_dataset.h"
#include "rtl/file_operations.h"

namespace csvtable {

void TCustomCsvDataSet::SaveIfChanged() {
    if (fileName_.empty()) throw ECsvDataSetError("TableName not specified");
    if (!changed_ || !savesChanges_) return;
    if (autoBackupCount_ > 0) {
        // Fewer than ten slots would keep too short a history.
        if (autoBackupCount_ < 10) autoBackupCount_ = 10;
        MakeBackup(*fileSystem_, tablePath_, autoBackupCount_);
    }
    WriteToFile(tablePath_);
    changed_ = false;
}

void TCustomCsvDataSet::WriteToFile(const std::string& path) {
    rtl::TStringList lines;
    WriteRowsToList(lines);
    const size_t delimiter = path.find_last_of(rtl::PathDelim);
    if (delimiter != std::string::npos) {
        try {
            rtl::CreateFolderWithParents(*fileSystem_, path.substr(0, delimiter + 1));
        } catch (const rtl::Exception&) {
            // The write below fails then, and reports it under the file's name.
        }
    }
    std::string line;
    rtl::WriteFileReplacing(*fileSystem_, path, [&lines, &line](rtl::WritableFile& file) {
        for (const auto& text : lines.Lines()) {
            line.assign(text).append("\r\n");
            file.Append(line);
        }
    });
}

std::string TCustomCsvDataSet::WrittenHeaderLine() const {
    if (extendedHeaderInfo_) return csvFieldDef_;
    // Rows keep the cell order of the file they came from. When that file's
    // header named the columns in another order, the names in definition
    // order would no longer sit above their values: the file's own header
    // (with the columns it lacked appended) is written then.
    for (int i = 0; i < columns_.Count(); ++i) {
        if (columns_[i].PhysicalIndex >= 0 && columns_[i].PhysicalIndex != i && !headerRow_.empty()) return headerRow_;
    }
    return HeaderText();
}

void TCustomCsvDataSet::WriteRowsToList(rtl::TStringList& lines) {
    lines.Clear();
    if (hasHeaderRow_) lines.Add(WrittenHeaderLine());
    for (int i = 0; i < rows_.Count(); ++i) lines.Add(std::string(rows_.Text(i)));
}

}  // namespace csvtable
