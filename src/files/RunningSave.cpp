#include "files/RunningSave.h"

#include "files/SystemCalls.h"
#include "files/WriterRecord.h"

#include <cerrno>
#include <sys/file.h>

bool HoldForRunningSave(int fd)
{
    return Sys::flock(fd, LOCK_EX | LOCK_NB) == 0 || LocksRefused(errno);
}

InUse CopyInUse(int fd, const QString& path)
{
    if (Sys::flock(fd, LOCK_SH | LOCK_NB) == 0)
        return InUse::No;
    const int error = errno;
    if (!LocksRefused(error))
        return error == EWOULDBLOCK ? InUse::Yes : InUse::No;
    switch (WriterOf(path)) {
    case Writer::Running:
        return InUse::Yes;
    case Writer::Gone:
        return InUse::No;
    case Writer::Unknown:
        break;
    }
    return InUse::Unknown;
}

bool LockedAgainstOthers(int fd)
{
    return Sys::flock(fd, LOCK_EX | LOCK_NB) == 0;
}
