#include "platform/ReplaceByRename.h"

#include "platform/BackgroundFlush.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// Whether the name in folder is the file held at fd; the system's reason where it cannot tell.
WriteFailure holds(int folder, const QByteArray& name, int fd)
{
    struct stat named {
    };
    struct stat held {
    };
    if (Sys::fstat(fd, &held) != 0 || Sys::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return WriteFailure::system(errno);
    if (named.st_dev != held.st_dev || named.st_ino != held.st_ino)
        return WriteFailure::of(WriteError::NameChanged);
    return {};
}

// Errors that say this rename cannot be, where writing in place can (a file
// that is a mount point of its own).
bool renameImpossible(int error)
{
    return error == EBUSY || error == EXDEV;
}

// Makes the new file's name where none stands: 0 or the system's reason (EEXIST: taken).
int linkWhereFree(const FileDestination& destination, TemporaryFile* file)
{
    if (file->name.isEmpty())
        return LinkUnnamed(*file, destination.folder.get(), destination.name);
    const int folder = destination.folder.get();
    if (Sys::renameat2(folder, file->name.constData(), folder, destination.name.constData(), RENAME_NOREPLACE) == 0) {
        file->name.clear();
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot rename without replacing (NFS) can still make a
    // name where none stands.
    if (Sys::linkat(folder, file->name.constData(), folder, destination.name.constData(), 0) != 0)
        return errno;
    RemoveTemporary(file);
    return 0;
}

// Puts the new file over what stands at the name. With `exchange`, the old
// content keeps the temporary name (*oldCopy), to be deleted once the new file
// is flushed: renaming over an existing file makes ext4 push the whole new file
// towards the device before the rename returns, which every edit of a large
// analysis would wait for.
WriteFailure replaceName(const FileDestination& destination, TemporaryFile* file, bool exchange, QByteArray* oldCopy)
{
    // The name still holds the file whose attributes the new one took, not one swapped in meanwhile.
    struct stat named {
    };
    if (destination.exists()
        && Sys::fstatat(destination.folder.get(), destination.name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return WriteFailure::system(errno);
    if (destination.exists()
        && (named.st_dev != destination.status.st_dev || named.st_ino != destination.status.st_ino))
        return WriteFailure::of(WriteError::NameChanged);
    if (const WriteFailure named = NameTemporary(destination.name, file); named.failed())
        return named;
    // A name swapped for another file is not put in any file's place.
    if (const WriteFailure own = holds(file->folder.get(), file->name, file->fd.get()); own.failed())
        return own;
    const int folder = destination.folder.get();
    if (exchange
        && Sys::renameat2(folder, file->name.constData(), folder, destination.name.constData(), RENAME_EXCHANGE) == 0) {
        *oldCopy = std::exchange(file->name, {});
        return {};
    }
    if (Sys::renameat2(folder, file->name.constData(), folder, destination.name.constData(), 0) != 0)
        return WriteFailure::system(errno);
    file->name.clear();
    return {};
}

} // namespace

RenameOutcome MakeReplacement(const FileDestination& destination, TemporaryFile* file, WriteFailure* failure)
{
    // A new file gets what the system gives any file made there; a replacement
    // stays private to this user until it has the original's mode.
    const mode_t mode = destination.exists() ? 0600 : 0666;
    *failure = CreateTemporary(destination.folder.get(), destination.name, mode, file);
    if (!failure->failed())
        return RenameOutcome::Done;
    // A folder that takes no new file may still hold a file the user may write.
    const bool folderRefuses = failure->error == EACCES || failure->error == EPERM || failure->error == EROFS;
    return destination.exists() && folderRefuses ? RenameOutcome::CannotKeep : RenameOutcome::Failed;
}

RenameOutcome TakeOver(TemporaryFile* file, const FileAttributes* original, WriteFailure* failure)
{
    if (!original)
        return RenameOutcome::Done;
    // The owner before the mode: a change of owner clears the set-user-ID bit.
    if (!TakeOwner(file->fd.get(), *original) || !TakeAttributesAndMode(file->fd.get(), *original))
        return RenameOutcome::CannotKeep;
    *failure = {};
    return RenameOutcome::Done;
}

RenameOutcome PutInPlace(const FileDestination& destination, TemporaryFile* file, const QString& target,
    bool onlyWhereFree, Flush flush, WriteFailure* failure)
{
    if (flush == Flush::Now && Sys::fsync(file->fd.get()) != 0) {
        *failure = WriteFailure::system(errno);
        return RenameOutcome::Failed;
    }
    QByteArray oldCopy;
    if (onlyWhereFree) {
        const int error = linkWhereFree(destination, file);
        *failure = error == EEXIST ? WriteFailure::of(WriteError::NameTaken)
                                   : (error != 0 ? WriteFailure::system(error) : WriteFailure());
    } else {
        *failure = replaceName(destination, file, flush == Flush::Later && destination.exists(), &oldCopy);
    }
    if (failure->failed()) {
        RemoveTemporary(file);
        const bool impossible = failure->reason == WriteError::System && renameImpossible(failure->error);
        return destination.exists() && impossible ? RenameOutcome::CannotKeep : RenameOutcome::Failed;
    }
    *failure = holds(destination.folder.get(), destination.name, file->fd.get());
    // What the exchange put at the name is not the file written: the old content
    // goes back, and the temporary name, which then holds the new file, goes.
    if (failure->failed() && !oldCopy.isEmpty()) {
        Sys::renameat2(destination.folder.get(), oldCopy.constData(), destination.folder.get(),
            destination.name.constData(), RENAME_EXCHANGE);
        file->name = oldCopy;
        RemoveTemporary(file);
    }
    if (!failure->failed() && flush == Flush::Now) {
        if (const int flushError = FlushFolder(destination.folder.get()))
            *failure = WriteFailure::system(flushError);
    }
    if (!failure->failed() && flush == Flush::Later) {
        QueueBackgroundFlush(
            target, std::move(file->fd), Descriptor(::fcntl(file->folder.get(), F_DUPFD_CLOEXEC, 0)), oldCopy);
    }
    return failure->failed() ? RenameOutcome::Failed : RenameOutcome::Done;
}
