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
    if (!settings_.hasHeaderRow) return why + "without HasHeaderRow the file's first line is a row";
    if (!settings_.loadsFromFile) return why + "LoadsFromFile is off";
    if (fileSystem_->Probe(tablePath_) != rtl::PathKind::File) return why + "the file does not exist";
    return why + "the file's first line is empty";
}

void TCustomCsvDataSet::SetCsvFieldDef(const std::string& definition) {
    if (definition == settings_.csvFieldDef) return;
    CheckInactive();
    CheckNoHandlerRunning();  // OnSpecialData while the rows load
    const DefiningColumns defining(definingColumns_);
    settings_.csvFieldDef = definition;
    layout_.SetHeaderRow(std::string());
    FieldDefs().Clear();
    layout_.Clear();
    rows_.Clear();
}

void TCustomCsvDataSet::InternalInitFieldDefs() {
    const DefiningColumns defining(definingColumns_);
    FieldDefs().Clear();
    layout_.Clear();
    std::string definition = settings_.csvFieldDef;
    bool fromFirstLine = false;
    // A definition the file gave is the file's first line.
    bool fromFile = false;
    if (definition.empty()) {
        fromFile = true;
        // The file's first line defines the columns; with the definition line
        // as header it becomes the definition for good.
        if (settings_.hasHeaderRow && LoadFileLines()) definition = std::string(FirstFileLine());
        if (settings_.extendedHeaderInfo) SetCsvFieldDef(definition);
        fromFirstLine = !settings_.extendedHeaderInfo;
    }
    if (definition.empty()) {
        RaiseTableError("Field Definition Error. CsvFieldDef, FieldDefs, and file contents must match: " +
                        WhyNoDefinition());
    }
    AtCsvLine(settings_.fileName, fromFile ? 1 : 0, CsvTextSource::File,
              [&] { layout_.DefineColumns(definition, FieldDefs(), fromFirstLine); });
    // The columns the file's header names and the definition does not are
    // text columns of their own, where the settings ask for them.
    if (settings_.extraHeaderColumns == CsvExtraColumns::Text && !fromFile && settings_.hasHeaderRow &&
        settings_.validateHeaderRow && !settings_.extendedHeaderInfo && LoadFileLines()) {
        AtCsvLine(settings_.fileName, 1, CsvTextSource::File,
                  [&] { layout_.DefineExtraHeaderColumns(std::string(FirstFileLine()), FieldDefs()); });
    }
    // The first line that defined the columns is their header; the header
    // row of an earlier open names the columns of the file as it was then.
    if (fromFirstLine) layout_.SetHeaderRow(definition);
    if (!settings_.hasHeaderRow && layout_.HeaderRow().empty()) layout_.SetHeaderRow(layout_.HeaderText());
    if (!layout_.HeaderRow().empty()) {
        AtCsvLine(settings_.fileName, fromFirstLine ? 1 : 0, CsvTextSource::File, [this] { layout_.MatchHeaderRow(); });
    }
    layout_.DefineKeys();
}

}  // namespace csvtable
