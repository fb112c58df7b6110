/*
 * Thin wrappers over the Linux file calls that let a test make any of them fail. Each wrapper
 * first asks failed(), which runs the hook; a non-zero answer becomes errno and the wrapper
 * returns -1 without reaching the system, just as a real failure would look to the caller.
 * Descriptor owns one file descriptor and closes it directly, outside the hook.
 */
#include "platform/SystemCalls.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace
{

std::function<int(SystemCall)>& hook()
{
    // Built on first use, so a call made during static initialisation still finds a constructed,
    // empty function.
    static std::function<int(SystemCall)> instance;
    return instance;
}

// True when the test's hook fails the call (errno set).
bool failed(SystemCall call)
{
    if (!hook())
        return false;
    const int error = hook()(call);
    if (error != 0)
        errno = error;
    return error != 0;
}

} // namespace

void SetSystemCallHookForTests(std::function<int(SystemCall)> newHook)
{
    hook() = std::move(newHook);
}

namespace Sys
{

int openat(int folder, const char* name, int flags, mode_t mode)
{
    if (failed(SystemCall::Open))
        return -1;
    // The hook is asked once, before the loop: only a real interruption is retried, while an EINTR
    // from the hook goes back to the caller.
    int fd = -1;
    do
        fd = ::openat(folder, name, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int openUnnamed(int folder, mode_t mode)
{
    // Without O_EXCL, so that the nameless file can still be given a name by linkat.
    return failed(SystemCall::OpenUnnamed) ? -1 : ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

int fstat(int fd, struct stat* status)
{
    return failed(SystemCall::Status) ? -1 : ::fstat(fd, status);
}

int fstatat(int folder, const char* name, struct stat* status, int flags)
{
    return failed(SystemCall::Status) ? -1 : ::fstatat(folder, name, status, flags);
}

ssize_t readlinkat(int folder, const char* name, char* buffer, size_t size)
{
    return failed(SystemCall::Read) ? -1 : ::readlinkat(folder, name, buffer, size);
}

ssize_t pread(int fd, char* buffer, size_t size, off_t offset)
{
    return failed(SystemCall::Read) ? -1 : ::pread(fd, buffer, size, offset);
}

ssize_t pwrite(int fd, const char* buffer, size_t size, off_t offset)
{
    return failed(SystemCall::Write) ? -1 : ::pwrite(fd, buffer, size, offset);
}

int ftruncate(int fd, off_t size)
{
    return failed(SystemCall::Truncate) ? -1 : ::ftruncate(fd, size);
}

int fsync(int fd)
{
    return failed(SystemCall::Flush) ? -1 : ::fsync(fd);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    return failed(SystemCall::Rename) ? -1 : ::renameat2(fromFolder, from, toFolder, to, flags);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    return failed(SystemCall::Link) ? -1 : ::linkat(fromFolder, from, toFolder, to, flags);
}

int unlinkat(int folder, const char* name)
{
    return failed(SystemCall::Unlink) ? -1 : ::unlinkat(folder, name, 0);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    return failed(SystemCall::Owner) ? -1 : ::fchown(fd, owner, group);
}

int fchmod(int fd, mode_t mode)
{
    return failed(SystemCall::Mode) ? -1 : ::fchmod(fd, mode);
}

ssize_t flistxattr(int fd, char* buffer, size_t size)
{
    return failed(SystemCall::Attribute) ? -1 : ::flistxattr(fd, buffer, size);
}

ssize_t fgetxattr(int fd, const char* name, char* buffer, size_t size)
{
    return failed(SystemCall::Attribute) ? -1 : ::fgetxattr(fd, name, buffer, size);
}

int fsetxattr(int fd, const char* name, const QByteArray& value)
{
    // Flags of 0 create the attribute or replace its present value.
    return failed(SystemCall::Attribute) ? -1 : ::fsetxattr(fd, name, value.constData(), std::size_t(value.size()), 0);
}

int fremovexattr(int fd, const char* name)
{
    return failed(SystemCall::Attribute) ? -1 : ::fremovexattr(fd, name);
}

int flock(int fd, int operation)
{
    return failed(SystemCall::Lock) ? -1 : ::flock(fd, operation);
}

// Returns 0 or the error number itself, not -1 with errno as the wrappers do.
int writeAll(int fd, const char* data, qsizetype size, off_t offset)
{
    while (size > 0) {
        // This is the wrapper above, so the hook is asked again for each piece.
        const ssize_t written = pwrite(fd, data, std::size_t(size), offset);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of nothing sets no errno and would repeat for ever, so it counts as EIO.
        if (written <= 0)
            return written == 0 ? EIO : errno;
        // After 4 of 10 bytes at offset 0, the next pass writes 6 at offset 4.
        data += written;
        size -= written;
        offset += written;
    }
    return 0;
}

QString nameOf(int fd)
{
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

QString pathOf(int fd)
{
    // Reads the link that /proc keeps for the descriptor, so a rename after the opening shows in
    // the result.
    return QFileInfo(nameOf(fd)).symLinkTarget();
}

} // namespace Sys

Descriptor::~Descriptor()
{
    close();
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    // Moving an object onto itself would otherwise close the descriptor it is to keep.
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release()
{
    return std::exchange(fd_, -1);
}

int Descriptor::close()
{
    if (fd_ < 0)
        return 0;
    // fd_ is -1 before the system call, so a second close does nothing even after a failure. EINTR
    // counts as closed: Linux has freed the number by then, and a retry could close a file opened
    // meanwhile.
    return ::close(std::exchange(fd_, -1)) == 0 || errno == EINTR ? 0 : errno;
}
