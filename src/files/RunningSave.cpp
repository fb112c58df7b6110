#include "files/RunningSave.h"

#include "platform/Clock.h"
#include "files/SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <sys/file.h>

bool TouchedRecently(const struct stat& status)
{
    const qint64 touched = std::max(status.st_mtim.tv_sec, status.st_ctim.tv_sec);
    return Clock::now().toSecsSinceEpoch() - touched < kRunningSaveSeconds;
}

bool HoldForRunningSave(int fd)
{
    return Sys::flock(fd, LOCK_EX | LOCK_NB) == 0 || LocksRefused(errno);
}

bool HeldByRunningSave(int fd, const struct stat& status)
{
    // Shared, and let go when fd closes: two programs looking at once do not
    // take each other for the save.
    if (Sys::flock(fd, LOCK_SH | LOCK_NB) == 0)
        return false;
    const int error = errno;
    if (!LocksRefused(error))
        return error == EWOULDBLOCK;
    return TouchedRecently(status);
}
