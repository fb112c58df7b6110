#include "platform/ReplaceByRename.h"

#include "platform/BackgroundFlush.h"
#include "platform/FileIdentity.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

// Errors that say this rename cannot be, where writing in place can (a file
// that is a mount point of its own).
bool renameImpossible(int error)
{
    return error == EBUSY || error == EXDEV;
}

// Errors of a file system that makes no second name for a file (FAT, exFAT,
// MTP, some sshfs servers).
bool linksRefused(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Where neither a rename that never replaces nor a second name is offered: the
// name is taken by an empty placeholder made only where none stands, and the
// complete file renamed over it, as long as the name still is the placeholder.
int takeByPlaceholder(int folder, const QByteArray& name, TemporaryFile* file)
{
    const Descriptor placeholder(
        Sys::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0600));
    if (!placeholder.valid())
        return errno;
    const FileIdentity made = IdentityOf(placeholder.get());
    WriteFailure still = NameHolds(folder, name.constData(), made);
    if (!still.failed() && Sys::renameat2(folder, file->name.constData(), folder, name.constData(), 0) == 0) {
        file->name.clear();
        return 0;
    }
    const int error = still.failed() ? EEXIST : errno;
    if (!NameHolds(folder, name.constData(), made).failed())
        Sys::unlinkat(folder, name.constData());
    return error;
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
    if (Sys::linkat(folder, file->name.constData(), folder, destination.name.constData(), 0) == 0) {
        RemoveTemporary(file);
        return 0;
    }
    return linksRefused(errno) ? takeByPlaceholder(folder, destination.name, file) : errno;
}

// Puts the new file over what stands at the name. With `exchange`, the old
// content keeps the temporary name (*oldCopy), to be deleted once the new file
// is flushed: renaming over an existing file makes ext4 push the whole new file
// towards the device before the rename returns, which every edit of a large
// analysis would wait for.
WriteFailure replaceName(
    const FileDestination& destination, TemporaryFile* file, bool exchange, QByteArray* oldCopy, FileIdentity* placed)
{
    // The name still holds the file whose attributes the new one took, not one swapped in meanwhile.
    if (destination.exists()) {
        const WriteFailure same
            = NameHolds(destination.folder.get(), destination.name.constData(), FileIdentity::of(destination.status));
        if (same.failed())
            return same;
    }
    if (const WriteFailure named = NameTemporary(destination.name, file); named.failed())
        return named;
    // A name swapped for another file is not put in any file's place.
    *placed = FileIdentity::of(file->status);
    if (const WriteFailure own = NameHolds(file->folder.get(), file->name.constData(), *placed); own.failed())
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
    if (!TakeOwner(file->fd.get(), file->status, *original) || !TakeAttributesAndMode(file->fd.get(), *original))
        return RenameOutcome::CannotKeep;
    *failure = {};
    return RenameOutcome::Done;
}

RenameOutcome PutInPlace(const FileDestination& destination, TemporaryFile* file, const QString& target,
    bool onlyWhereFree, Flush flush, WriteFailure* failure, FileIdentity* placed)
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
        *failure = replaceName(destination, file, flush == Flush::Later && destination.exists(), &oldCopy, placed);
    }
    if (failure->failed()) {
        // A file kept for the replace question keeps its name: it is the job's only copy.
        if (failure->reason != WriteError::NameTaken)
            RemoveTemporary(file);
        const bool impossible = failure->reason == WriteError::System && renameImpossible(failure->error);
        return destination.exists() && impossible ? RenameOutcome::CannotKeep : RenameOutcome::Failed;
    }
    *placed = FileIdentity::of(file->status);
    *failure = NameHolds(destination.folder.get(), destination.name.constData(), *placed);
    // What the exchange put at the name is not the file written: the old content
    // goes back, and the temporary name, which then holds the new file, goes.
    if (failure->failed() && !oldCopy.isEmpty()) {
        Sys::renameat2(destination.folder.get(), oldCopy.constData(), destination.folder.get(),
            destination.name.constData(), RENAME_EXCHANGE);
        file->name = oldCopy;
        RemoveTemporary(file);
    }
    if (!failure->failed() && flush == Flush::Now) {
        if (const int flushError = FlushFolder(file->folder.get()))
            *failure = WriteFailure::system(flushError);
    }
    if (failure->failed())
        return RenameOutcome::Failed;
    // The write is over, and so is its lock on the file: the descriptor it was
    // written through now only keeps the file's identity (and goes with the
    // flush job until the flush ends), and the next save of the file (an
    // autosave at the next edit) must not wait for it.
    Sys::flock(file->fd.get(), LOCK_UN);
    const auto written = std::make_shared<const Descriptor>(std::move(file->fd));
    placed->open = written;
    // The folder goes with the job too: nothing here uses it again.
    if (flush == Flush::Later)
        QueueBackgroundFlush(target, written, std::move(file->folder), oldCopy);
    return RenameOutcome::Done;
}
