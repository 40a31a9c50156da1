// Writing a changed table back to its file.
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/file/backups.h"
#include "csvtable/format/row_check.h"
#include "rtl/file_operations.h"

namespace csvtable {

void TCustomCsvDataSet::SaveIfChanged() {
    if (parts_->settings.fileName.empty()) throw ECsvDataSetError("TableName not specified");
    if (!changed_ || !parts_->settings.savesChanges) return;
    // A file that is not to be written is refused before a backup copy is
    // made: nothing changes, and the table keeps its changes.
    rtl::CheckReplaceable(*fileSystem_, tablePath_);
    int& slots = parts_->settings.autoBackupCount;
    if (slots > 0) {
        // Fewer than ten slots would keep too short a history.
        if (slots < 10) slots = 10;
        MakeBackup(*fileSystem_, tablePath_, slots);
    }
    WriteToFile(tablePath_);
    changed_ = false;
}

void TCustomCsvDataSet::WriteToFile(const std::string& path) {
    // The lines of WriteRowsToList, streamed from the rows to the file: no
    // copy of the table is made in memory. The header comes first, so that
    // a header that cannot be written refuses the save before anything is
    // created.
    const std::optional<std::string> header = parts_->layout.WrittenHeaderLine();
    const size_t delimiter = path.find_last_of(rtl::kPathDelim);
    if (delimiter != std::string::npos) {
        try {
            rtl::CreateFolderWithParents(*fileSystem_, path.substr(0, delimiter + 1));
        } catch (const rtl::Exception&) {
            // The write below fails then, and reports it under the file's name.
        }
    }
    // A first line that begins with the bytes of a byte order mark would lose
    // them to the next read, unless a mark stands in front of it.
    const std::string_view firstLine = header                     ? std::string_view(*header)
                                       : parts_->rows.Count() > 0 ? parts_->rows.Text(0)
                                                                  : "";
    const bool mark = parts_->settings.byteOrderMark || firstLine.starts_with(kUtf8ByteOrderMark);
    rtl::WriteFileReplacing(*fileSystem_, path, [this, &header, mark](rtl::WritableFile& file) {
        if (mark) file.Append(kUtf8ByteOrderMark);
        if (header) {
            file.Append(*header);
            file.Append("\r\n");
        }
        // Rows that lie in the text they were read from as they are saved
        // go out as one piece: an unchanged table is written straight from
        // its text. Such rows are never empty nor special lines, so only a
        // piece of one row can need padding.
        const char separator = parts_->settings.separator;
        int rows = 0;
        for (int i = 0; i < parts_->rows.Count(); i += rows) {
            const std::string_view text = parts_->rows.RunOfLines(i, rows);
            const std::string_view padding = WrittenRowPadding(text, separator);
            if (!padding.empty()) file.Append(padding);
            file.Append(text);
            file.Append("\r\n");
        }
    });
}

void TCustomCsvDataSet::WriteRowsToList(rtl::TStringList& lines) {
    std::optional<std::string> header = parts_->layout.WrittenHeaderLine();
    lines.Clear();
    if (header) lines.Add(std::move(*header));
    for (int i = 0; i < parts_->rows.Count(); ++i)
        lines.Add(WrittenRowLine(parts_->rows.Text(i), parts_->settings.separator));
}

}  // namespace csvtable
