#include "platform/WriteInPlace.h"

#include "platform/BackgroundFlush.h"
#include "platform/FileAttributes.h"
#include "platform/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

const QByteArray kBackupMark = QByteArrayLiteral(".elvor-backup-");

namespace
{

constexpr qsizetype kCopyBlock = 1 << 20;

// The whole content of from into to (which is empty), flushed: 0 or the system's reason.
int copyContent(int from, int to)
{
    QByteArray block(kCopyBlock, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t got = Sys::pread(from, block.data(), std::size_t(block.size()), at);
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        if (const int error = Sys::writeAll(to, block.constData(), got, at))
            return error;
        at += got;
    }
    return Sys::fsync(to) == 0 ? 0 : errno;
}

struct Backup {
    Descriptor folder;
    QByteArray name;
    Descriptor file;
};

int makeBackupIn(int folder, const QByteArray& targetName, Backup* backup)
{
    backup->folder = Descriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    return MakeUnderFreshName(
        folder, targetName, kBackupMark,
        [&](const QByteArray& name) {
            backup->file
                = Descriptor(Sys::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
            return backup->file.valid() ? 0 : errno;
        },
        &backup->name);
}

// A backup of the file's content beside it, or in the user's cache folder where
// the folder takes no new file; flushed with its folder entry.
int backUp(const FileDestination& destination, int file, Backup* backup)
{
    int error = makeBackupIn(destination.folder.get(), destination.name, backup);
    if (error == EACCES || error == EPERM || error == EROFS) {
        const QString cache = BackupCacheFolder();
        if (cache.isEmpty() || !QDir().mkpath(cache))
            return error;
        const Descriptor folder(Sys::openat(AT_FDCWD, QFile::encodeName(cache).constData(), O_PATH | O_DIRECTORY));
        if (!folder.valid())
            return errno;
        error = makeBackupIn(folder.get(), destination.name, backup);
    }
    if (error == 0)
        error = copyContent(file, backup->file.get());
    if (error == 0)
        error = FlushFolder(backup->folder.get());
    return error;
}

// What a write by another user would take from the file (the system does so
// for every user but root): rights to run it as its owner or with capabilities
// belong to the program that was there, not to what replaced it.
void dropPrivileges(int file)
{
    struct stat status {
    };
    if (Sys::fstat(file, &status) == 0 && (status.st_mode & (S_ISUID | S_ISGID)))
        SetMode(file, status.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID));
    Sys::fremovexattr(file, "security.capability");
}

void removeBackup(Backup* backup)
{
    if (!backup->name.isEmpty())
        Sys::unlinkat(backup->folder.get(), backup->name.constData());
}

} // namespace

QString BackupCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

WriteFailure WriteInPlace(const FileDestination& destination, const QByteArray& data)
{
    WriteFailure failure;
    const Descriptor file = OpenFound(destination, O_RDWR | O_NOCTTY | O_NONBLOCK, &failure);
    if (failure.failed())
        return failure;
    Backup backup;
    if (const int error = backUp(destination, file.get(), &backup)) {
        removeBackup(&backup);
        return WriteFailure::system(error);
    }
    int error = Sys::ftruncate(file.get(), 0) == 0 ? 0 : errno;
    if (error == 0)
        error = Sys::writeAll(file.get(), data.constData(), data.size(), 0);
    if (error == 0 && Sys::fsync(file.get()) != 0)
        error = errno;
    // The old content back; where even that fails, the backup stays for the user,
    // who is told where it lies.
    if (error != 0 && (Sys::ftruncate(file.get(), 0) != 0 || copyContent(backup.file.get(), file.get()) != 0)) {
        WriteFailure failure = WriteFailure::system(error);
        failure.backup = Sys::pathOf(backup.folder.get()) + '/' + QFile::decodeName(backup.name);
        return failure;
    }
    if (error == 0)
        dropPrivileges(file.get());
    removeBackup(&backup);
    return error == 0 ? WriteFailure() : WriteFailure::system(error);
}

WriteFailure WriteThroughDanglingLink(const FileDestination& destination, const QByteArray& data)
{
    const Descriptor file(Sys::openat(destination.folder.get(), destination.name.constData(),
        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0666));
    if (!file.valid())
        return WriteFailure::system(errno);
    int error = Sys::writeAll(file.get(), data.constData(), data.size(), 0);
    if (error == 0 && Sys::fsync(file.get()) != 0)
        error = errno;
    // Nothing stood there before: a file that could not be written whole goes,
    // as long as its name still is that file.
    struct stat made {
    };
    struct stat named {
    };
    if (error != 0 && Sys::fstat(file.get(), &made) == 0
        && Sys::fstatat(destination.folder.get(), destination.name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && made.st_dev == named.st_dev && made.st_ino == named.st_ino)
        Sys::unlinkat(destination.folder.get(), destination.name.constData());
    return error == 0 ? WriteFailure() : WriteFailure::system(error);
}
