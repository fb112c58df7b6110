#pragma once
// Where a name leads, found once and by the system, for every check and for the
// write: the program never resolves a link itself and then writes a name.
#include "files/Replacing.h"
#include "files/SystemCalls.h"
#include "files/WriteFailure.h"

#include <QByteArray>
#include <QString>

struct FileDestination {
    // The folder that holds the name, held open: a folder swapped for a link
    // later changes nothing.
    Descriptor folder;
    QByteArray name;
    // What the name leads to (opened as a path only, so that a device or a pipe
    // does nothing), or nothing when no file stands there.
    Descriptor file;
    struct stat status {
    };
    // The name was a link, and folder and name are where it leads (on a failure:
    // the name, or a name on the way, was a link that could not be followed): that file is
    // written in place, never renamed over; where none stands (a link that leads
    // nowhere) the write makes it, as a shell's ">" does.
    bool throughLink = false;
    // Where the name given was a link: the folder that holds that link, and its
    // name there, for a caller's rule about the name as given.
    FileIdentity linkFolder;
    QByteArray linkName;

    bool exists() const { return file.valid(); }
    bool dangling() const { return throughLink && !exists(); }
};

// The destination of path, found one name at a time. Refuses, as the system's
// protection of links does (even where it is off), a link anywhere on the way in
// a sticky folder that others may write when the link's owner is neither this
// user nor the folder's owner; refuses anything but a regular file at the name
// or where it leads.
WriteFailure FindDestination(const QString& path, FileDestination* destination);
// The same for a name in a folder already held open.
WriteFailure FindDestinationIn(Descriptor folder, const QByteArray& name, FileDestination* destination);

// FileSeenAt for a destination found (found: how FindDestination ended).
Replacing FileSeenIn(const FileDestination& destination, const WriteFailure& found);

// The path of the destination found: the system's name for its folder, and its
// name there. Empty where no folder was reached (or the system names none).
QString PathOf(const FileDestination& destination);

// The system's name for the folder that holds path's last name, every link on
// the way walked as the write walks it (".." after a link is the link target's
// parent); the last name itself is not followed, so a link's folder is where the
// link is. Empty where the folder cannot be reached.
QString FolderOfName(const QString& path);

// Whether a write to path, by the rule above, finds its name taken: a file, a
// link (also one that leads nowhere or is refused), or anything but a regular
// file stands there. A name whose folder cannot be reached is not taken: the
// write says why it fails.
bool NameIsTaken(const QString& path);

// The file found, opened anew with flags (to read or write it): through the
// system's name for the descriptor, or where the system offers none (no /proc),
// by its name in the folder held, without following a link. Invalid, with the
// system's reason or NameChanged (the name holds another file now) in *failure,
// where it cannot be.
Descriptor OpenFound(const FileDestination& destination, int flags, WriteFailure* failure);

// Whether this user may write the file found (faccessat with the effective
// ids): 0 or the system's reason.
int MayWriteFound(const FileDestination& destination);
