#include "files/TemporaryFiles.h"

#include "files/BackgroundFlush.h"
#include "files/FileIdentity.h"
#include "files/RunningSave.h"
#include "files/SafeFile.h"
#include "files/WriterRecord.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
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
#include <vector>

const QByteArray kTemporaryMark = QByteArrayLiteral(".elvor-tmp-");

namespace
{

constexpr std::string_view kRandomLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr qsizetype kRandomLength = 6;
// The longest file name the temporary name ever takes: file systems that count
// their limit in letters (vfat, exfat: 255) report it in bytes of the longest
// letters (1530), which a name of 255 letters would exceed all the same.
constexpr long kLongestName = 255;
// The letters of the SHA-256 of a target's whole name that follow the mark
// where the name had to be cut: they tell its names from those of every other
// target whose name begins alike. With the "-" after them, no name of a target
// whose name was not cut ends so.
constexpr qsizetype kNameHashLength = 16;
// The letters of the hash in the shortest name, for a folder that takes no name
// with sixteen: with the backup mark that name is 30 bytes long, as many as minix takes.
constexpr qsizetype kShortNameHashLength = 8;
// As mkstemp: a file system that answers EEXIST to every name is not asked for ever.
constexpr int kNameTries = 100;

QByteArray randomLetters()
{
    QByteArray letters;
    for (qsizetype i = 0; i < kRandomLength; ++i)
        letters += kRandomLetters[QRandomGenerator::global()->bounded(int(kRandomLetters.size()))];
    return letters;
}

// What follows the beginning of a cut target's name: the mark, letters of the
// whole name's hash and "-".
QByteArray hashedEnding(const QByteArray& targetName, const QByteArray& mark, qsizetype letters = kNameHashLength)
{
    return mark + QCryptographicHash::hash(targetName, QCryptographicHash::Sha256).toHex().left(letters) + '-';
}

// name cut to at most room bytes, between letters.
QByteArray cutBetweenLetters(QByteArray name, qsizetype room)
{
    if (name.size() > room) {
        qsizetype cut = std::max<qsizetype>(0, room);
        while (cut > 0 && (uchar(name[cut]) & 0xC0) == 0x80) // a continuation byte of UTF-8
            --cut;
        name.truncate(cut);
    }
    return name;
}

QByteArray prefixFor(int folder, const QByteArray& targetName, const QByteArray& mark)
{
    const long nameMax = ::fpathconf(folder, _PC_NAME_MAX);
    return FreshNamePrefix(nameMax <= 0 || nameMax > kLongestName ? kLongestName : nameMax, targetName, mark);
}

// The shortest prefix: the target's name cut away whole and the fewest letters
// of its hash, for a folder that takes no longer name.
QByteArray shortestPrefix(const QByteArray& targetName, const QByteArray& mark)
{
    return '.' + hashedEnding(targetName, mark, kShortNameHashLength);
}

// The prefix to try after prefix was refused as too long: the first of those
// a fresh name may take that is shorter, or an empty one where none is. A folder
// may refuse names its reported limit allows (eCryptfs and some network shares
// report 255 bytes and take fewer): the name is then cut away whole.
QByteArray shorterPrefix(int folder, const QByteArray& prefix, const QByteArray& targetName, const QByteArray& mark)
{
    for (const QByteArray& shorter :
        { prefixFor(folder, targetName, mark), '.' + hashedEnding(targetName, mark), shortestPrefix(targetName, mark) })
        if (shorter.size() < prefix.size())
            return shorter;
    return {};
}

// Whether name is prefix followed by six random letters.
bool isPrefixAndLetters(QByteArrayView name, QByteArrayView prefix)
{
    return name.size() == prefix.size() + kRandomLength && name.startsWith(prefix)
        && std::all_of(name.end() - kRandomLength, name.end(),
            [](char c) { return kRandomLetters.find(c) != std::string_view::npos; });
}

// Whether name is "." + a beginning of the target's name + hashed (hashedEnding) + six random letters.
bool isCutNameFor(QByteArrayView name, QByteArrayView targetName, QByteArrayView hashed)
{
    const qsizetype kept = name.size() - 1 - hashed.size() - kRandomLength;
    return kept >= 0 && kept <= targetName.size() && name.front() == '.'
        && name.sliced(1, kept) == targetName.first(kept) && isPrefixAndLetters(name.sliced(1 + kept), hashed);
}

// Whether made ends with the temporary mark, letters of a hash and "-".
bool endsWithHashedEnding(QByteArrayView made, qsizetype letters)
{
    const qsizetype hashAt = made.size() - 1 - letters;
    if (hashAt < 0 || !made.endsWith('-') || !made.first(hashAt).endsWith(kTemporaryMark))
        return false;
    const QByteArrayView hash = made.sliced(hashAt, letters);
    return std::all_of(
        hash.begin(), hash.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A temporary name of the program for any target: "." + a name + the mark + six
// random letters, or where the name was cut, "." + its beginning + the mark +
// its hash + "-" + six random letters, or the shortest: "." + the mark + fewer
// letters of the hash + "-" + six random letters.
bool isTemporaryName(QByteArrayView name)
{
    if (name.size() < 1 + kRandomLength || name.front() != '.'
        || !isPrefixAndLetters(name, name.chopped(kRandomLength)))
        return false;
    const QByteArrayView made = name.sliced(1).chopped(kRandomLength);
    return made.endsWith(kTemporaryMark) || endsWithHashedEnding(made, kNameHashLength)
        || (made.size() == kTemporaryMark.size() + kShortNameHashLength + 1
            && endsWithHashedEnding(made, kShortNameHashLength));
}

// Opens the temporary file at name in folder and locks it, whatever its age,
// its status in *status: invalid where a running program holds it, or it is no
// regular file.
Descriptor lockedUnheld(int folder, const char* name, struct stat* status)
{
    Descriptor file(Sys::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!file.valid() || Sys::fstat(file.get(), status) != 0 || !S_ISREG(status->st_mode)
        || !HoldForRunningSave(file.get()))
        return {};
    return file;
}

// Opens the left-over at name in folder and locks it: invalid where a running
// program holds it, or it is no regular file of ours any more, or the file
// system takes no lock, so that nothing tells that no save is writing it.
Descriptor lockedLeftOver(int folder, const char* name)
{
    struct stat status {
    };
    Descriptor file(Sys::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!file.valid() || Sys::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || !LockedAgainstOthers(file.get()))
        return {};
    return file;
}

// Whether the name in folder still leads to the file held, not to one swapped in under it meanwhile.
bool stillNamed(int folder, const char* name, const Descriptor& held)
{
    return held.valid() && !NameHolds(folder, name, IdentityOf(held.get()), KnownContent::ofFile(held.get())).failed();
}

// The entries of the folder held open at folder, each handed to `found`. The
// folder is listed through the descriptor, so a folder swapped for a link by its
// path meanwhile is not the one listed.
void forEachEntry(int folder, const std::function<void(int folder, const char* name)>& found)
{
    const int listed = Sys::openat(folder, ".", O_RDONLY | O_DIRECTORY);
    if (listed < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(listed), ::closedir);
    if (!listing) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(listing.get()))
        found(::dirfd(listing.get()), entry->d_name);
}

// The left-overs in the folder held open at folder, but those named in skip,
// each handed to `found` while it is locked. A name skipped is not locked even
// for a moment: another program reading it now must not take that for a save.
void forEachLeftOver(
    int folder, const std::function<void(int folder, const char* name)>& found, const QStringList& skip = {})
{
    // A folder holds many names and few of ours: only those are looked at on disk.
    forEachEntry(folder, [&](int at, const char* name) {
        if (isTemporaryName(name) && !skip.contains(QFile::decodeName(name))
            && stillNamed(at, name, lockedLeftOver(at, name)))
            found(at, name);
    });
}

// The folder at path, held open (for the listings by name).
Descriptor folderAt(const QString& path)
{
    return Descriptor(Sys::openat(AT_FDCWD, QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY));
}

} // namespace

QByteArray FreshNamePrefix(long nameMax, const QByteArray& targetName, const QByteArray& mark)
{
    const QByteArray whole = '.' + targetName + mark;
    if (whole.size() + kRandomLength <= nameMax)
        return whole;
    const QByteArray hashed = hashedEnding(targetName, mark);
    const qsizetype room = qsizetype(nameMax) - 1 - hashed.size() - kRandomLength;
    return room < 0 ? shortestPrefix(targetName, mark) : '.' + cutBetweenLetters(targetName, room) + hashed;
}

int MakeUnderFreshName(int folder, const QByteArray& targetName, const QByteArray& mark,
    const std::function<int(const QByteArray&)>& make, QByteArray* made)
{
    // The folder's limit is asked only where a name is refused as too long: most
    // file systems take the longest name the program makes.
    QByteArray prefix = FreshNamePrefix(kLongestName, targetName, mark);
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameTries && error == EEXIST; ++attempt) {
        const QByteArray candidate = prefix + randomLetters();
        error = make(candidate);
        if (error == 0)
            *made = candidate;
        if (error == ENAMETOOLONG) {
            prefix = shorterPrefix(folder, prefix, targetName, mark);
            if (!prefix.isEmpty())
                error = EEXIST;
        }
    }
    return error;
}

