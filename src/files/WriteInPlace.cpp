#include "files/WriteInPlace.h"

#include "files/BackgroundFlush.h"
#include "files/BackupMark.h"
#include "files/BackupReaders.h"
#include "files/CacheFolder.h"
#include "files/FileAttributes.h"
#include "files/FileIdentity.h"
#include "files/RunningSave.h"
#include "files/TemporaryFiles.h"
#include "files/WriterRecord.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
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

// Makes the name for the backup by make, with this save's record (WriterRecord.h)
// made first, where there is one to make (record): where the file system keeps
// no locks, the record tells that the backup is a running save's. A record that
// cannot be made leaves the backup's writer unknown (it is offered); one of
// another backup takes another name.
int withRecord(int folder, const QByteArray& name, WriterRecord* record, const std::function<int()>& make)
{
    if (record && record->make(folder, name) == EEXIST)
        return EEXIST;
    const int error = make();
    if (error != 0 && record)
        record->remove();
    return error;
}

// A backup named at once, made with the document's mode (less the creation
// mask): 0 or the system's reason.
int makeNamedBackupIn(
    int folder, const QByteArray& targetName, mode_t mode, TemporaryFile* backup, WriterRecord* record)
{
    return MakeUnderFreshName(
        folder, targetName, kBackupMark,
        [&](const QByteArray& name) {
            return withRecord(folder, name, record, [&] {
                backup->fd
                    = Descriptor(Sys::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
                return backup->fd.valid() ? 0 : errno;
            });
        },
        &backup->name);
}

// The backup's file in folder, held by this save and readable by the document's
// readers (ShareWithReaders; *exact as it says) before anything is in it. Where
// the file system allows, it has no name until it holds the whole old content
// (nameBackup): no program ever finds it partial, unheld or with other rights.
// Elsewhere it is named at once, and empty until its rights are set. *locked:
// whether this save holds the backup's lock (none where the file system keeps no locks).
int makeBackupIn(int folder, const QByteArray& targetName, int file, const struct stat& document, TemporaryFile* backup,
    bool* exact, bool* locked, WriterRecord* record)
{
    backup->folder = HoldFolder(folder);
    backup->fd = Descriptor(Sys::openUnnamed(folder, 0600));
    if (!backup->fd.valid()) {
        const int error = UnnamedFilesRefused(errno)
            ? makeNamedBackupIn(folder, targetName, document.st_mode & 0777, backup, record)
            : errno;
        if (error != 0)
            return error;
    }
    // A file just made is held by no other program: the lock marks it as this
    // save's, and where the file system takes no lock, its record does.
    *locked = LockedAgainstOthers(backup->fd.get());
    return ShareWithReaders(file, document, backup->fd.get(), exact);
}

// Gives a backup made without a name its name for targetName: 0 or the system's
// reason. A backup this save holds locked needs no record: whoever asks whether
// it is in use gets the lock's answer, and the record, a file made and flushed,
// would cost every save on such a file system a flush of its own.
int nameBackup(const QByteArray& targetName, TemporaryFile* backup, bool locked, WriterRecord* record)
{
    if (!backup->name.isEmpty())
        return 0;
    const int folder = backup->folder.get();
    return MakeUnderFreshName(
        folder, targetName, kBackupMark,
        [&](const QByteArray& name) {
            return withRecord(
                folder, name, locked ? nullptr : record, [&] { return LinkUnnamed(*backup, folder, name); });
        },
        &backup->name);
}

// The name of the document's backup in the user's cache folder: it holds the
// identity of the document's folder, so it is found for this document only.
int cacheNameOf(const FileDestination& destination, QByteArray* name)
{
    struct stat folder {
    };
    if (Sys::fstat(destination.folder.get(), &folder) != 0)
        return errno;
    *name = CacheNameFor(folder.st_dev, folder.st_ino, destination.name);
    return 0;
}

// Whether anyone but this user may read the document: a backup in this user's
// cache folder, which no one else may enter, is then not theirs to read.
bool othersMayRead(const struct stat& document)
{
    return document.st_uid != ::geteuid() || (document.st_mode & 044) != 0;
}

// A backup of the file's content beside it, or in the user's cache folder where
// the folder takes no new file; flushed with its folder entry. Only one that
// exactly the document's readers can read is made, unless onlyMine agrees to
// one that fewer can (BackupNotShared). On a failure, the folder it was to be
// made in is named. *record: the save's record of it, for as long as the save runs.
WriteFailure backUp(
    const FileDestination& destination, int file, bool onlyMine, TemporaryFile* backup, WriterRecord* record)
{
    QByteArray targetName = destination.name;
    bool exact = false;
    bool locked = false;
    int error
        = makeBackupIn(destination.folder.get(), targetName, file, destination.status, backup, &exact, &locked, record);
    QString folderName = Sys::pathOf(destination.folder.get());
    if (!backup->fd.valid() && (error == EACCES || error == EPERM || error == EROFS)) {
        folderName = CacheFolder();
        const Descriptor cache = OpenCacheFolder(&error);
        if (cache.valid())
            error = cacheNameOf(destination, &targetName);
        if (error == 0)
            error = makeBackupIn(cache.get(), targetName, file, destination.status, backup, &exact, &locked, record);
        exact = exact && !othersMayRead(destination.status);
    }
    WriteFailure failure;
    if (error == 0 && !exact && !onlyMine)
        failure = WriteFailure::of(WriteError::BackupNotShared);
    if (error == 0 && !failure.failed())
        error = copyContent(file, backup->fd.get());
    if (error == 0 && !failure.failed())
        error = nameBackup(targetName, backup, locked, record);
    if (error == 0 && !failure.failed())
        error = FlushFolder(backup->folder.get());
    if (error == 0 && !failure.failed())
        return {};
    if (error != 0)
        failure = WriteFailure::system(error);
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

// Where the backup lies, for the user to find.
QString pathOf(const TemporaryFile& backup)
{
    return Sys::pathOf(backup.folder.get()) + '/' + QFile::decodeName(backup.name);
}

// As after a rename: the name must still hold the file written (by its
// numbers, or with other numbers, that very file by its content and the
// system's name for it), or the save was no save of the document. Another file
// at the name is NameChanged; a file renamed away meanwhile holds the new
// content under its new name (MovedAway); one deleted meanwhile is NameChanged
// too, and a look that fails leaves it unknown what the name holds (NotConfirmed).
WriteFailure movedAway(const FileDestination& destination, int file, FileIdentity written)
{
    const WriteFailure still
        = NameHolds(destination.folder.get(), destination.name.constData(), written, KnownContent::ofFile(file));
    if (!still.failed() || still.reason == WriteError::NameChanged)
        return still;
    if (!NameLost(still)) {
        WriteFailure unknown = WriteFailure::of(WriteError::NotConfirmed);
        unknown.error = still.error;
        return unknown;
    }
    struct stat status {
    };
    if (Sys::fstat(file, &status) != 0 || status.st_nlink == 0)
        return WriteFailure::of(WriteError::NameChanged);
    WriteFailure moved = WriteFailure::of(WriteError::MovedAway);
    moved.movedTo = Sys::pathOf(file);
    return moved;
}

} // namespace

WriteFailure WriteInPlace(const FileDestination& destination, const QByteArray& data, const BeforeChange& check,
    FileIdentity* written, bool backupOnlyMine)
{
    WriteFailure failure;
    Descriptor file = OpenFound(destination, O_RDWR | O_NOCTTY | O_NONBLOCK, &failure);
    if (failure.failed())
        return failure;
    TemporaryFile backup;
    // Declared after the backup: the record goes first, when the save ends, also
    // where the backup stays for the user (its writer has then ended).
    WriterRecord record;
    if (const WriteFailure failed = backUp(destination, file.get(), backupOnlyMine, &backup, &record);
        failed.failed()) {
        RemoveTemporary(&backup);
        return failed;
    }
    // Every name of the file finds the backup through the file itself.
    MarkBackup(file.get(), pathOf(backup));
    // The name, checked under the lock right before the first change, with
    // nothing between the two (without a lock, a save by another program in
    // between would go unseen): a file that has left the name (archived under
    // another while this save waited) is not written.
    if (const WriteFailure moved = check.nameHolds(destination.folder.get(), destination.name.constData(), file.get());
        moved.failed()) {
        UnmarkBackup(file.get());
        RemoveTemporary(&backup);
        return moved;
    }
    int error = Sys::ftruncate(file.get(), 0) == 0 ? 0 : errno;
    if (error == 0)
        error = Sys::writeAll(file.get(), data.constData(), data.size(), 0);
    if (error == 0 && Sys::fsync(file.get()) != 0)
        error = errno;
    // The old content back; where even that fails, the backup stays for the user,
    // who is told where it lies.
    if (error != 0 && copyContent(backup.fd.get(), file.get()) != 0) {
        WriteFailure failure = WriteFailure::system(error);
        failure.backup = pathOf(backup);
        return failure;
    }
    // Written, the file is the one the window holds from now on, also where
    // reading it back cannot confirm that.
    if (error == 0) {
        dropPrivileges(file.get());
        *written = FileIdentity::of(destination.status);
    }
    // Without a lock, another save may have written the file since the
    // truncate: the old content stays in its backup, and no save is told as done.
    if (WriteFailure overwritten = error == 0 ? check.writtenHolds(file.get(), data) : WriteFailure();
        overwritten.failed()) {
        overwritten.backup = pathOf(backup);
        return overwritten;
    }
    if (error != 0) {
        RemoveTemporary(&backup);
        UnmarkBackup(file.get());
        return WriteFailure::system(error);
    }
    // The backup goes only once the name is known to hold the file written;
    // otherwise it stays, and the user is told where it and the new content are.
    if (WriteFailure moved = movedAway(destination, file.get(), *written); moved.failed()) {
        moved.backup = pathOf(backup);
        return moved;
    }
    RemoveTemporary(&backup);
    UnmarkBackup(file.get());
    return {};
}

WriteFailure WriteThroughDanglingLink(const FileDestination& destination, const QByteArray& data, FileIdentity* written)
{
    Descriptor file(Sys::openat(destination.folder.get(), destination.name.constData(),
        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0666));
    if (!file.valid())
        return WriteFailure::system(errno);
    int error = Sys::writeAll(file.get(), data.constData(), data.size(), 0);
    if (error == 0 && Sys::fsync(file.get()) != 0)
        error = errno;
    // Nothing stood there before: a file that could not be written whole goes,
    // as long as its name still is that file.
    *written = IdentityOf(file.get());
    if (error != 0)
        RemoveNameOf(
            destination.folder.get(), destination.name.constData(), *written, KnownContent::ofFile(file.get()));
    return error == 0 ? WriteFailure() : WriteFailure::system(error);
}
