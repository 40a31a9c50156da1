// The copy's record pipe, opened at its start.
#include "app/sessions/copy_record.h"

#include <string>

namespace app {

CopyRecord::CopyRecord(const RunMode& mode) : pipeName_(mode.copyRecordPipe) {
    if (!pipeName_) return;
    pipe_.emplace(*pipeName_);
    if (pipe_->IsOpen()) forwarding_.emplace([this](const std::string& line) { pipe_->WriteLine(line); });
}

void CopyRecord::RecordWhereItGoes() const {
    if (!pipeName_) return;
    Record("a copy of the closer in this session: it passes its boxes over and starts no copy");
    if (!pipe_->IsOpen()) {
        Record("record pipe " + *pipeName_ + " cannot be opened (system code " + std::to_string(pipe_->SystemCode()) +
               "): this record goes to the debug output and the record file only");
    }
}

}  // namespace app
