#pragma once
// Writing a file in place, so that it stays the same file: its owner, group,
// mode, access lists, attributes and other names stay. For what a new file
// could not be: another user's document, a file with several names, a file in a
// folder that takes no new file, what a link leads to.
#include "files/BeforeChange.h"
#include "files/FileDestination.h"

#include <QByteArray>
#include <QString>

// The old content first goes to a backup beside the file (where the folder
// takes no new file, in the user's cache folder, under a name of the file's
// folder), held by this save, flushed; then
// the file is truncated, written and flushed through a descriptor opened on the
// very file found, and the backup removed. A failure at any step leaves the old
// content (restored from the backup where the write had begun); a crash during
// the write leaves the backup. Right before the truncate, the name is checked as
// `check` says; afterwards it must still hold the file (NameChanged where
// another program put a file there meanwhile, MovedAway where it was renamed
// away: the backup is then kept). The backup is readable by exactly the
// document's readers (BackupReaders.h), or with backupOnlyMine, where it cannot
// be, by fewer (else BackupNotShared, and nothing is written). While the
// write runs, the file is marked with its backup (BackupMark.h). *written: the file.
WriteFailure WriteInPlace(const FileDestination& destination, const QByteArray& data, const BeforeChange& check,
    FileIdentity* written, bool backupOnlyMine = false);

// A link that leads nowhere is written through: the file it names is made (as
// the system's protection of links allows) and written. *written: the file made.
WriteFailure WriteThroughDanglingLink(
    const FileDestination& destination, const QByteArray& data, FileIdentity* written);

// The mark of the backups' names: never taken for a left-over temporary file.
extern const QByteArray kBackupMark;
