#include "files/ReplaceByRename.h"

#include "files/BackgroundFlush.h"
#include "files/FileIdentity.h"
#include "files/RenameWhereFree.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

// The mark of a file that an exchange undone kept aside.
const QByteArray kKeptMark = QByteArrayLiteral(".elvor-kept-");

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
// complete file renamed over it, as long as the name still is the placeholder:
// another program may have put a file of its own there since it was made, and
// the rename would replace that file. The placeholder is known by its numbers,
// or where the file system gives it others, by being empty.
int takeByPlaceholder(int folder, const QByteArray& name, TemporaryFile* file)
{
    const Descriptor placeholder(
        Sys::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0600));
    if (!placeholder.valid())
        return errno;
    const FileIdentity made = IdentityOf(placeholder.get());
    const KnownContent empty = KnownContent::ofFile(placeholder.get());
    WriteFailure still = NameHolds(folder, name.constData(), made, empty);
    if (!still.failed() && Sys::renameat2(folder, file->name.constData(), folder, name.constData(), 0) == 0) {
        file->name.clear();
        return 0;
    }
    const int error = still.failed() ? EEXIST : errno;
    RemoveNameOf(folder, name.constData(), made, empty);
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

// Whether the file system offers no exchange of two names (NFS, FAT).
bool exchangeRefused(int error)
{
    return error == EINVAL || error == ENOSYS;
}

// What an exchange moved: the file identified aside, still with the content
// checked before (without a lock, another program may have saved it in place
// since: that save is not removed with it), and the new file (placed, holding
// written) to the name: the exchange moves whatever stood at either name, so
// both are looked at, each judged by its numbers and then its content.
WriteFailure exchangedAsAgreed(const FileDestination& destination, const QByteArray& oldCopy, const BeforeChange& check,
    FileIdentity placed, const KnownContent& written)
{
    WriteFailure aside = NameHolds(destination.folder.get(), oldCopy.constData(), check.file, check.known());
    if (aside.reason == WriteError::NameChanged)
        return check.changedFailure();
    if (!aside.failed())
        aside = check.contentHolds();
    if (aside.failed())
        return aside;
    // A temporary name swapped for another file before the exchange put that file at the name.
    return NameHolds(destination.folder.get(), destination.name.constData(), placed, written);
}

// Exchanges the new file (at its temporary name) with what stands at the name,
// and checks that what it moved aside is the file identified. *oldCopy: the
// temporary name, which holds the old content (undoExchange where the check
// failed). EINVAL or ENOSYS in the failure where the file system offers no exchange.
WriteFailure exchange(const FileDestination& destination, TemporaryFile* file, const BeforeChange& check,
    FileIdentity placed, const KnownContent& written, QByteArray* oldCopy)
{
    const int folder = destination.folder.get();
    if (const WriteFailure content = check.contentHolds(); content.failed())
        return content;
    if (Sys::renameat2(folder, file->name.constData(), folder, destination.name.constData(), RENAME_EXCHANGE) != 0)
        return errno == ENOENT ? check.changedFailure() : WriteFailure::system(errno);
    *oldCopy = std::exchange(file->name, {});
    return exchangedAsAgreed(destination, *oldCopy, check, placed, written);
}

// Moves what stands at aside (a temporary name, which the clean-up of
// left-overs takes) to a name of its own beside the document, which nothing
// the program does removes: 0 or the system's reason (ENOENT: nothing stands
// at aside). *where: where the file is now, or empty where nothing stands at aside.
int keepAside(const FileDestination& destination, const QByteArray& aside, QString* where)
{
    const int folder = destination.folder.get();
    QByteArray kept;
    const int error = MakeUnderFreshName(
        folder, destination.name, kKeptMark,
        [&](const QByteArray& name) { return RenameWhereFreeIn(folder, aside.constData(), name.constData()); }, &kept);
    *where = error == ENOENT ? QString() : Sys::pathOf(folder) + '/' + QFile::decodeName(error == 0 ? kept : aside);
    return error;
}

// Undoes an exchange after *failure: the names are exchanged back, so that the
// name holds again what stood there. What that moves aside is the new file,
// unless another program put a file at the name meanwhile: that file is kept
// (failure->kept), or, where it cannot be, put back at the name; never left to
// the clean-up. Where the names cannot go back, the new file stays at the
// name, unconfirmed, and what was moved aside is kept: the old content
// (failure->backup), or another program's file (failure->kept).
void undoExchange(const FileDestination& destination, TemporaryFile* file, const Placing& placing, QByteArray* oldCopy,
    WriteFailure* failure)
{
    const int folder = destination.folder.get();
    const QByteArray aside = std::exchange(*oldCopy, {});
    if (Sys::renameat2(folder, aside.constData(), folder, destination.name.constData(), RENAME_EXCHANGE) != 0) {
        const int error = errno;
        // The exchange moved aside a file other than the one identified: another program's.
        const bool theirs = failure->reason == placing.check.changed;
        keepAside(destination, aside, theirs ? &failure->kept : &failure->backup);
        if (theirs)
            failure->error = error;
        if (failure->reason == WriteError::System || theirs)
            failure->reason = WriteError::NotConfirmed;
        return;
    }
    // What the exchange back moved aside is the new file, unless another program put one at the name.
    if (!NameHolds(folder, aside.constData(), IdentityOf(file->fd.get()), placing.written).failed()) {
        file->name = aside;
        return;
    }
    // Where that file cannot be kept, it goes back to the name its program put
    // it at, as that program left it: at a temporary name the clean-up would take it.
    const int keepError = keepAside(destination, aside, &failure->kept);
    if (keepError != 0 && keepError != ENOENT
        && Sys::renameat2(folder, aside.constData(), folder, destination.name.constData(), RENAME_EXCHANGE) == 0)
        failure->kept.clear();
    // A name taken goes to the replace question without a message: this one must be told.
    if (failure->reason == WriteError::NameTaken)
        failure->reason = WriteError::NameChanged;
}

