// Defining the columns: the definition text, where it comes from, and the
// header row that is matched against the columns it defines.
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/file/error_place.h"

namespace csvtable {

namespace {

// Marks the engine's own changes of the field definitions for their length.
class DefiningColumns {
public:
    explicit DefiningColumns(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~DefiningColumns() { flag_ = before_; }
    DefiningColumns(const DefiningColumns&) = delete;
    DefiningColumns& operator=(const DefiningColumns&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace

void TCustomCsvDataSet::FieldDefsChanging() {
    if (!definingColumns_) {
        RaiseTableError("FieldDefs are made from CsvFieldDef at every open: set CsvFieldDef to change the columns");
    }
}

std::string TCustomCsvDataSet::WhyNoDefinition() const {
    // The usual cause is a mistyped file name: say which it is.
    std::string why = "CsvFieldDef is empty and ";
    if (!parts_->settings.hasHeaderRow) return why + "without HasHeaderRow the file's first line is a row";
    if (!parts_->settings.loadsFromFile) return why + "LoadsFromFile is off";
    if (fileSystem_->Probe(tablePath_) != rtl::PathKind::File) return why + "the file does not exist";
    return why + "the file's first line is empty";
}

void TCustomCsvDataSet::SetCsvFieldDef(const std::string& definition) {
    if (definition == parts_->settings.csvFieldDef) return;
    CheckInactive();
    CheckNoHandlerRunning();  // OnSpecialData while the rows load
    const DefiningColumns defining(definingColumns_);
    parts_->settings.csvFieldDef = definition;
    parts_->layout.SetHeaderRow(std::string());
    FieldDefs().Clear();
    parts_->layout.Clear();
    parts_->rows.Clear();
}

void TCustomCsvDataSet::InternalInitFieldDefs() {
    const DefiningColumns defining(definingColumns_);
    FieldDefs().Clear();
    parts_->layout.Clear();
    std::string definition = parts_->settings.csvFieldDef;
    bool fromFirstLine = false;
    // A definition the file gave is the file's first line.
    bool fromFile = false;
    if (definition.empty()) {
        fromFile = true;
        // The file's first line defines the columns; with the definition line
        // as header it becomes the definition for good.
        if (parts_->settings.hasHeaderRow && LoadFileLines()) definition = std::string(FirstFileLine());
        if (parts_->settings.extendedHeaderInfo) SetCsvFieldDef(definition);
        fromFirstLine = !parts_->settings.extendedHeaderInfo;
    }
    if (definition.empty()) {
        RaiseTableError("Field Definition Error. CsvFieldDef, FieldDefs, and file contents must match: " +
                        WhyNoDefinition());
    }
    AtCsvLine(parts_->settings.fileName, fromFile ? 1 : 0, CsvTextSource::File,
              [&] { parts_->layout.DefineColumns(definition, FieldDefs(), fromFirstLine); });
    // The columns the file's header names and the definition does not are
    // text columns of their own, where the settings ask for them.
    if (parts_->settings.extraHeaderColumns == CsvExtraColumns::Text && !fromFile && parts_->settings.hasHeaderRow &&
        parts_->settings.validateHeaderRow && !parts_->settings.extendedHeaderInfo && LoadFileLines()) {
        AtCsvLine(parts_->settings.fileName, 1, CsvTextSource::File,
                  [&] { parts_->layout.DefineExtraHeaderColumns(std::string(FirstFileLine()), FieldDefs()); });
    }
    // The first line that defined the columns is their header; the header
    // row of an earlier open names the columns of the file as it was then.
    if (fromFirstLine) parts_->layout.SetHeaderRow(definition);
    if (!parts_->settings.hasHeaderRow && parts_->layout.HeaderRow().empty())
        parts_->layout.SetHeaderRow(parts_->layout.HeaderText());
    if (!parts_->layout.HeaderRow().empty()) {
        AtCsvLine(parts_->settings.fileName, fromFirstLine ? 1 : 0, CsvTextSource::File,
                  [this] { parts_->layout.MatchHeaderRow(); });
    }
    parts_->layout.DefineKeys();
}

}  // namespace csvtable
