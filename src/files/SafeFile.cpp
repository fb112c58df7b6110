#include "files/SafeFile.h"

#include "files/BackgroundFlush.h"
#include "files/CacheFolder.h"
#include "files/FileAttributes.h"
#include "files/FileDestination.h"
#include "files/ReplaceByRename.h"
#include "files/TemporaryFiles.h"
#include "files/WriteInPlace.h"
#include "platform/FileNames.h"
#include "platform/Users.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace
{

std::function<void(WriteStep, const QString&)>& writeStepHook()
{
    static std::function<void(WriteStep, const QString&)> hook;
    return hook;
}

void reachStep(WriteStep step, const TemporaryFile& file)
{
    if (!writeStepHook())
        return;
    const QString folder = Sys::pathOf(file.folder.get());
    writeStepHook()(step, file.name.isEmpty() ? file.openName() : folder + '/' + QFile::decodeName(file.name));
}

// The folder part of an absolute name, as given.
QString folderOf(const QString& absolute)
{
    return absolute.left(absolute.lastIndexOf(QLatin1Char('/')));
}

// How long a save waits for another program's save of the document to end.
constexpr int kLockTries = 20;
constexpr std::chrono::milliseconds kLockPause(50);

int& lockTries()
{
    static int tries = kLockTries;
    return tries;
}

// The document's lock, held on the file found for as long as the write runs:
// a program that saves the document meanwhile waits, then finds it changed.
// A file system that keeps no locks is written without (*locked false): the
// write then checks the file again right before its first change.
WriteFailure lockDocument(int file, bool* locked)
{
    for (int tries = 1;; ++tries) {
        *locked = Sys::flock(file, LOCK_EX | LOCK_NB) == 0;
        if (*locked || errno != EWOULDBLOCK)
            return {};
        if (tries >= lockTries())
            return WriteFailure::of(WriteError::Busy);
        std::this_thread::sleep_for(kLockPause);
    }
}

// The file the destination found: opened (to read its attributes where the
// user may read it) and locked. Its status is the one taken when it was found:
// OpenFound opens that very file. Whether the name still holds it is checked
// right before the first change (BeforeChange).
WriteFailure holdOriginal(const FileDestination& destination, FileAttributes* original, Descriptor* held, bool* locked)
{
    original->status = destination.status;
    WriteFailure opened;
    *held = OpenFound(destination, O_RDONLY | O_NOCTTY | O_NONBLOCK, &opened);
    // A file this user may write but not read: its status is all there is to take.
    const bool unreadable = opened.reason == WriteError::System && opened.error == EACCES;
    if (unreadable)
        *held = OpenFound(destination, O_WRONLY | O_NOCTTY | O_NONBLOCK, &(opened = {}));
    if (!held->valid())
        return opened;
    if (const WriteFailure failure = lockDocument(held->get(), locked); failure.failed())
        return failure;
    return unreadable ? WriteFailure() : ReadAttributes(held->get(), original);
}

// The file found may be replaced: the user may write it, and as root, whose
// rights override the permissions, it does not grant writing to nobody (such a
// file was made read-only on purpose).
WriteFailure mayReplace(const FileDestination& destination)
{
    if (::geteuid() == 0)
        return destination.status.st_mode & 0222 ? WriteFailure() : WriteFailure::of(WriteError::ReadOnly);
    const int error = MayWriteFound(destination);
    if (error != EACCES || destination.status.st_uid == ::geteuid())
        return error == 0 ? WriteFailure() : WriteFailure::system(error);
    // Another user's file: whose it is, and whether the group it was shared
    // with (one of this user's) was not let write it.
    WriteFailure failure = WriteFailure::of(WriteError::NotLetWrite);
    failure.error = error;
    failure.owner = destination.status.st_uid;
    failure.group = destination.status.st_gid;
    failure.inGroup = IsInGroup(destination.status.st_gid);
    return failure;
}

// A rename keeps what the file was only for a regular file with one name, found
// at the name itself.
bool renameMayKeepIt(const FileDestination& destination)
{
    return !destination.exists() || (!destination.throughLink && destination.status.st_nlink == 1);
}

bool isFile(const FileDestination& destination, FileIdentity file)
{
    return destination.exists() && file.known() && FileIdentity::of(destination.status) == file;
}

// A file found with other numbers than the window's may be its file all the
// same, where its content can tell: not through a link (CompareFound).
bool mayBeRenumbered(const Replacing& replacing, const FileDestination& destination)
{
    return destination.exists() && replacing.file.known() && replacing.content.recorded() && !destination.throughLink;
}

// Whether what stands at the name is what the write may take the place of; the
// reason where it is not.
WriteFailure agreedTo(const Replacing& replacing, const FileDestination& destination)
{
    bool agreed = false;
    switch (replacing.kind) {
    case Replacing::Kind::Confirmed:
        agreed = true;
        break;
    case Replacing::Kind::NotAsked:
        agreed = !destination.exists() && !destination.throughLink;
        break;
    case Replacing::Kind::FileSeen:
        agreed = destination.exists() ? isFile(destination, replacing.file)
                                      : !destination.throughLink || !replacing.file.known();
        break;
    case Replacing::Kind::Document:
        // Other numbers leave it to the content, read once the file is held (knownFileHolds).
        agreed = isFile(destination, replacing.file) || mayBeRenumbered(replacing, destination);
        return agreed ? WriteFailure() : WriteFailure::of(WriteError::ChangedOnDisk);
    case Replacing::Kind::OwnFile:
        agreed = !destination.throughLink
            && (isFile(destination, replacing.file) || mayBeRenumbered(replacing, destination));
        break;
    }
    return agreed ? WriteFailure() : WriteFailure::of(WriteError::NameTaken);
}

// The file a window read or wrote, found at the name by the write, held open
// at held: a document whose file holds other content than the window last read
// or wrote was saved by someone else, asked while the lock is held so that no
// save in between goes unseen; a file with other numbers is the window's only
// where it holds that content (CompareFound).
WriteFailure knownFileHolds(const Replacing& replacing, const FileDestination& destination, int held)
{
    const bool document = replacing.kind == Replacing::Kind::Document;
    // The window's own file by its numbers is not read: it is rewritten at every edit.
    if (!document && (replacing.kind != Replacing::Kind::OwnFile || isFile(destination, replacing.file)))
        return {};
    const FileFound found
        = CompareFound(destination.status, held, replacing.file, replacing.content, destination.throughLink);
    if (document)
        return found == FileFound::Same ? WriteFailure() : WriteFailure::of(WriteError::ChangedOnDisk);
    return found == FileFound::Same ? WriteFailure() : WriteFailure::of(WriteError::NameTaken);
}

// Whether the new file may only take a free name: nothing stood there when the
// user chose it, or the file agreed to has gone.
bool onlyWhereFree(const Replacing& replacing, const FileDestination& destination)
{
    return replacing.kind == Replacing::Kind::NotAsked
        || (replacing.kind == Replacing::Kind::FileSeen && !destination.exists());
}

// What is written: the data, or a file made and written already (a print
// job's) whose content goes in place where no rename can put it there.
struct Content {
    const QByteArray* data = nullptr;
    TemporaryFile* made = nullptr;
    bool madeInFolder = false;
};

// How the file at the name may be replaced, and what the write hands back.
struct Write {
    Flush flush = Flush::Now;
    BeforeChange check;
    FileIdentity* written = nullptr; // the file now at the name
    // In: the file the caller holds locked at the name, whose lock is the
    // write's. Out (where given): the file written, open and still locked.
    std::shared_ptr<const Descriptor>* held = nullptr;
    // A file the caller holds is its own copy of a document (an autosave file):
    // readable by this user only, whatever the document lets others read.
    bool privateCopy() const { return held != nullptr; }
};

// The whole content of a finished job.
WriteFailure contentOf(int fd, QByteArray* content)
{
    struct stat status {
    };
    if (Sys::fstat(fd, &status) != 0)
        return WriteFailure::system(errno);
    content->resize(qsizetype(status.st_size));
    for (qsizetype at = 0; at < content->size();) {
        const ssize_t got = Sys::pread(fd, content->data() + at, std::size_t(content->size() - at), at);
        if (got <= 0)
            return WriteFailure::system(got == 0 ? EIO : errno);
        at += got;
    }
    return {};
}

// The write by rename: the new file takes over what the old one was, gets the
// data (unless made complete already) and is put in place. CannotKeep where
// the new file could not be what the old one was.
RenameOutcome replaceByRename(const FileDestination& destination, const FileAttributes* original,
    const Content& content, const QString& path, const Placing& placing, const Write& how, WriteFailure* failure)
{
    TemporaryFile made;
    TemporaryFile* file = content.made;
    RenameOutcome outcome = RenameOutcome::Done;
    if (!file) {
        file = &made;
        outcome = MakeReplacement(destination, file, failure, how.privateCopy());
        if (outcome != RenameOutcome::Done)
            return outcome;
        reachStep(WriteStep::Created, *file);
    }
    outcome = TakeOver(file, original, failure);
    // One that an earlier version made readable by others becomes private again.
    if (outcome == RenameOutcome::Done && original && how.privateCopy() && (original->status.st_mode & 077) != 0
        && SetMode(file->fd.get(), original->status.st_mode & 0700) != 0) {
        *failure = WriteFailure::system(errno);
        outcome = RenameOutcome::Failed;
    }
    if (outcome == RenameOutcome::Done && content.data) {
        if (const int error = Sys::writeAll(file->fd.get(), content.data->constData(), content.data->size(), 0)) {
            *failure = WriteFailure::system(error);
            outcome = RenameOutcome::Failed;
        }
    }
    if (outcome == RenameOutcome::Done) {
        if (content.data)
            reachStep(WriteStep::Written, *file);
        outcome = PutInPlace(destination, file, path, placing, failure, how.written, how.held);
    }
    RemoveTemporary(&made);
    return outcome;
}

// The one choice of how a file is put in another's place: by rename where that
// keeps what the file was and the new file could be made beside it, else in
// place; a link that leads nowhere is written through.
WriteFailure putContent(const FileDestination& destination, const FileAttributes* original, const Content& content,
    const QString& path, const Replacing& replacing, const Write& how)
{
    if (renameMayKeepIt(destination) && !destination.dangling() && (!content.made || content.madeInFolder)) {
        WriteFailure failure;
        const KnownContent written
            = content.data ? KnownContent::ofBytes(*content.data) : KnownContent::ofFile(content.made->fd.get());
        const Placing placing { onlyWhereFree(replacing, destination), how.flush, how.check, written };
        const RenameOutcome outcome = replaceByRename(destination, original, content, path, placing, how, &failure);
        if (outcome != RenameOutcome::CannotKeep)
            return failure;
    }
    QByteArray job;
    if (!content.data) {
        if (const WriteFailure failure = contentOf(content.made->fd.get(), &job); failure.failed())
            return failure;
    }
    const QByteArray& data = content.data ? *content.data : job;
    return destination.dangling() ? WriteThroughDanglingLink(destination, data, how.written)
                                  : WriteInPlace(destination, data, how.check, how.written, replacing.backupOnlyMine);
}

// The caller's own file, held locked, where it is the file at the name: its
// lock is the write's, and its attributes are read through it.
bool holdsFound(const FileDestination& destination, const Write& how)
{
    return how.held && *how.held && (*how.held)->valid()
        && IdentityOf((*how.held)->get()) == FileIdentity::of(destination.status);
}

// The whole write to what the name leads to, found once: checked against what
// may be replaced, locked, and written.
WriteFailure write(const FileDestination& destination, const Content& content, const QString& path,
    const Replacing& replacing, Write how)
{
    if (const WriteFailure agreed = agreedTo(replacing, destination); agreed.failed())
        return agreed;
    if (destination.exists()) {
        if (const WriteFailure failure = mayReplace(destination); failure.failed())
            return failure;
    }
    FileAttributes original;
    Descriptor opened;
    const std::shared_ptr<const Descriptor> given = how.held ? *how.held : nullptr;
    const bool own = destination.exists() && holdsFound(destination, how);
    if (destination.exists()) {
        how.check.file = FileIdentity::of(destination.status);
        const bool document = replacing.kind == Replacing::Kind::Document;
        how.check.changed = document ? WriteError::ChangedOnDisk : WriteError::NameTaken;
        // The window's content of its document or of its own file; none for any other.
        how.check.content = replacing.content;
        WriteFailure failure;
        if (own) {
            original.status = destination.status;
            how.check.held = given->get();
            failure = ReadAttributes(given->get(), &original);
        } else {
            failure = holdOriginal(destination, &original, &opened, &how.check.locked);
            how.check.held = opened.get();
        }
        if (!failure.failed())
            failure = knownFileHolds(replacing, destination, how.check.held);
        if (failure.failed())
            return failure;
    }
    const WriteFailure result
        = putContent(destination, destination.exists() ? &original : nullptr, content, path, replacing, how);
    // Written in place, the file at the name is still the one held.
    if (!result.failed() && how.held && *how.held == given)
        *how.held = own ? given : std::make_shared<const Descriptor>(std::move(opened));
    return result;
}

} // namespace

