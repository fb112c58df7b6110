#pragma once
// What a file replaced by another takes over: owner, group, mode and extended
// attributes (its access control list among them). Only a regular file's are
// read; what would grant more than it did elsewhere (set-user-ID, set-group-ID,
// capabilities) is never carried.
#include "files/WriteFailure.h"

#include <QByteArray>
#include <sys/stat.h>
#include <vector>

struct FileAttributes {
    struct Attribute {
        QByteArray name;
        QByteArray value;
    };
    struct stat status {
    };
    std::vector<Attribute> attributes;
};

// The extended attributes of the regular file open at fd (its status is the
// caller's to fill in). A failure to read them (EIO) fails: a replacement that
// lacked them would be less private than the file.
WriteFailure ReadAttributes(int fd, FileAttributes* attributes);

// Gives the new file at fd (made: its status when it was made) the original's
// owner and group, where the system lets this user: false where it does not, and
// the new file could not be what the old one was.
bool TakeOwner(int fd, const struct stat& made, const FileAttributes& original);

// Gives the new file at fd the original's extended attributes and mode (the
// access control list it had, or none): false where one could not be set.
bool TakeAttributesAndMode(int fd, const FileAttributes& original);

// fchmod, where a file system that keeps no modes (ENOSYS, EPERM from FAT) is no
// error as long as the file grants no more than asked.
int SetMode(int fd, mode_t mode);
