#pragma once
// The ring of numbered backup copies of a table file: "<folder>Backup<delim>
// <name>.<n>.bak" for slots 0 to count - 1. Each new copy frees the slot
// after it, so the newest copy is always followed by a free slot.
#include <string>

namespace csvtable {

// Copies the file at path into the next slot before it is overwritten. A
// missing file makes no copy; a folder that cannot be made, a slot that
// cannot be freed or a copy that fails are ignored: the save goes on.
void MakeBackup(const std::string& path, int count);

// The slot file name for slot n of the file at path.
std::string BackupFileName(const std::string& path, int slot);

}  // namespace csvtable
