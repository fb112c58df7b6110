#include "platform/WriteInPlace.h"

#include "platform/BackgroundFlush.h"
#include "platform/CacheFolder.h"
#include "platform/FileAttributes.h"
#include "platform/FileIdentity.h"
#include "platform/TemporaryFiles.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

const QByteArray kBackupMark = QByteArrayLiteral(".elvor-backup-");

namespace
{

constexpr qsizetype kCopyBlock = 1 << 20;

// The bytes of from in [at, end) into to at the same offsets: 0 or the system's reason.
int copyRange(int from, int to, off_t at, off_t end)
{
    QByteArray block(kCopyBlock, Qt::Uninitialized);
    while (at < end) {
        const ssize_t got = Sys::pread(from, block.data(), std::size_t(std::min<off_t>(block.size(), end - at)), at);
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        if (const int error = Sys::writeAll(to, block.constData(), got, at))
            return error;
        at += got;
    }
    return 0;
}

// The whole content of from into to (which is empty), flushed: 0 or the system's
// reason. Only the data is copied: the holes of a sparse file stay holes, so a
// copy takes no more room than the file does. Where the file system cannot tell
// data from holes, the whole file is data.
int copyContent(int from, int to)
{
    struct stat status {
    };
    if (Sys::fstat(from, &status) != 0)
        return errno;
    const off_t size = status.st_size;
    // Emptied first: what stands in to where from has a hole must read as zeros.
    if (Sys::ftruncate(to, 0) != 0 || Sys::ftruncate(to, size) != 0)
        return errno;
    for (off_t at = 0; at < size;) {
        off_t data = Sys::seek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break; // only a hole up to the end
        off_t hole = data < 0 ? size : Sys::seek(from, data, SEEK_HOLE);
        if (data < 0)
            data = at; // no way to tell: all of it is data
        if (hole < 0)
            hole = size;
        if (const int error = copyRange(from, to, data, std::min(hole, size)))
            return error;
        at = hole;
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
    backup->folder = HoldFolder(folder);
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
// On a failure, the folder it was to be made in is named.
WriteFailure backUp(const FileDestination& destination, int file, Backup* backup)
{
    int error = makeBackupIn(destination.folder.get(), destination.name, backup);
    QString folderName = Sys::pathOf(destination.folder.get());
    if (error == EACCES || error == EPERM || error == EROFS) {
        folderName = CacheFolder();
        const Descriptor folder = OpenCacheFolder(&error);
        if (folder.valid())
            error = makeBackupIn(folder.get(), destination.name, backup);
    }
    if (error == 0)
        error = copyContent(file, backup->file.get());
    if (error == 0)
        error = FlushFolder(backup->folder.get());
    if (error == 0)
        return {};
    WriteFailure failure = WriteFailure::system(error);
    failure.backupFolder = folderName;
    return failure;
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

WriteFailure WriteInPlace(
    const FileDestination& destination, const QByteArray& data, const BeforeChange& check, FileIdentity* written)
{
    WriteFailure failure;
    Descriptor file = OpenFound(destination, O_RDWR | O_NOCTTY | O_NONBLOCK, &failure);
    if (failure.failed())
        return failure;
    Backup backup;
    if (const WriteFailure failed = backUp(destination, file.get(), &backup); failed.failed()) {
        removeBackup(&backup);
        return failed;
    }
    // The name, checked under the lock right before the first change: a file that
    // has left the name (archived under another while this save waited) is not written.
    if (const WriteFailure moved = check.nameHolds(destination.folder.get(), destination.name.constData());
        moved.failed()) {
        removeBackup(&backup);
        return moved;
    }
    int error = Sys::ftruncate(file.get(), 0) == 0 ? 0 : errno;
    if (error == 0)
        error = Sys::writeAll(file.get(), data.constData(), data.size(), 0);
    if (error == 0 && Sys::fsync(file.get()) != 0)
        error = errno;
    // The old content back; where even that fails, the backup stays for the user,
    // who is told where it lies.
    if (error != 0 && copyContent(backup.file.get(), file.get()) != 0) {
        WriteFailure failure = WriteFailure::system(error);
        failure.backup = Sys::pathOf(backup.folder.get()) + '/' + QFile::decodeName(backup.name);
        return failure;
    }
    if (error == 0)
        dropPrivileges(file.get());
    removeBackup(&backup);
    if (error != 0)
        return WriteFailure::system(error);
    // As after a rename: the name still holds the file written, or the save was
    // no save of the document.
    // A look that fails tells nothing: only another file at the name, or none, does.
    *written = FileIdentity::of(destination.status);
    const WriteFailure still = NameHolds(destination.folder.get(), destination.name.constData(), *written);
    const bool changed = still.reason == WriteError::NameChanged || still.error == ENOENT;
    return changed ? WriteFailure::of(WriteError::NameChanged) : WriteFailure();
}

WriteFailure WriteThroughDanglingLink(const FileDestination& destination, const QByteArray& data, FileIdentity* written)
{
    Descriptor file(Sys::openat(destination.folder.get(), destination.name.constData(),
        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0666));
    if (!file.valid())
        return WriteFailure::system(errno);
    int error = Sys::writeAll(file.get(), data.constData(), data.size(), 0);
    if (error == 0 && Sys::fsync(file.get()) != 0)
        error = errno;
    // Nothing stood there before: a file that could not be written whole goes,
    // as long as its name still is that file.
    *written = IdentityOf(file.get());
    if (error != 0 && !NameHolds(destination.folder.get(), destination.name.constData(), *written).failed())
        Sys::unlinkat(destination.folder.get(), destination.name.constData());
    return error == 0 ? WriteFailure() : WriteFailure::system(error);
}