QString TemporaryFile::openName() const
{
    return Sys::nameOf(fd.get());
}

namespace
{

WriteFailure createIn(int folder, const QByteArray& targetName, mode_t mode, TemporaryFile* file)
{
    file->fd = Descriptor(Sys::openUnnamed(folder, mode));
    if (file->fd.valid())
        return {};
    if (!UnnamedFilesRefused(errno))
        return WriteFailure::system(errno);
    const int error = MakeUnderFreshName(
        folder, targetName, kTemporaryMark,
        [&](const QByteArray& name) {
            file->fd = Descriptor(Sys::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
            if (!file->fd.valid())
                return errno;
            if (HoldForRunningSave(file->fd.get()))
                return 0;
            const int lockError = errno;
            ::unlinkat(folder, name.constData(), 0);
            file->fd = {};
            return lockError;
        },
        &file->name);
    return error == 0 ? WriteFailure() : WriteFailure::system(error);
}

} // namespace

WriteFailure CreateTemporary(int folder, const QByteArray& targetName, mode_t mode, TemporaryFile* file)
{
    file->folder = HoldFolder(folder);
    if (!file->folder.valid())
        return WriteFailure::system(errno);
    if (const WriteFailure failure = createIn(folder, targetName, mode, file); failure.failed())
        return failure;
    // Looked at once: the write knows the file by this from now on.
    if (Sys::fstat(file->fd.get(), &file->status) == 0)
        return {};
    const int error = errno;
    RemoveTemporary(file);
    file->fd = {};
    return WriteFailure::system(error);
}

bool UnnamedFilesRefused(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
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
    if (!HoldForRunningSave(file->fd.get()))
        return WriteFailure::system(errno);
    const int error = MakeUnderFreshName(
        file->folder.get(), targetName, kTemporaryMark,
        [&](const QByteArray& name) { return LinkUnnamed(*file, file->folder.get(), name); }, &file->name);
    return error == 0 ? WriteFailure() : WriteFailure::system(error);
}

void RemoveTemporary(TemporaryFile* file)
{
    if (!file->name.isEmpty() && file->fd.valid())
        RemoveNameOf(file->folder.get(), file->name.constData(), IdentityOf(file->fd.get()),
            KnownContent::ofFile(file->fd.get()));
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

QStringList NamesMadeFor(const QString& folder, const QByteArray& targetName, const QByteArray& mark)
{
    QStringList names;
    const Descriptor held = folderAt(folder);
    if (!held.valid())
        return names;
    const QByteArray whole = '.' + targetName + mark;
    const QByteArray shortest = shortestPrefix(targetName, mark);
    const QByteArray hashed = hashedEnding(targetName, mark);
    forEachEntry(held.get(), [&](int, const char* name) {
        if (isPrefixAndLetters(name, whole) || isPrefixAndLetters(name, shortest)
            || isCutNameFor(name, targetName, hashed))
            names.append(QFile::decodeName(name));
    });
    return names;
}

QStringList TemporaryFilesOf(const QString& path)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    const Descriptor held(Sys::openat(AT_FDCWD, QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY));
    std::vector<std::pair<qint64, QString>> found;
    for (const QString& name : NamesMadeFor(folder, QFile::encodeName(target.fileName()), kTemporaryMark)) {
        const QByteArray encoded = QFile::encodeName(name);
        struct stat status {
        };
        const Descriptor file = lockedUnheld(held.get(), encoded.constData(), &status);
        if (stillNamed(held.get(), encoded.constData(), file))
            found.emplace_back(
                qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, folder + '/' + name);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList paths;
    for (const auto& [changed, file] : found)
        paths.append(file);
    return paths;
}

namespace
{

// Marks the folder held open at folder as cleared in this run: true when it was
// not yet. By name and identity: a folder made anew under an old name, or one
// that reuses a deleted folder's inode, is another folder.
bool firstClearing(int folder, const QString& name)
{
    static QMutex mutex;
    static QSet<QString> done;
    const FileIdentity identity = IdentityOf(folder);
    if (!identity.known())
        return false;
    const QString key = name + QLatin1Char('\0') + QString::number(identity.device) + QLatin1Char(':')
        + QString::number(identity.inode);
    const QMutexLocker lock(&mutex);
    if (done.contains(key))
        return false;
    done.insert(key);
    return true;
}

// The temporary files, and the writers' records whose copy has gone with their
// writer (a kill between the two removals, or before the copy had its name).
void removeLeftOversIn(int folder, const QStringList& keep)
{
    forEachLeftOver(
        folder, [](int at, const char* name) { Sys::unlinkat(at, name); }, keep);
    forEachEntry(folder, [](int at, const char* name) { RemoveStaleWriterRecord(at, name); });
}

} // namespace

void RemoveLeftOverTemporaryFilesIn(int folder, const QString& name)
{
    if (firstClearing(folder, name))
        removeLeftOversIn(folder, {});
}

void RemoveLeftOverTemporaryFiles(const QString& folder, const QStringList& keep)
{
    const Descriptor held = folderAt(folder);
    if (!held.valid())
        return;
    firstClearing(held.get(), folder);
    removeLeftOversIn(held.get(), keep);
}
