#pragma once
// The ring of numbered backup copies of a table file: "<folder>Backup<delim>
// <name>.<n>.bak" for slots 0 to count - 1. Each new copy frees the slot
// after it, so the newest copy is always followed by a free slot.
#include <string>

#include "rtl/file_system.h"

namespace csvtable {

// Copies the file at path into the next slot before it is overwritten. A
// missing file makes no copy. The copy replaces its slot in one step and the
// slot after it is deleted only once the copy is complete, so a failure never
// costs an earlier copy; a slot whose state cannot be read stops the step, as
// it may hold a copy. Failures are not reported: the save goes on.
void MakeBackup(rtl::FileSystem& fileSystem, const std::string& path, int count);

// The slot file name for slot n of the file at path.
std::string BackupFileName(const std::string& path, int slot);

}  // namespace csvtable
