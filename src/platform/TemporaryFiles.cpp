#include "platform/TemporaryFiles.h"

#include "platform/Clock.h"
#include "platform/FileIdentity.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

const QByteArray kTemporaryMark = QByteArrayLiteral(".elvor-tmp-");

namespace
{

constexpr std::string_view kRandomLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr qsizetype kRandomLength = 6;
// The longest file name the temporary name ever takes: file systems that count
// their limit in letters (vfat, exfat: 255) report it in bytes of the longest
// letters (1530), which a name of 255 letters would exceed all the same.
constexpr long kLongestName = 255;
// As mkstemp: a file system that answers EEXIST to every name is not asked for ever.
constexpr int kNameTries = 100;
// A temporary file untouched for this long belongs to no save in progress, in this
// copy of the program or another one (a lock says so too; this covers a file
// between its making and its lock).
constexpr qint64 kLeftOverAfterSeconds = 10 * 60;

QByteArray randomLetters()
{
    QByteArray letters;
    for (qsizetype i = 0; i < kRandomLength; ++i)
        letters += kRandomLetters[QRandomGenerator::global()->bounded(int(kRandomLetters.size()))];
    return letters;
}

QByteArray prefixFor(int folder, const QByteArray& targetName, const QByteArray& mark)
{
    long nameMax = ::fpathconf(folder, _PC_NAME_MAX);
    if (nameMax <= 0 || nameMax > kLongestName)
        nameMax = kLongestName;
    QByteArray name = targetName;
    const qsizetype room = std::max<qsizetype>(0, qsizetype(nameMax) - 1 - mark.size() - kRandomLength);
    if (name.size() > room) {
        qsizetype cut = room;
        while (cut > 0 && (uchar(name[cut]) & 0xC0) == 0x80) // a continuation byte of UTF-8
            --cut;
        name.truncate(cut);
    }
    return '.' + name + mark;
}

// A temporary name of the program for any target: "." + a name + the mark + six
// random letters.
bool isTemporaryName(QByteArrayView name)
{
    const qsizetype markAt = name.size() - kRandomLength - kTemporaryMark.size();
    return markAt >= 1 && name.front() == '.' && name.sliced(markAt, kTemporaryMark.size()) == kTemporaryMark
        && std::all_of(name.end() - kRandomLength, name.end(),
            [](char c) { return kRandomLetters.find(c) != std::string_view::npos; });
}

// Opens the left-over at name in folder and locks it: invalid where a running
// program holds it, or it is no regular file of ours any more.
Descriptor lockedLeftOver(int folder, const char* name)
{
    Descriptor file(Sys::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat status {
    };
    if (!file.valid() || Sys::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || Sys::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return {};
    const qint64 touched = std::max(status.st_mtim.tv_sec, status.st_ctim.tv_sec);
    if (Clock::now().toSecsSinceEpoch() - touched < kLeftOverAfterSeconds)
        return {};
    return file;
}

// The left-overs in the folder held open at folder, each handed to `found`
// while it is locked. The folder is listed through the descriptor, so a folder
// swapped for a link by its path meanwhile is not the one cleaned.
void forEachLeftOver(int folder, const std::function<void(int folder, const char* name)>& found)
{
    const int listed = Sys::openat(folder, ".", O_RDONLY | O_DIRECTORY);
    if (listed < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(listed), ::closedir);
    if (!listing) {
        ::close(listed);
        return;
    }
    const int at = ::dirfd(listing.get());
    // A folder holds many names and few of ours: only those are looked at on disk.
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const Descriptor held = lockedLeftOver(at, entry->d_name);
        // Still the file looked at, not one swapped in under its name meanwhile.
        if (held.valid() && !NameHolds(at, entry->d_name, IdentityOf(held.get())).failed())
            found(at, entry->d_name);
    }
}

// The folder at path, held open (for the listings by name).
Descriptor folderAt(const QString& path)
{
    return Descriptor(Sys::openat(AT_FDCWD, QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY));
}

} // namespace

int MakeUnderFreshName(int folder, const QByteArray& targetName, const QByteArray& mark,
    const std::function<int(const QByteArray&)>& make, QByteArray* made)
{
    QByteArray prefix = prefixFor(folder, targetName, mark);
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameTries && error == EEXIST; ++attempt) {
        const QByteArray candidate = prefix + randomLetters();
        error = make(candidate);
        if (error == 0)
            *made = candidate;
        // A folder that finds the name too long all the same gets the mark and letters alone.
        if (error == ENAMETOOLONG && prefix != '.' + mark) {
            prefix = '.' + mark;
            error = EEXIST;
        }
    }
    return error;
}

