#pragma once
// The system calls with which files are replaced, each one a place where a test
// may stand: it may change the file system there, as another program could, or
// have the call fail with an error of its choice.
#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

enum class SystemCall {
    Open,
    OpenUnnamed, // a file without a name (O_TMPFILE)
    Status,
    Read,
    Write,
    Truncate,
    Flush,
    Rename,
    Link,
    Unlink,
    Owner,
    Mode,
    Attribute, // reading, listing, setting or removing an extended attribute
    Lock,
};

// The hook runs before each call; a non-zero answer is the error the call fails
// with (without being made). An empty function ends that.
void SetSystemCallHookForTests(std::function<int(SystemCall)> hook);

// Tests stand for a file system that numbers its files anew (FUSE, sshfs, FAT):
// the hook may change each status that fstat and fstatat give. An empty
// function ends that.
void SetStatusHookForTests(std::function<void(struct stat*)> hook);

// Whether flock failed because the file system keeps no locks (NFS without its
// lock manager, some FUSE file systems), not because another program holds one.
bool LocksRefused(int error);

// The calls, as the system's: -1 (or a negative size) with errno on failure.
namespace Sys
{
int openat(int folder, const char* name, int flags, mode_t mode = 0);
int openUnnamed(int folder, mode_t mode);
// openat2 with RESOLVE_NO_SYMLINKS: the path opened only where no link stands
// anywhere on it (ELOOP where one does; ENOSYS where the system lacks the call).
int openWithoutLinks(int folder, const char* path, int flags);
int fstat(int fd, struct stat* status);
int fstatat(int folder, const char* name, struct stat* status, int flags);
ssize_t readlinkat(int folder, const char* name, char* buffer, size_t size);
ssize_t pread(int fd, char* buffer, size_t size, off_t offset);
ssize_t pwrite(int fd, const char* buffer, size_t size, off_t offset);
// lseek, for SEEK_DATA and SEEK_HOLE (counted as a read).
off_t seek(int fd, off_t offset, int whence);
int ftruncate(int fd, off_t size);
int fsync(int fd);
int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int unlinkat(int folder, const char* name);
int fchown(int fd, uid_t owner, gid_t group);
int fchmod(int fd, mode_t mode);
ssize_t flistxattr(int fd, char* buffer, size_t size);
ssize_t fgetxattr(int fd, const char* name, char* buffer, size_t size);
int fsetxattr(int fd, const char* name, const QByteArray& value);
int fremovexattr(int fd, const char* name);
int flock(int fd, int operation);

// The whole of data at offset, through pwrite: 0 or the system's reason.
int writeAll(int fd, const char* data, qsizetype size, off_t offset);
// The system's name for the file open at fd (under /proc), which leads to that
// file whatever becomes of its names.
QString nameOf(int fd);
// The folder or file open at fd, by the name the system gives it now.
QString pathOf(int fd);
} // namespace Sys

// Closes fd when it goes.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept
        : fd_(other.release())
    {
    }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    // Closes now: 0, or the system's reason (a write that only the close reports).
    int close();

private:
    int fd_ = -1;
};
