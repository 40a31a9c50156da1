// An error's message with the file and the line it was met on in front.
#include "csvtable/file/error_place.h"

namespace csvtable {

void NameErrorPlace(rtl::Exception& error, const std::string& fileName, int line, CsvTextSource source) {
    if (line <= 0 || error.Line() > 0) return;
    const std::string named = fileName + ": ";
    std::string_view text = error.Message();
    if (!fileName.empty() && text.starts_with(named)) text.remove_prefix(named.size());
    std::string message = fileName.empty() ? std::string() : named;
    message += "line " + std::to_string(line);
    if (source == CsvTextSource::List) message += " of the list";
    message += ": ";
    message += text;
    error.SetLine(line, std::move(message));
}

}  // namespace csvtable