QString TemporaryFile::openName() const
{
    return Sys::nameOf(fd.get());
}

WriteFailure CreateTemporary(int folder, const QByteArray& targetName, mode_t mode, TemporaryFile* file)
{
    file->folder = Descriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!file->folder.valid())
        return WriteFailure::system(errno);
    file->fd = Descriptor(Sys::openUnnamed(folder, mode));
    if (file->fd.valid())
        return {};
    // Refusals of O_TMPFILE itself, rather than of a new file in the folder.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return WriteFailure::system(errno);
    const int error = MakeUnderFreshName(
        folder, targetName, kTemporaryMark,
        [&](const QByteArray& name) {
            file->fd = Descriptor(Sys::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
            if (!file->fd.valid())
                return errno;
            if (Sys::flock(file->fd.get(), LOCK_EX | LOCK_NB) == 0)
                return 0;
            const int lockError = errno;
            ::unlinkat(folder, name.constData(), 0);
            file->fd = {};
            return lockError;
        },
        &file->name);
    return error == 0 ? WriteFailure() : WriteFailure::system(error);
}

int LinkUnnamed(const TemporaryFile& file, int folder, const QByteArray& name)
{
    // Through the system's name for the descriptor; where /proc is not there,
    // the descriptor itself (which needs a right not every user has).
    const QByteArray held = QFile::encodeName(file.openName());
    if (Sys::linkat(AT_FDCWD, held.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    return Sys::linkat(file.fd.get(), "", folder, name.constData(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

WriteFailure NameTemporary(const QByteArray& targetName, TemporaryFile* file)
{
    if (!file->name.isEmpty())
        return {};
    // Locked before it has a name, so that no clean-up ever finds it unlocked.
    if (Sys::flock(file->fd.get(), LOCK_EX | LOCK_NB) != 0)
        return WriteFailure::system(errno);
    const int error = MakeUnderFreshName(
        file->folder.get(), targetName, kTemporaryMark,
        [&](const QByteArray& name) { return LinkUnnamed(*file, file->folder.get(), name); }, &file->name);
    return error == 0 ? WriteFailure() : WriteFailure::system(error);
}

void RemoveTemporary(TemporaryFile* file)
{
    if (!file->name.isEmpty() && file->fd.valid()
        && !NameHolds(file->folder.get(), file->name.constData(), IdentityOf(file->fd.get())).failed())
        Sys::unlinkat(file->folder.get(), file->name.constData());
    file->name.clear();
}

QStringList LeftOverTemporaryFiles(const QString& folder)
{
    QStringList found;
    const Descriptor held = folderAt(folder);
    if (held.valid()) {
        forEachLeftOver(
            held.get(), [&](int, const char* name) { found.append(folder + '/' + QFile::decodeName(name)); });
    }
    found.sort();
    return found;
}

void RemoveLeftOverTemporaryFilesIn(int folder, const QString& name)
{
    static QMutex mutex;
    static QSet<QString> done;
    // By name and identity: a folder made anew under an old name, or one that
    // reuses a deleted folder's inode, is another folder.
    const FileIdentity identity = IdentityOf(folder);
    const QString key = name + QLatin1Char('\0') + QString::number(identity.device) + QLatin1Char(':')
        + QString::number(identity.inode);
    {
        const QMutexLocker lock(&mutex);
        if (!identity.known() || done.contains(key))
            return;
        done.insert(key);
    }
    forEachLeftOver(folder, [](int folderFd, const char* entry) { Sys::unlinkat(folderFd, entry); });
}

void RemoveLeftOverTemporaryFiles(const QString& folder)
{
    const Descriptor held = folderAt(folder);
    if (held.valid())
        RemoveLeftOverTemporaryFilesIn(held.get(), folder);
}
