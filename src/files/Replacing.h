#pragma once
// Which file at a name a write may take the place of: the user agreed to
// replace one file, not whatever another program puts at its name meanwhile.
#include "files/FileFingerprint.h"
#include "files/FileIdentity.h"

#include <QString>

// Which file a write may take the place of at its name.
struct Replacing {
    enum class Kind { Confirmed, NotAsked, FileSeen, Document, OwnFile };

    // Whatever stands there: the user agreed to replace the name itself.
    static const Replacing Confirmed;
    // Nothing stood at the name when the user chose it: whatever has taken the
    // name by the time the new file is complete stays, and the write fails with
    // WriteError::NameTaken, so that the user can be asked.
    static const Replacing NotAsked;
    // The file the user was asked about, by its identity: another file at the
    // name by the time of the write is neither replaced nor written into
    // (WriteError::NameTaken, so that the user can be asked again). Where the
    // name has become free, as NotAsked. An unknown identity is no file (a link
    // that led nowhere, or a name that could not be looked at): only a free
    // name, or a link that leads nowhere, is written.
    static Replacing FileSeen(FileIdentity file) { return { Kind::FileSeen, file, {}, false }; }
    // A window's document: the file it read or last wrote, through a link where
    // the name was one, and nothing else. A name that leads to nothing, to a link
    // that leads nowhere or to another file, or a file that no longer holds
    // `content` (where a fingerprint is given), is changed on disk
    // (WriteError::ChangedOnDisk), checked while the write holds the document's
    // lock; nothing is written.
    static Replacing Document(FileIdentity file, const FileFingerprint& content = {})
    {
        return { Kind::Document, file, content, false };
    }
    // A file the program made and writes alone (an autosave file): that very file
    // at the name, never through a link; anything else is NameTaken. Found with
    // other numbers, it is that file where it holds `content` (what was last
    // written to it, where given).
    static Replacing OwnFile(FileIdentity file, const FileFingerprint& content = {})
    {
        return { Kind::OwnFile, file, content, false };
    }

    // The same, and the user agreed that a write in place may keep the old
    // content in a copy that fewer than the document's readers can read
    // (WriteError::BackupNotShared).
    Replacing withBackupOnlyMine() const
    {
        Replacing agreed = *this;
        agreed.backupOnlyMine = true;
        return agreed;
    }

    Kind kind = Kind::Confirmed;
    FileIdentity file;
    FileFingerprint content;
    bool backupOnlyMine = false;

    bool operator==(const Replacing&) const = default;
};

inline const Replacing Replacing::Confirmed { Replacing::Kind::Confirmed, {}, {}, false };
inline const Replacing Replacing::NotAsked { Replacing::Kind::NotAsked, {}, {}, false };

// What a write to path, asked about or checked now, may replace: the file that
// stands there (where the name is a link, the file it leads to); NotAsked where
// the name is not taken (NameIsTaken). A taken name that cannot be looked at
// matches no file: the write then finds it taken, or says why it fails.
Replacing FileSeenAt(const QString& path);
