#include "platform/FileIdentity.h"

#include "platform/SystemCalls.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>

WriteFailure NameHolds(int folder, const char* name, FileIdentity file)
{
    struct stat named {
    };
    if (Sys::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0)
        return WriteFailure::system(errno);
    return FileIdentity::of(named) == file ? WriteFailure() : WriteFailure::of(WriteError::NameChanged);
}

FileIdentity IdentityOf(int fd)
{
    struct stat status {
    };
    return Sys::fstat(fd, &status) == 0 ? FileIdentity::of(status) : FileIdentity();
}

FileIdentity KeptOpen(FileIdentity identity, int fd)
{
    // Opened anew rather than duplicated: a duplicate would share the open
    // file's locks, and keep the lock of a temporary file, or of a document
    // being saved, long after the write that took it.
    const int copy = ::open(QFile::encodeName(Sys::nameOf(fd)).constData(), O_PATH | O_CLOEXEC);
    if (copy >= 0)
        identity.open = std::make_shared<const Descriptor>(copy);
    return identity;
}