bool WriteFileSafely(const QString& path, const QByteArray& data, WriteFailure* failure, Flush flush,
    const Replacing& replacing, FileIdentity* written, std::shared_ptr<const Descriptor>* held,
    const RefuseDestination& refuse)
{
    FileDestination destination;
    FileIdentity now;
    const QString absolute = AbsoluteName(path);
    WriteFailure result = FindDestination(absolute, &destination);
    // The caller's rule comes first, also where what was found cannot be written.
    if (refuse && refuse(destination))
        result = WriteFailure::of(WriteError::Refused);
    else if (!result.failed())
        result = write(destination, Content { &data, nullptr, false }, absolute, replacing, { flush, {}, &now, held });
    // A save deletes what saves into its folder that a crash cut short left there,
    // once a run: the rewrite at every edit does not look.
    if (!result.failed() && flush == Flush::Now)
        RemoveLeftOverTemporaryFilesIn(destination.folder.get(), folderOf(absolute));
    if (failure)
        *failure = result;
    // Unconfirmed, the new file stands at the name all the same.
    if (written && (!result.failed() || result.reason == WriteError::NotConfirmed))
        *written = now;
    return !result.failed();
}

bool RemoveOwnFile(const QString& path, FileIdentity file, const FileFingerprint& content)
{
    FileDestination destination;
    if (FindDestination(path, &destination).failed() || destination.throughLink || !destination.exists())
        return false;
    if (FileIdentity::of(destination.status) != file) {
        WriteFailure failure;
        const Descriptor found
            = content.recorded() ? OpenFound(destination, O_RDONLY | O_NOCTTY | O_NONBLOCK, &failure) : Descriptor();
        if (CompareFound(destination.status, found.get(), file, content) != FileFound::Same)
            return false;
    }
    if (Sys::unlinkat(destination.folder.get(), destination.name.constData()) != 0)
        return false;
    ForgetBackgroundFlushFailureOf(AbsoluteName(path));
    return true;
}

