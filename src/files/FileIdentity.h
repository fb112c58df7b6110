#pragma once
// Which file a name led to: its device and inode. A window holds the identity of
// the file it read or last wrote, so that a save writes that file and no other
// that has taken its name meanwhile. No descriptor is kept for it: a file made
// after this one was deleted may get its inode number again, and the content's
// fingerprint, held beside the identity, tells the two apart.
#include "files/FileFingerprint.h"
#include "files/SystemCalls.h"
#include "files/WriteFailure.h"

#include <sys/stat.h>
#include <sys/types.h>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    static FileIdentity of(const struct stat& status) { return { status.st_dev, status.st_ino }; }
    // Inode 0 is no file: nothing was found.
    bool known() const { return inode != 0; }
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// What a file is known to hold, for a name found with other numbers than the
// file's: a fingerprint recorded, the bytes written into it, or the content of
// the file held open at a descriptor; or nothing (then the numbers alone
// decide). The fingerprint of bytes or of a file is taken once, and only where
// asked: most names keep their numbers.
class KnownContent
{
public:
    KnownContent() = default;
    KnownContent(const FileFingerprint& recorded)
        : m_fingerprint(recorded)
    {
    }
    // bytes: held by the caller for as long as this is asked.
    static KnownContent ofBytes(const QByteArray& bytes);
    static KnownContent ofFile(int fd);

    // Whether anything is known: else the numbers alone decide.
    bool known() const { return m_fingerprint.recorded() || m_bytes || m_fd >= 0; }
    // The size of the content, found without reading it; -1 where it cannot be.
    qint64 size() const;
    const FileFingerprint& fingerprint() const;
    // For the content of a file held open: whether the system's own name for
    // that file is name in folder (a copy of it elsewhere holds the same bytes,
    // and a write into the file held must not go to another file than the
    // name's). True for any other content, and where the system does not tell
    // (no /proc, or a file made without a name or deleted).
    bool heldAt(int folder, const char* name) const;

private:
    mutable FileFingerprint m_fingerprint;
    const QByteArray* m_bytes = nullptr;
    int m_fd = -1;
};

// Whether the name in folder (itself, not where a link leads) is the file with
// this identity, judged as CompareFound judges: equal numbers are that file;
// other numbers are that file where the regular file at the name holds content
// (and, for a file held open, where the system names it so: KnownContent::heldAt).
// No failure, NameChanged where the name holds another file, or the system's reason.
WriteFailure NameHolds(int folder, const char* name, FileIdentity file, const KnownContent& content = {});

// Whether what NameHolds found says the name holds another file or none: a
// look that failed for another reason tells nothing.
bool NameLost(const WriteFailure& found);

// Deletes the name in folder (itself, not where a link leads) as long as it is
// the file with this identity, as NameHolds judges: a file another program put
// there meanwhile stays.
void RemoveNameOf(int folder, const char* name, FileIdentity file, const KnownContent& content = {});

// The identity of the file open at fd; unknown where the system cannot tell.
FileIdentity IdentityOf(int fd);

// What the file found at a name is, against a file this program read or wrote
// (its identity, and the content it held then where that was recorded).
enum class FileFound {
    Same, // that file, with that content (or no content was recorded)
    Changed, // that file by its numbers, with other content
    Other, // another file
};
// Equal device and inode are the same file. Different ones are not evidence of
// another file: FAT, exFAT, FUSE and sshfs give a file a new number whenever the
// kernel forgets it, and a disk plugged in again is another device; there the
// content decides (its size, then its fingerprint), unless numbersOnly (a name
// that has become a link to a file is not taken for the file by its content).
// found: the file's status; fd: the file open for reading, or -1 where it
// cannot be (then only the numbers tell).
FileFound CompareFound(
    const struct stat& found, int fd, FileIdentity file, const FileFingerprint& content, bool numbersOnly = false);
