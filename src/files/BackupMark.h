#pragma once
// Where a document's running save keeps its old content, written on the
// document itself while the save runs: a backup lies beside the name that was
// saved (or in that user's cache folder), and a document with several names,
// opened by another, finds it through the file all its names share.
#include <QString>

// Marks the document open at fd as having its old content in backup (its
// whole path), until UnmarkBackup. A file system that keeps no such mark is
// written without: its backup is then found beside the name saved only.
void MarkBackup(int fd, const QString& backup);

// Takes the mark away: the save ended, and its backup went with it.
void UnmarkBackup(int fd);

// The backup the file at path (where its link leads) is marked with; empty
// where it has none, where the mark was written on another file (it came with
// a copy), or where what the mark names is no backup's name.
QString MarkedBackup(const QString& path);

// The name of the mark, which a file replaced by another does not take over.
extern const char kBackupMarkAttribute[];
