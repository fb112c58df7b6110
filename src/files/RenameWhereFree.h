#pragma once
// Moving a file to a new name that nothing holds yet, never over another file.
#include <QString>

// Renames `from` to `to` where nothing stands at `to` (else EEXIST, and nothing
// changes): 0, or the system's reason. Where the file system cannot rename without
// replacing, the file is linked under the new name and its old name then removed.
int RenameWhereFree(const QString& from, const QString& to);

// RenameWhereFree for two names in the folder held open at folder.
int RenameWhereFreeIn(int folder, const char* from, const char* to);
