#pragma once
// Which file at a name a write may take the place of: the user agreed to
// replace one file, not whatever another program puts at its name meanwhile.
#include <QString>
#include <sys/types.h>

// Which file a write may take the place of at its name.
struct Replacing {
    enum class Kind { Confirmed, NotAsked, FileSeen };

    // Whatever stands there: the file is the program's own.
    static const Replacing Confirmed;
    // Nothing stood at the name when the user chose it: whatever has taken the
    // name by the time the new file is complete stays, and the write fails with
    // WriteError::NameTaken, so that the user can be asked.
    static const Replacing NotAsked;
    // The file the user was asked about, or whose content a check read, by its
    // device and inode: another file at the name by the time of the write is
    // neither replaced nor written into (WriteError::NameTaken, so that the user
    // can be asked again). Where the name has become free, as NotAsked. Inode 0
    // is no file (a link that led nowhere, or a name that could not be looked
    // at): only a free name, or a link that leads nowhere, is written.
    static Replacing FileSeen(dev_t device, ino_t inode) { return { Kind::FileSeen, device, inode }; }

    Kind kind = Kind::Confirmed;
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const Replacing&) const = default;
};

inline const Replacing Replacing::Confirmed { Replacing::Kind::Confirmed };
inline const Replacing Replacing::NotAsked { Replacing::Kind::NotAsked };

// What a write to path, asked about or checked now, may replace: the file that
// stands there (where the name is a link, the file it leads to); NotAsked where
// the name is not taken (NameIsTaken). A taken name that cannot be looked at
// matches no file: the write then finds it taken, or says why it fails.
Replacing FileSeenAt(const QString& path);
