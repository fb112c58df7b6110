#include "platform/SafeFile.h"

#include "platform/BackgroundFlush.h"
#include "platform/FileAttributes.h"
#include "platform/FileDestination.h"
#include "platform/ReplaceByRename.h"
#include "platform/TemporaryFiles.h"
#include "platform/WriteInPlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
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

// The file the destination found, opened to read its attributes. Its status is
// the one taken when it was found: OpenFound opens that very file.
WriteFailure readOriginal(const FileDestination& destination, FileAttributes* original)
{
    original->status = destination.status;
    WriteFailure opened;
    const Descriptor file = OpenFound(destination, O_RDONLY | O_NOCTTY | O_NONBLOCK, &opened);
    if (!file.valid()) {
        // A file this user may write but not read: its status is all there is to take.
        const bool unreadable = opened.reason == WriteError::System && opened.error == EACCES;
        return unreadable ? WriteFailure() : opened;
    }
    return ReadAttributes(file.get(), original);
}

// The file found may be replaced: the user may write it, and as root, whose
// rights override the permissions, it does not grant writing to nobody (such a
// file was made read-only on purpose).
WriteFailure mayReplace(const FileDestination& destination)
{
    if (::geteuid() == 0)
        return destination.status.st_mode & 0222 ? WriteFailure() : WriteFailure::of(WriteError::ReadOnly);
    const int error = MayWriteFound(destination);
    return error == 0 ? WriteFailure() : WriteFailure::system(error);
}

// A rename keeps what the file was only for a regular file with one name, found
// at the name itself.
bool renameMayKeepIt(const FileDestination& destination)
{
    return !destination.exists() || (!destination.throughLink && destination.status.st_nlink == 1);
}

// Whether the file found at the name is one the write may take the place of.
bool agreedTo(const Replacing& replacing, const FileDestination& destination)
{
    switch (replacing.kind) {
    case Replacing::Kind::Confirmed:
        return true;
    case Replacing::Kind::NotAsked:
        return !destination.exists() && !destination.throughLink;
    case Replacing::Kind::FileSeen:
        if (!destination.exists())
            return !destination.throughLink || replacing.inode == 0;
        return replacing.inode != 0 && destination.status.st_dev == replacing.device
            && destination.status.st_ino == replacing.inode;
    }
    return false;
}

// Whether the new file may only take a free name: nothing stood there when the
// user chose it, or the file agreed to has gone.
bool onlyWhereFree(const Replacing& replacing, const FileDestination& destination)
{
    return replacing.kind == Replacing::Kind::NotAsked
        || (replacing.kind == Replacing::Kind::FileSeen && !destination.exists());
}

// What every write checks before it writes, of what stands at the name: whether
// it may be replaced.
WriteFailure checkWritable(const Replacing& replacing, const FileDestination& destination)
{
    if (!agreedTo(replacing, destination))
        return WriteFailure::of(WriteError::NameTaken);
    return destination.exists() ? mayReplace(destination) : WriteFailure();
}

// The write by rename; CannotKeep where the new file could not be what the old one was.
RenameOutcome replaceByRename(const FileDestination& destination, const FileAttributes* original, const QString& path,
    const QByteArray& data, Flush flush, const Replacing& replacing, WriteFailure* failure)
{
    TemporaryFile file;
    RenameOutcome outcome = MakeReplacement(destination, &file, failure);
    if (outcome != RenameOutcome::Done)
        return outcome;
    reachStep(WriteStep::Created, file);
    outcome = TakeOver(&file, original, failure);
    if (outcome == RenameOutcome::Done) {
        if (const int error = Sys::writeAll(file.fd.get(), data.constData(), data.size(), 0)) {
            *failure = WriteFailure::system(error);
            outcome = RenameOutcome::Failed;
        }
    }
    if (outcome == RenameOutcome::Done) {
        reachStep(WriteStep::Written, file);
        outcome = PutInPlace(destination, &file, path, onlyWhereFree(replacing, destination), flush, failure);
    }
    RemoveTemporary(&file);
    return outcome;
}

