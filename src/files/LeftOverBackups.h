#pragma once
// The backups that writes in place left behind. A save killed between making
// its backup and removing it leaves the old content there, and the file itself
// may be empty or partial: the backups are found when the document is opened,
// and go once the user was offered them and the document has been saved again.
#include "files/FileFingerprint.h"

#include <QList>
#include <QString>
#include <sys/types.h>

struct LeftOverBackup {
    QString path;
    // The file the path held when it was found: only that file is ever removed.
    dev_t device = 0;
    ino_t inode = 0;
    // Where the document it was made for leads (WhereNameLeads).
    QString document;
    // Whose it is: the user whose save made it.
    uid_t owner = 0;
    // The system's reason why this user cannot read it; 0 where they can.
    int unreadable = 0;
    // What it held when it was found, where it could be read: found with other
    // numbers (FileIdentity.h), it is that file where it holds this.
    FileFingerprint content;
};

// The backups of the file that path leads to, beside it and in the user's cache
// folder, and the one its file is marked with (made beside another of its names,
// or in another user's cache folder), the newest first; not those that a
// running save, in this copy of the program or another, still holds.
QList<LeftOverBackup> LeftOverBackupsOf(const QString& path);

// Deletes the backup, as long as its name still holds the file found.
void RemoveLeftOverBackup(const LeftOverBackup& backup);
