#include "files/SystemCalls.h"

#include <QFileInfo>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <linux/openat2.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace
{

using Hook = std::function<int(SystemCall)>;
using StatusHook = std::function<void(struct stat*)>;

// The hooks, shared by every call that runs one: a test that swaps or removes
// one while the background flush is in a call leaves that call its own copy,
// and the swap returns only once no call runs the old hook any more, so that
// nothing the old hook refers to is used after the test let go of it.
struct Installed {
    Installed()
    {
        // A child forked while another thread held the lock would wait for ever.
        ::pthread_atfork(
            [] { installed().mutex.lock(); }, [] { installed().mutex.unlock(); }, [] { installed().mutex.unlock(); });
    }
    static Installed& installed()
    {
        static Installed instance;
        return instance;
    }

    std::mutex mutex;
    std::condition_variable done;
    std::shared_ptr<const Hook> hook;
    std::shared_ptr<const StatusHook> status;
    // The process the calls run in: a forked child has none of the other threads' calls.
    const pid_t process = ::getpid();
};

// Set while this thread runs a hook: a hook that swaps a hook is not waited for.
thread_local bool inHook = false;

// Runs the hook installed at `which` (where one is) with arguments.
template <typename H, typename... Arguments>
auto runHook(std::shared_ptr<const H> Installed::*which, Arguments&&... arguments)
{
    Installed& seam = Installed::installed();
    std::shared_ptr<const H> hook;
    {
        const std::lock_guard lock(seam.mutex);
        hook = seam.*which;
    }
    using Result = decltype((*hook)(std::forward<Arguments>(arguments)...));
    if (!hook)
        return Result();
    const bool outer = !std::exchange(inHook, true);
    const auto release = [&] {
        if (outer)
            inHook = false;
        {
            const std::lock_guard lock(seam.mutex);
            hook.reset();
        }
        seam.done.notify_all();
    };
    if constexpr (std::is_void_v<Result>) {
        (*hook)(std::forward<Arguments>(arguments)...);
        release();
    } else {
        const Result result = (*hook)(std::forward<Arguments>(arguments)...);
        release();
        return result;
    }
}

template <typename H> void install(std::shared_ptr<const H> Installed::*which, H newHook)
{
    Installed& seam = Installed::installed();
    std::unique_lock lock(seam.mutex);
    std::shared_ptr<const H> old
        = std::exchange(seam.*which, newHook ? std::make_shared<const H>(std::move(newHook)) : nullptr);
    // Calls on other threads that run the old hook end before it goes.
    if (old && !inHook && ::getpid() == seam.process)
        seam.done.wait(lock, [&old] { return old.use_count() == 1; });
}

// True when the test's hook fails the call (errno set).
bool failed(SystemCall call)
{
    const int error = runHook(&Installed::hook, call);
    if (error != 0)
        errno = error;
    return error != 0;
}

// A status the system gave, as the test's hook would have it.
int adjusted(int result, struct stat* status)
{
    if (result == 0)
        runHook(&Installed::status, status);
    return result;
}

// The call, made again while a signal interrupts it (EINTR): an interruption is
// no failure. A test's hook may interrupt it too.
template <typename Call> auto uninterrupted(SystemCall call, Call make) -> decltype(make())
{
    for (;;) {
        const auto result = failed(call) ? decltype(make())(-1) : make();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

} // namespace

void SetSystemCallHookForTests(std::function<int(SystemCall)> hook)
{
    install(&Installed::hook, std::move(hook));
}

void SetStatusHookForTests(std::function<void(struct stat*)> hook)
{
    install(&Installed::status, std::move(hook));
}

bool LocksRefused(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

namespace Sys
{

int openat(int folder, const char* name, int flags, mode_t mode)
{
    return uninterrupted(SystemCall::Open, [&] { return ::openat(folder, name, flags | O_CLOEXEC, mode); });
}

int openUnnamed(int folder, mode_t mode)
{
    return uninterrupted(
        SystemCall::OpenUnnamed, [&] { return ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); });
}

int openWithoutLinks(int folder, const char* path, int flags)
{
    open_how how {};
    how.flags = std::uint64_t(flags | O_CLOEXEC);
    how.resolve = RESOLVE_NO_SYMLINKS;
    return uninterrupted(SystemCall::Open, [&] { return int(::syscall(SYS_openat2, folder, path, &how, sizeof how)); });
}

int fstat(int fd, struct stat* status)
{
    return adjusted(uninterrupted(SystemCall::Status, [&] { return ::fstat(fd, status); }), status);
}

int fstatat(int folder, const char* name, struct stat* status, int flags)
{
    return adjusted(uninterrupted(SystemCall::Status, [&] { return ::fstatat(folder, name, status, flags); }), status);
}

ssize_t readlinkat(int folder, const char* name, char* buffer, size_t size)
{
    return uninterrupted(SystemCall::Read, [&] { return ::readlinkat(folder, name, buffer, size); });
}

ssize_t pread(int fd, char* buffer, size_t size, off_t offset)
{
    return uninterrupted(SystemCall::Read, [&] { return ::pread(fd, buffer, size, offset); });
}

ssize_t pwrite(int fd, const char* buffer, size_t size, off_t offset)
{
    return uninterrupted(SystemCall::Write, [&] { return ::pwrite(fd, buffer, size, offset); });
}

off_t seek(int fd, off_t offset, int whence)
{
    return uninterrupted(SystemCall::Read, [&] { return ::lseek(fd, offset, whence); });
}

int ftruncate(int fd, off_t size)
{
    return uninterrupted(SystemCall::Truncate, [&] { return ::ftruncate(fd, size); });
}

int fsync(int fd)
{
    return uninterrupted(SystemCall::Flush, [&] { return ::fsync(fd); });
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    return uninterrupted(SystemCall::Rename, [&] { return ::renameat2(fromFolder, from, toFolder, to, flags); });
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    return uninterrupted(SystemCall::Link, [&] { return ::linkat(fromFolder, from, toFolder, to, flags); });
}

int unlinkat(int folder, const char* name)
{
    return uninterrupted(SystemCall::Unlink, [&] { return ::unlinkat(folder, name, 0); });
}

int fchown(int fd, uid_t owner, gid_t group)
{
    return uninterrupted(SystemCall::Owner, [&] { return ::fchown(fd, owner, group); });
}

int fchmod(int fd, mode_t mode)
{
    return uninterrupted(SystemCall::Mode, [&] { return ::fchmod(fd, mode); });
}

ssize_t flistxattr(int fd, char* buffer, size_t size)
{
    return uninterrupted(SystemCall::Attribute, [&] { return ::flistxattr(fd, buffer, size); });
}

ssize_t fgetxattr(int fd, const char* name, char* buffer, size_t size)
{
    return uninterrupted(SystemCall::Attribute, [&] { return ::fgetxattr(fd, name, buffer, size); });
}

int fsetxattr(int fd, const char* name, const QByteArray& value)
{
    return uninterrupted(
        SystemCall::Attribute, [&] { return ::fsetxattr(fd, name, value.constData(), std::size_t(value.size()), 0); });
}

int fremovexattr(int fd, const char* name)
{
    return uninterrupted(SystemCall::Attribute, [&] { return ::fremovexattr(fd, name); });
}

int flock(int fd, int operation)
{
    return uninterrupted(SystemCall::Lock, [&] { return ::flock(fd, operation); });
}

int writeAll(int fd, const char* data, qsizetype size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = pwrite(fd, data, std::size_t(size), offset);
        if (written <= 0)
            return written == 0 ? EIO : errno;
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
    return QFileInfo(nameOf(fd)).symLinkTarget();
}

} // namespace Sys

Descriptor::~Descriptor()
{
    close();
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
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
    return ::close(std::exchange(fd_, -1)) == 0 || errno == EINTR ? 0 : errno;
}
