// Writing a changed table back to its file.
#include <algorithm>

#include "csvtable/csv_backups.h"
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_row_check.h"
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

void TCustomCsvDataSet::EnsureColumnPositions() {
    EnsureHeaderMatched();
    for (int i = 0; i < columns_.Count(); ++i) PhysicalIndexOf(columns_[i]);
}

std::optional<std::string> TCustomCsvDataSet::WrittenHeaderLine() {
    EnsureColumnPositions();
    std::vector<int> positions;
    std::vector<int> inDefinitionOrder;
    for (int i = 0; i < columns_.Count(); ++i) {
        positions.push_back(columns_[i].PhysicalIndex);
        inDefinitionOrder.push_back(i);
    }
    const auto refuse = [this](const std::string& why) {
        RaiseTableError("The header line cannot be written so that the file reads back the same: " + why);
    };
    if (std::find(positions.begin(), positions.end(), -1) != positions.end()) {
        refuse("a column has no position in the rows");
    }
    // Without a header row, with the definition line as header, or with the
    // header line not matched, a table reading the file puts the columns in
    // definition order.
    std::optional<std::string> header;
    if (!hasHeaderRow_ || extendedHeaderInfo_ || !validateHeaderRow_) {
        if (positions != inDefinitionOrder) refuse("the rows do not hold the columns in definition order");
        if (hasHeaderRow_) header = extendedHeaderInfo_ ? csvFieldDef_ : HeaderText();
        return header;
    }
    // Rows keep the cell order of the file or list they came from: each
    // position gets the name of the column read from it. A position no
    // column reads (the first of a name the header held twice) keeps the
    // header's own name, which the later cell of that name overrides again.
    const int cellCount = positions.empty() ? 0 : *std::max_element(positions.begin(), positions.end()) + 1;
    std::vector<std::string> names(static_cast<size_t>(cellCount));
    for (int i = 0; i < columns_.Count(); ++i)
        names[static_cast<size_t>(positions[static_cast<size_t>(i)])] = columns_[i].FieldDef->Name();
    header.emplace();
    for (int p = 0; p < cellCount; ++p) {
        std::string& name = names[static_cast<size_t>(p)];
        if (name.empty() && static_cast<size_t>(p) < matchedHeaderCells_.size())
            name = matchedHeaderCells_[static_cast<size_t>(p)];
        if (p > 0) *header += separator_;
        *header += name;
    }
    HeaderMatch match;
    try {
        MatchHeader(*header, match);
    } catch (const rtl::Exception& error) {
        refuse(error.Message());
    }
    if (match.added > 0 || match.physical != positions) refuse("the columns would not read back in their places");
    return header;
}

void TCustomCsvDataSet::WriteRowsToList(rtl::TStringList& lines) {
    std::optional<std::string> header = WrittenHeaderLine();
    lines.Clear();
    if (header) lines.Add(std::move(*header));
    for (int i = 0; i < rows_.Count(); ++i) lines.Add(WrittenRowLine(rows_.Text(i), separator_));
}

}  // namespace csvtable
