#pragma once
// The events of the table.
#include <functional>
#include <string>

namespace csvtable {

class TCustomCsvDataSet;

// A line beginning with ">>": its place among the lines being loaded (the
// header line is line 0) and the whole line.
using TCsvOnSpecialData = std::function<void(TCustomCsvDataSet& Sender, int Index, const std::string& NonCsvData)>;
// A field value about to be read (Value in and out) or just stored (Value in);
// UserTag and UserData are always 0 and null.
using TCsvOnGetFieldData = std::function<void(TCustomCsvDataSet& Sender, int UserTag, void* UserData,
                                              const std::string& FieldName, std::string& Value)>;
using TCsvOnSetFieldData = std::function<void(TCustomCsvDataSet& Sender, int UserTag, void* UserData,
                                              const std::string& FieldName, const std::string& Value)>;

}  // namespace csvtable