WriteFailure write(const QString& path, const QByteArray& data, Flush flush, const Replacing& replacing)
{
    FileDestination destination;
    WriteFailure checked = FindDestination(path, &destination);
    if (!checked.failed())
        checked = checkWritable(replacing, destination);
    if (checked.failed())
        return checked;
    if (destination.dangling())
        return WriteThroughDanglingLink(destination, data);
    FileAttributes original;
    if (destination.exists()) {
        if (const WriteFailure failure = readOriginal(destination, &original); failure.failed())
            return failure;
    }
    if (renameMayKeepIt(destination)) {
        WriteFailure failure;
        const RenameOutcome outcome = replaceByRename(
            destination, destination.exists() ? &original : nullptr, path, data, flush, replacing, &failure);
        if (outcome != RenameOutcome::CannotKeep)
            return failure;
    }
    return WriteInPlace(destination, data);
}

} // namespace

bool WriteFileSafely(
    const QString& path, const QByteArray& data, WriteFailure* failure, Flush flush, const Replacing& replacing)
{
    const QFileInfo target(path);
    const WriteFailure result = write(target.absoluteFilePath(), data, flush, replacing);
    // A save deletes what saves into its folder that a crash cut short left there,
    // once a run: the rewrite at every edit does not look.
    if (!result.failed() && flush == Flush::Now)
        RemoveLeftOverTemporaryFilesOnce(target.absolutePath());
    if (failure)
        *failure = result;
    return !result.failed();
}

void FinishBackgroundFileWork()
{
    WaitForBackgroundFlush();
}

WriteFailure BackgroundFlushFailure(const QString& path)
{
    return BackgroundFlushFailureOf(QFileInfo(path).absoluteFilePath());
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
};

namespace
{

// A folder that takes no new file: the job goes to the cache folder, to be written in place.
WriteFailure makeInCache(const QByteArray& name, TemporaryFile* file)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return WriteFailure::system(EACCES);
    const Descriptor folder(Sys::openat(AT_FDCWD, QFile::encodeName(cache).constData(), O_PATH | O_DIRECTORY));
    return folder.valid() ? CreateTemporary(folder.get(), name, 0600, file) : WriteFailure::system(errno);
}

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

// A finished job that no rename can put in place: its content written in place.
WriteFailure writeInPlaceFrom(const FileDestination& destination, int fd)
{
    QByteArray content;
    if (const WriteFailure failure = contentOf(fd, &content); failure.failed())
        return failure;
    return destination.dangling() ? WriteThroughDanglingLink(destination, content) : WriteInPlace(destination, content);
}

} // namespace

SafeFileReplacement::SafeFileReplacement(const QString& path)
    : m_path(QFileInfo(path).absoluteFilePath())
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
    }
    if (!result.failed())
        result = checkWritable(replacing, destination);
    FileAttributes original;
    if (!result.failed() && destination.exists())
        result = readOriginal(destination, &original);
    if (!result.failed()) {
        RenameOutcome outcome = RenameOutcome::CannotKeep;
        if (m_held->inTheFolder && renameMayKeepIt(destination) && !destination.dangling()) {
            outcome = TakeOver(&m_held->file, destination.exists() ? &original : nullptr, &result);
            if (outcome == RenameOutcome::Done)
                outcome = PutInPlace(
                    destination, &m_held->file, m_path, onlyWhereFree(replacing, destination), Flush::Now, &result);
        }
        if (outcome == RenameOutcome::CannotKeep)
            result = writeInPlaceFrom(destination, m_held->file.fd.get());
    }
    if (!result.failed())
        RemoveLeftOverTemporaryFilesOnce(QFileInfo(m_path).absolutePath());
    if (failure)
        *failure = result;
    // Written in place or failed, the job's own file (named where the file
    // system has no files without names) goes with it.
    if (m_held && result.reason != WriteError::NameTaken) {
        RemoveTemporary(&m_held->file);
        m_held.reset();
    }
    return !result.failed();
}
