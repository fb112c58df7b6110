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

FileFound CompareFound(
    const struct stat& found, int fd, FileIdentity file, const FileFingerprint& content, bool numbersOnly)
{
    const bool sameNumbers = FileIdentity::of(found) == file;
    if (!content.recorded())
        return sameNumbers ? FileFound::Same : FileFound::Other;
    if (!sameNumbers && numbersOnly)
        return FileFound::Other;
    const bool sameContent = fd >= 0 && FileHolds(fd, found.st_size, content);
    if (sameContent)
        return FileFound::Same;
    return sameNumbers ? FileFound::Changed : FileFound::Other;
}