void FinishBackgroundFileWork()
{
    WaitForBackgroundFlush();
}

WriteFailure BackgroundFlushFailure(const QString& path)
{
    return BackgroundFlushFailureOf(AbsoluteName(path));
}

void SetLockTriesForTests(int tries)
{
    lockTries() = tries > 0 ? tries : kLockTries;
}

void SetWriteStepHookForTests(std::function<void(WriteStep, const QString&)> hook)
{
    writeStepHook() = std::move(hook);
}

// The file made for the job, in the target's folder (held from the start), or
// where that folder takes no new file, in the user's cache folder (then written
// in place).
struct SafeFileReplacement::Held {
    Descriptor folder;
    QByteArray name;
    TemporaryFile file;
    bool inTheFolder = true;
    bool throughLink = false; // the name was a link: what it leads to is written in place
};

namespace
{

// A folder that takes no new file: the job goes to the cache folder, to be written in place.
WriteFailure makeInCache(const QByteArray& name, TemporaryFile* file)
{
    int error = 0;
    const Descriptor folder = OpenCacheFolder(&error);
    return folder.valid() ? CreateTemporary(folder.get(), name, 0600, file) : WriteFailure::system(error);
}

} // namespace

SafeFileReplacement::SafeFileReplacement(const QString& path)
    : m_path(AbsoluteName(path))
{
    FileDestination destination;
    if ((m_madeFailure = FindDestination(m_path, &destination)).failed())
        return;
    auto held = std::make_unique<Held>();
    const RenameOutcome outcome = MakeReplacement(destination, &held->file, &m_madeFailure);
    held->inTheFolder = outcome == RenameOutcome::Done;
    if (outcome == RenameOutcome::CannotKeep)
        m_madeFailure = makeInCache(destination.name, &held->file);
    if (outcome == RenameOutcome::Failed || m_madeFailure.failed())
        return;
    held->folder = std::move(destination.folder);
    held->name = destination.name;
    held->throughLink = destination.throughLink;
    reachStep(WriteStep::Created, held->file);
    m_held = std::move(held);
}

