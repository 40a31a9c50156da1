#pragma once
// The CSV table as its users take it: the engine (csv_custom_dataset.h) with
// its settings published.
#include <string>

#include "csvtable/csv_custom_dataset.h"

namespace csvtable {

// The table with its settings published.
class TCsvDataSet : public TCustomCsvDataSet {
public:
    const std::string& FileName() const;
    using TCustomCsvDataSet::SetFileName;
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    using TCustomCsvDataSet::Changed;
    using TCustomCsvDataSet::SetChanged;
    const std::string& CsvFieldDef() const;
    using TCustomCsvDataSet::SetCsvFieldDef;
    const std::string& CsvKeyDef() const;
    void SetCsvKeyDef(const std::string& keyDef);
    bool CsvUniqueKeys() const;
    void SetCsvUniqueKeys(bool value);
    bool HasHeaderRow() const;
    void SetHasHeaderRow(bool value);
    bool ValidateHeaderRow() const;
    void SetValidateHeaderRow(bool value);
    bool ExtendedHeaderInfo() const;
    void SetExtendedHeaderInfo(bool value);
    bool CaseInsensitive() const;
    void SetCaseInsensitive(bool value);
    char Separator() const;
    using TCustomCsvDataSet::SetSeparator;
    bool LoadsFromFile() const;
    void SetLoadsFromFile(bool value);
    bool SavesChanges() const;
    void SetSavesChanges(bool value);
    int AutoBackupCount() const;
    void SetAutoBackupCount(int value);
    bool StoreDefs() const;
    void SetStoreDefs(bool value);
    int TimeZoneCorrection() const;
    void SetTimeZoneCorrection(int seconds);
    bool EnquoteBackslash() const;
    void SetEnquoteBackslash(bool value);
    // Whether the file begins with a UTF-8 byte order mark (EF BB BF), which
    // belongs to no line. OpenTable sets it from the file it reads (off when
    // there is none); a save writes the mark when it is set. Set it after
    // the open to give a new file one.
    bool ByteOrderMark() const;
    void SetByteOrderMark(bool value);
    using TCustomCsvDataSet::HeaderRow;
};

}  // namespace csvtable
