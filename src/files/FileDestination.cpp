#include "files/FileDestination.h"

#include "platform/FileNames.h"

#include <QFile>
#include <QList>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace
{

// As the system: a path that leads through more links than this is a loop.
constexpr int kMostLinks = 40;

// The system's protection of links: in a sticky folder that others may write, a
// link is followed only when this user or the folder's owner owns it.
bool mayFollow(const struct stat& folder, const struct stat& link)
{
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The text of the link `name` in folder, where the rule lets it be followed. Its
// owner and text are read from the link held open, so that another link swapped
// in meanwhile is not the one followed.
WriteFailure followableText(int folder, const QByteArray& name, int* linksLeft, QByteArray* text)
{
    if (--*linksLeft < 0)
        return WriteFailure::system(ELOOP);
    const Descriptor link(Sys::openat(folder, name.constData(), O_PATH | O_NOFOLLOW));
    struct stat linkStatus {
    };
    struct stat folderStatus {
    };
    if (!link.valid() || Sys::fstat(link.get(), &linkStatus) != 0 || Sys::fstat(folder, &folderStatus) != 0)
        return WriteFailure::system(errno);
    if (!S_ISLNK(linkStatus.st_mode))
        return WriteFailure::of(WriteError::NameChanged); // swapped between two looks
    if (!mayFollow(folderStatus, linkStatus))
        return WriteFailure::system(EACCES);
    text->resize(PATH_MAX);
    const ssize_t size = Sys::readlinkat(link.get(), "", text->data(), std::size_t(text->size()));
    if (size <= 0)
        return WriteFailure::system(size < 0 ? errno : ENOENT);
    text->truncate(size);
    return {};
}

WriteFailure openRoot(Descriptor* folder)
{
    *folder = Descriptor(Sys::openat(AT_FDCWD, "/", O_PATH | O_DIRECTORY));
    return folder->valid() ? WriteFailure() : WriteFailure::system(errno);
}

// The folder at path (absolute, or from `from`), opened one name at a time, each
// link followed by the rule above: where the system's own protection is off,
// a link anywhere on the way is judged as one at the end. The root is opened
// only where it is needed (it holds a link, or it is the folder): a folder in
// it is opened by its absolute name.
WriteFailure openFolder(int from, const QByteArray& path, int* linksLeft, Descriptor* folder)
{
    const bool absolute = path.startsWith('/');
    // Where no link stands on the way there is nothing to judge: the system
    // opens the folder in one call. A link, or any failure, takes the walk,
    // which judges each link and says why a name cannot be reached.
    *folder = Descriptor(Sys::openWithoutLinks(absolute ? AT_FDCWD : from, path.constData(), O_PATH | O_DIRECTORY));
    if (folder->valid())
        return {};
    *folder = absolute ? Descriptor() : Descriptor(Sys::openat(from, ".", O_PATH | O_DIRECTORY));
    if (!absolute && !folder->valid())
        return WriteFailure::system(errno);
    QList<QByteArray> names = path.split('/');
    while (!names.isEmpty()) {
        const QByteArray name = names.takeFirst();
        if (name.isEmpty() || name == ".")
            continue;
        // A folder is opened at the first look; only what is none is looked at again.
        const bool atRoot = !folder->valid();
        Descriptor next(Sys::openat(atRoot ? AT_FDCWD : folder->get(),
            atRoot ? ('/' + name).constData() : name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW));
        if (next.valid()) {
            *folder = std::move(next);
            continue;
        }
        const int error = errno;
        if (error != ENOTDIR)
            return WriteFailure::system(error);
        if (atRoot) {
            if (const WriteFailure failure = openRoot(folder); failure.failed())
                return failure;
        }
        struct stat entry {
        };
        if (Sys::fstatat(folder->get(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return WriteFailure::system(errno);
        if (!S_ISLNK(entry.st_mode))
            return WriteFailure::system(ENOTDIR);
        QByteArray text;
        if (const WriteFailure failure = followableText(folder->get(), name, linksLeft, &text); failure.failed())
            return failure;
        if (text.startsWith('/'))
            *folder = Descriptor(); // from the root again
        names = text.split('/') + names;
    }
    return folder->valid() ? WriteFailure() : openRoot(folder);
}

WriteFailure findIn(Descriptor folder, const QByteArray& name, int linksLeft, FileDestination* destination)
{
    destination->folder = std::move(folder);
    destination->name = name;
    destination->status = {};
    if (name == "." || name == "..")
        return WriteFailure::of(WriteError::NotRegular);
    // What stands at the name, opened without following a link (as a path only,
    // so that a device or a pipe does nothing) and looked at once.
    Descriptor found(Sys::openat(destination->folder.get(), name.constData(), O_PATH | O_NOFOLLOW));
    if (!found.valid())
        return errno == ENOENT ? WriteFailure() : WriteFailure::system(errno);
    if (Sys::fstat(found.get(), &destination->status) != 0)
        return WriteFailure::system(errno);
    if (S_ISLNK(destination->status.st_mode)) {
        if (!destination->throughLink) {
            destination->linkFolder = IdentityOf(destination->folder.get());
            destination->linkName = name;
        }
        // What the link leads to, by the same rule, becomes the destination.
        destination->throughLink = true;
        QByteArray text;
        if (const WriteFailure failure = followableText(destination->folder.get(), name, &linksLeft, &text);
            failure.failed())
            return failure;
        const qsizetype slash = text.lastIndexOf('/');
        Descriptor target;
        if (const WriteFailure failure
            = openFolder(destination->folder.get(), slash < 0 ? "." : text.left(slash + 1), &linksLeft, &target);
            failure.failed())
            return failure;
        return findIn(std::move(target), text.mid(slash + 1), linksLeft, destination);
    }
    destination->file = std::move(found);
    if (!S_ISREG(destination->status.st_mode))
        return WriteFailure::of(WriteError::NotRegular);
    return {};
}

} // namespace

WriteFailure FindDestination(const QString& path, FileDestination* destination)
{
    const QByteArray absolute = QFile::encodeName(AbsoluteName(path));
    const qsizetype slash = absolute.lastIndexOf('/');
    const QByteArray name = absolute.mid(slash + 1);
    if (name.isEmpty())
        return WriteFailure::system(EISDIR);
    int linksLeft = kMostLinks;
    Descriptor folder;
    if (const WriteFailure failure = openFolder(AT_FDCWD, absolute.left(slash + 1), &linksLeft, &folder);
        failure.failed())
        return failure;
    return findIn(std::move(folder), name, linksLeft, destination);
}

WriteFailure FindDestinationIn(Descriptor folder, const QByteArray& name, FileDestination* destination)
{
    return findIn(std::move(folder), name, kMostLinks, destination);
}

namespace
{

// Whether the system names open files under /proc (it may not be mounted in a
// container or chroot).
bool systemNamesDescriptors()
{
    return ::access("/proc/self/fd", F_OK) == 0;
}

} // namespace

Descriptor OpenFound(const FileDestination& destination, int flags, WriteFailure* failure)
{
    const QByteArray held = QFile::encodeName(Sys::nameOf(destination.file.get()));
    Descriptor file(Sys::openat(AT_FDCWD, held.constData(), flags));
    // The system's name for the descriptor leads to the very file found: only
    // one opened by its name again may be another, told by its numbers.
    const bool byName = !file.valid() && errno == ENOENT && !systemNamesDescriptors();
    if (byName)
        file = Descriptor(Sys::openat(destination.folder.get(), destination.name.constData(), flags | O_NOFOLLOW));
    struct stat opened {
    };
    if (!file.valid() || (byName && Sys::fstat(file.get(), &opened) != 0))
        *failure = WriteFailure::system(errno);
    else if (byName && FileIdentity::of(opened) != FileIdentity::of(destination.status))
        *failure = WriteFailure::of(WriteError::NameChanged);
    return failure->failed() ? Descriptor() : std::move(file);
}

int MayWriteFound(const FileDestination& destination)
{
    const QByteArray held = QFile::encodeName(Sys::nameOf(destination.file.get()));
    if (::faccessat(AT_FDCWD, held.constData(), W_OK, AT_EACCESS) == 0)
        return 0;
    if (errno != ENOENT || systemNamesDescriptors())
        return errno;
    return ::faccessat(destination.folder.get(), destination.name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW)
            == 0
        ? 0
        : errno;
}

Replacing FileSeenIn(const FileDestination& destination, const WriteFailure& found)
{
    const bool taken = destination.exists() || destination.throughLink || found.reason == WriteError::NotRegular
        || found.reason == WriteError::NameChanged;
    if (!taken)
        return Replacing::NotAsked;
    if (found.failed() || !destination.exists())
        return Replacing::FileSeen({});
    return Replacing::FileSeen(FileIdentity::of(destination.status));
}

Replacing FileSeenAt(const QString& path)
{
    if (path.isEmpty()) // no name at all (a print to a printer), not the current folder
        return Replacing::NotAsked;
    FileDestination destination;
    const WriteFailure found = FindDestination(path, &destination);
    return FileSeenIn(destination, found);
}

QString PathOf(const FileDestination& destination)
{
    const QString folder = destination.folder.valid() ? Sys::pathOf(destination.folder.get()) : QString();
    if (folder.isEmpty())
        return folder;
    return (folder.endsWith('/') ? folder : folder + '/') + QFile::decodeName(destination.name);
}

QString FolderOfName(const QString& path)
{
    const QByteArray absolute = QFile::encodeName(AbsoluteName(path));
    int linksLeft = kMostLinks;
    Descriptor folder;
    if (absolute.isEmpty()
        || openFolder(AT_FDCWD, absolute.left(absolute.lastIndexOf('/') + 1), &linksLeft, &folder).failed())
        return QString();
    return Sys::pathOf(folder.get());
}

bool NameIsTaken(const QString& path)
{
    return FileSeenAt(path).kind != Replacing::Kind::NotAsked;
}
