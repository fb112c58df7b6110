/*
 * Finds the file a write to a name would reach and holds its folder and the file open, so that
 * later steps act on what was examined. FindDestination opens the folder and FindDestinationIn
 * looks the name up there, handing a link to followLink. Success with no valid file means that
 * nothing exists yet, or that a link dangles, in which case danglingTarget is set. FileWrittenFor
 * turns the outcome back into a path.
 */
#include "platform/FileDestination.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace
{

// The system's protection of links: in a sticky folder that others may write, a
// link is followed only when this user or the folder's owner owns it.
bool mayFollow(const struct stat& folder, const struct stat& link)
{
    // In a folder of mode 1777 owned by root, a link is followed only if this user or root owns
    // it; without both bits any link passes.
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The empty name makes readlinkat read the link that the descriptor itself holds. An empty result
// means failure.
QByteArray linkText(int link)
{
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t size = Sys::readlinkat(link, "", text.data(), std::size_t(text.size()));
    if (size < 0)
        return {};
    // The system writes no terminating zero, so the returned count alone tells where the text
    // ends.
    text.truncate(size);
    return text;
}

// Follows the link at destination's name: its owner and text are read from the
// link held open, so that another link swapped in meanwhile is not the one followed.
WriteFailure followLink(FileDestination* destination)
{
    destination->throughLink = true;
    // O_PATH with O_NOFOLLOW opens the link itself rather than its target, so owner and text come
    // from one object.
    const Descriptor link(Sys::openat(destination->folder.get(), destination->name.constData(), O_PATH | O_NOFOLLOW));
    struct stat linkStatus {
    };
    struct stat folderStatus {
    };
    if (!link.valid() || Sys::fstat(link.get(), &linkStatus) != 0
        || Sys::fstat(destination->folder.get(), &folderStatus) != 0)
        return WriteFailure::system(errno);
    if (!S_ISLNK(linkStatus.st_mode))
        return WriteFailure::system(EAGAIN); // swapped between two looks: tried again by nobody, so refused
    if (!mayFollow(folderStatus, linkStatus))
        return WriteFailure::system(EACCES);
    const QByteArray text = linkText(link.get());
    if (text.isEmpty())
        return WriteFailure::system(errno ? errno : ENOENT);
    // Opened relative to the held folder, as the system resolves a relative link. O_PATH gives a
    // handle for inspection without opening the content, so a pipe or device is not disturbed
    // before its type is known.
    destination->file = Descriptor(Sys::openat(destination->folder.get(), text.constData(), O_PATH));
    if (!destination->file.valid() && errno == ENOENT)
        destination->danglingTarget = text;
    else if (!destination->file.valid())
        return WriteFailure::system(errno);
    return {};
}

} // namespace

WriteFailure FindDestination(const QString& path, FileDestination* destination)
{
    const QFileInfo info(path);
    // A path that ends in a slash names a folder and leaves no file name to write.
    if (info.fileName().isEmpty())
        return WriteFailure::system(EISDIR);
    Descriptor folder(Sys::openat(AT_FDCWD, QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY));
    if (!folder.valid())
        return WriteFailure::system(errno);
    return FindDestinationIn(std::move(folder), QFile::encodeName(info.fileName()), destination);
}

WriteFailure FindDestinationIn(Descriptor folder, const QByteArray& name, FileDestination* destination)
{
    destination->folder = std::move(folder);
    destination->name = name;
    struct stat entry {
    };
    // A name that does not exist is a valid destination for a new file, so ENOENT is success with
    // file left invalid.
    if (Sys::fstatat(destination->folder.get(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? WriteFailure() : WriteFailure::system(errno);
    if (S_ISLNK(entry.st_mode)) {
        if (const WriteFailure failure = followLink(destination); failure.failed())
            return failure;
    } else {
        // If a link has taken the name since the look above, this opens the link itself, and the
        // regular-file check below refuses it.
        destination->file = Descriptor(Sys::openat(destination->folder.get(), name.constData(), O_PATH | O_NOFOLLOW));
        if (!destination->file.valid())
            return WriteFailure::system(errno);
    }
    // The status is taken from the held descriptor, not from the name, so it describes the very
    // file that was found.
    if (destination->file.valid() && Sys::fstat(destination->file.get(), &destination->status) != 0)
        return WriteFailure::system(errno);
    if (destination->file.valid() && !S_ISREG(destination->status.st_mode))
        return WriteFailure::of(WriteError::NotRegular);
    return {};
}

QString FileWrittenFor(const QString& path)
{
    FileDestination destination;
    if (FindDestination(path, &destination).failed() || !destination.throughLink)
        return path;
    if (!destination.danglingTarget.isEmpty()) {
        const QString target = QFile::decodeName(destination.danglingTarget);
        // A relative target counts from the link's folder: "../c" in a link at /a/b/x gives /a/c.
        return QDir::cleanPath(QFileInfo(target).isAbsolute() ? target : QFileInfo(path).absolutePath() + '/' + target);
    }
    // The system's name for what the descriptor holds.
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(destination.file.get())).symLinkTarget();
}
