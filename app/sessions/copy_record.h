#pragma once
// A copy's side of its record: every line it records also goes through the
// pipe that the closer made for it, so that the closer's record holds the
// whole run. A pipe that cannot be opened is noted, and the copy's record
// still goes to its debug output and its own record file.
#include <optional>

#include "app/record/run_record.h"
#include "app/sessions/run_mode.h"
#include "sys/session_copy.h"

namespace app {

class CopyRecord {
public:
    // Opens the pipe of a copy's run; nothing for any other run.
    explicit CopyRecord(const RunMode& mode);
    // Once the record file is open: the copy's first lines, saying that it
    // is one and where its record goes.
    void RecordWhereItGoes() const;

private:
    std::optional<std::string> pipeName_;
    std::optional<sys::CopyRecordPipe> pipe_;
    std::optional<RecordForwarding> forwarding_;
};

}  // namespace app