SafeFileReplacement::~SafeFileReplacement()
{
    if (m_held)
        RemoveTemporary(&m_held->file);
}

QString SafeFileReplacement::outputName() const
{
    return m_held ? m_held->file.openName() : QString();
}

bool SafeFileReplacement::commit(const Replacing& replacing, WriteFailure* failure)
{
    WriteFailure result = m_held ? WriteFailure() : WriteFailure::system(EBADF);
    FileDestination destination;
    if (!result.failed()) {
        result = FindDestinationIn(
            Descriptor(::fcntl(m_held->folder.get(), F_DUPFD_CLOEXEC, 0)), m_held->name, &destination);
        destination.throughLink = destination.throughLink || m_held->throughLink;
    }
    FileIdentity written;
    if (!result.failed()) {
        result = write(destination, Content { nullptr, &m_held->file, m_held->inTheFolder }, m_path, replacing,
            { Flush::Now, {}, &written, nullptr });
    }
    if (!result.failed())
        RemoveLeftOverTemporaryFilesIn(destination.folder.get(), folderOf(m_path));
    if (failure)
        *failure = result;
    // Written or failed, the job's own file (named where the file system has no
    // files without names) goes with it; one waiting for the replace question stays.
    if (m_held && result.reason != WriteError::NameTaken) {
        RemoveTemporary(&m_held->file);
        m_held.reset();
    }
    return !result.failed();
}
