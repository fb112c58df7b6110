#include "files/FileIdentity.h"

#include "files/SystemCalls.h"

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

bool NameLost(const WriteFailure& found)
{
    return found.reason == WriteError::NameChanged || found.error == ENOENT;
}

void RemoveNameOf(int folder, const char* name, FileIdentity file)
{
    if (!NameHolds(folder, name, file).failed())
        Sys::unlinkat(folder, name);
}

FileIdentity IdentityOf(int fd)
{
    struct stat status {
    };
    return Sys::fstat(fd, &status) == 0 ? FileIdentity::of(status) : FileIdentity();
}
