#pragma once
// Which file a name led to: its device and inode. A window holds the identity of
// the file it read or last wrote, so that a save writes that file and no other
// that has taken its name meanwhile.
#include "platform/SystemCalls.h"
#include "platform/WriteFailure.h"

#include <memory>
#include <sys/stat.h>
#include <sys/types.h>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    // Where the program keeps the file open (a file it wrote): while it does, the
    // system gives its inode number to no other file, so a file made at the name
    // after this one was deleted can never pass for it.
    std::shared_ptr<const Descriptor> open;

    static FileIdentity of(const struct stat& status) { return { status.st_dev, status.st_ino, {} }; }
    // Inode 0 is no file: nothing was found.
    bool known() const { return inode != 0; }
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// Whether the name in folder (itself, not where a link leads) is the file with
// this identity: no failure, NameChanged where it holds another file, or the
// system's reason.
WriteFailure NameHolds(int folder, const char* name, FileIdentity file);

// The identity of the file open at fd; unknown where the system cannot tell.
FileIdentity IdentityOf(int fd);
