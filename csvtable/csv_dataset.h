#pragma once
// The CSV table as its users take it: the engine (csv_custom_dataset.h) with
// its settings published.
#include "csvtable/csv_custom_dataset.h"

namespace csvtable {

// The table with its settings published.
class TCsvDataSet : public TCustomCsvDataSet {
public:
    const std::string& FileName() const { return Settings().fileName; }
    using TCustomCsvDataSet::SetFileName;
    bool ReadOnly() const { return Settings().readOnly; }
    void SetReadOnly(bool value) { Settings().readOnly = value; }
    using TCustomCsvDataSet::Changed;
    using TCustomCsvDataSet::SetChanged;
    const std::string& CsvFieldDef() const { return Settings().csvFieldDef; }
    using TCustomCsvDataSet::SetCsvFieldDef;
    const std::string& CsvKeyDef() const { return Settings().csvKeyDef; }
    void SetCsvKeyDef(const std::string& keyDef) { Settings().csvKeyDef = keyDef; }
    bool CsvUniqueKeys() const { return Settings().csvUniqueKeys; }
    void SetCsvUniqueKeys(bool value) { Settings().csvUniqueKeys = value; }
    bool HasHeaderRow() const { return Settings().hasHeaderRow; }
    void SetHasHeaderRow(bool value) { Settings().hasHeaderRow = value; }
    bool ValidateHeaderRow() const { return Settings().validateHeaderRow; }
    void SetValidateHeaderRow(bool value) { Settings().validateHeaderRow = value; }
    bool ExtendedHeaderInfo() const { return Settings().extendedHeaderInfo; }
    void SetExtendedHeaderInfo(bool value) { Settings().extendedHeaderInfo = value; }
    bool CaseInsensitive() const { return Settings().caseInsensitive; }
    void SetCaseInsensitive(bool value) { Settings().caseInsensitive = value; }
    char Separator() const { return Settings().separator; }
    using TCustomCsvDataSet::SetSeparator;
    bool LoadsFromFile() const { return Settings().loadsFromFile; }
    void SetLoadsFromFile(bool value) { Settings().loadsFromFile = value; }
    bool SavesChanges() const { return Settings().savesChanges; }
    void SetSavesChanges(bool value) { Settings().savesChanges = value; }
    int AutoBackupCount() const { return Settings().autoBackupCount; }
    void SetAutoBackupCount(int value) { Settings().autoBackupCount = value; }
    bool StoreDefs() const { return Settings().storeDefs; }
    void SetStoreDefs(bool value) { Settings().storeDefs = value; }
    int TimeZoneCorrection() const { return Settings().timeZoneCorrection; }
    void SetTimeZoneCorrection(int seconds) { Settings().timeZoneCorrection = seconds; }
    bool EnquoteBackslash() const { return Settings().enquoteBackslash; }
    void SetEnquoteBackslash(bool value) { Settings().enquoteBackslash = value; }
    // Whether the file begins with a UTF-8 byte order mark (EF BB BF), which
    // belongs to no line. OpenTable sets it from the file it reads (off when
    // there is none); a save writes the mark when it is set. Set it after
    // the open to give a new file one.
    bool ByteOrderMark() const { return Settings().byteOrderMark; }
    void SetByteOrderMark(bool value) { Settings().byteOrderMark = value; }
    using TCustomCsvDataSet::HeaderRow;
};

}  // namespace csvtable