// Puts the new file over what stands at the name: by an exchange of the two
// names where the file system offers one, so that the old content keeps the
// temporary name (*oldCopy) until it is removed by its identity; else by a
// rename, right after the name was checked.
WriteFailure replaceName(const FileDestination& destination, TemporaryFile* file, const Placing& placing,
    QByteArray* oldCopy, FileIdentity* placed)
{
    if (const WriteFailure named = NameTemporary(destination.name, file); named.failed())
        return named;
    // A name swapped for another file is not put in any file's place.
    *placed = FileIdentity::of(file->status);
    if (const WriteFailure own = NameHolds(file->folder.get(), file->name.constData(), *placed, placing.written);
        own.failed())
        return own;
    const BeforeChange& check = placing.check;
    const int folder = destination.folder.get();
    if (destination.exists()) {
        const WriteFailure exchanged = exchange(destination, file, check, *placed, placing.written, oldCopy);
        if (exchanged.reason != WriteError::System || !exchangeRefused(exchanged.error))
            return exchanged;
        if (const WriteFailure same = check.nameHolds(folder, destination.name.constData()); same.failed())
            return same;
    }
    if (Sys::renameat2(folder, file->name.constData(), folder, destination.name.constData(), 0) != 0)
        return WriteFailure::system(errno);
    file->name.clear();
    return {};
}

// The old content that an exchange moved aside, removed (as long as it is the
// file identified) once the new file is on the storage device.
void removeOldCopy(const FileDestination& destination, const QByteArray& oldCopy, const BeforeChange& old)
{
    if (!oldCopy.isEmpty())
        RemoveNameOf(destination.folder.get(), oldCopy.constData(), old.file, old.known());
}

} // namespace

RenameOutcome MakeReplacement(
    const FileDestination& destination, TemporaryFile* file, WriteFailure* failure, bool privateCopy)
{
    // A new file gets what the system gives any file made there; a replacement
    // stays private to this user until it has the original's mode.
    const mode_t mode = destination.exists() || privateCopy ? 0600 : 0666;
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
    const Placing& placing, WriteFailure* failure, FileIdentity* placed, std::shared_ptr<const Descriptor>* held)
{
    if (placing.flush == Flush::Now && Sys::fsync(file->fd.get()) != 0) {
        *failure = WriteFailure::system(errno);
        return RenameOutcome::Failed;
    }
    QByteArray oldCopy;
    if (placing.onlyWhereFree) {
        // A file kept by the caller is locked before it has its name (a
        // replacement's temporary name locks it already).
        if (held)
            Sys::flock(file->fd.get(), LOCK_EX | LOCK_NB);
        const int error = linkWhereFree(destination, file);
        *failure = error == EEXIST ? WriteFailure::of(WriteError::NameTaken)
                                   : (error != 0 ? WriteFailure::system(error) : WriteFailure());
    } else {
        *failure = replaceName(destination, file, placing, &oldCopy, placed);
        if (failure->failed() && !oldCopy.isEmpty())
            undoExchange(destination, file, placing, &oldCopy, failure);
    }
    // A new file left at the name unconfirmed goes on as the file written.
    if (failure->failed() && failure->reason != WriteError::NotConfirmed) {
        // A file kept for the replace question keeps its name: it is the job's only copy.
        if (failure->reason != WriteError::NameTaken)
            RemoveTemporary(file);
        const bool impossible = failure->reason == WriteError::System && renameImpossible(failure->error);
        return destination.exists() && impossible ? RenameOutcome::CannotKeep : RenameOutcome::Failed;
    }
    // A rename or link the kernel answered with success put the file at the
    // name: it is not looked at again, since some file systems (sshfs) give
    // the new name a number of its own.
    *placed = FileIdentity::of(file->status);
    if (!failure->failed() && placing.flush == Flush::Now) {
        if (const int flushError = FlushFolder(file->folder.get())) {
            // Not on the device: the save says so, and leaves the old content at
            // the name where it can; after a rename it cannot.
            *failure = WriteFailure::system(flushError);
            if (oldCopy.isEmpty())
                failure->reason = WriteError::NotConfirmed;
            else
                undoExchange(destination, file, placing, &oldCopy, failure);
            RemoveTemporary(file);
        } else {
            removeOldCopy(destination, oldCopy, placing.check);
        }
    }
    // A new file left at the name unconfirmed is the file written all the same.
    if (failure->failed() && failure->reason != WriteError::NotConfirmed)
        return RenameOutcome::Failed;
    // The descriptor the file was written through holds its lock: handed to the
    // caller that keeps the file (an autosave file, locked while its window
    // holds the name), else the lock ends with the write, so that the next save
    // does not wait for the background flush.
    if (!held)
        Sys::flock(file->fd.get(), LOCK_UN);
    auto written = std::make_shared<const Descriptor>(std::move(file->fd));
    if (placing.flush == Flush::Later)
        QueueBackgroundFlush(
            target, written, std::move(file->folder), oldCopy, placing.check.file, placing.check.content);
    if (held)
        *held = std::move(written);
    return failure->failed() ? RenameOutcome::Failed : RenameOutcome::Done;
}
