#include "editing/LeftOverClaim.h"

#include "editing/Autosparfil.h"
#include "files/RenameWhereFree.h"
#include "files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace
{

// The names a claim tries before it holds the file where it is.
constexpr int kClaimTries = 100;

// The autosave name with "_" and number before the extension, as a second window
// named in the same second gets, in place of the number the left-over's name
// ends with; its timestamp cut where the name would be longer than a name may be.
// Empty where even the shortest is too long.
QByteArray claimName(const QString& leftOver, int number)
{
    const qsizetype prefix = kAutosparPrefix.size();
    const qsizetype extension = kAutosparExtension.size();
    QString middle = leftOver.mid(prefix, leftOver.size() - prefix - extension);
    const qsizetype underscore = middle.lastIndexOf(u'_');
    const QString ending = middle.mid(underscore + 1);
    if (underscore > 0 && !ending.isEmpty()
        && std::all_of(ending.cbegin(), ending.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        middle.truncate(underscore);
    for (;;) {
        const QByteArray name = QFile::encodeName(
            leftOver.left(prefix) + middle + u'_' + QString::number(number) + leftOver.right(extension));
        if (name.size() <= NAME_MAX)
            return name;
        if (middle.isEmpty())
            return {};
        middle.chop(middle.back().isLowSurrogate() ? 2 : 1);
    }
}

// Renames from to name, which this program's writer record reserves: without
// replacing where the file system can say so, else by a plain rename, which no
// program of ours can race at a reserved name. Never a link and an unlink: a
// program killed between the two would leave one left-over under two names.
int takeReservedName(int folder, const char* from, const char* name)
{
    if (Sys::renameat2(folder, from, folder, name, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return Sys::renameat2(folder, from, folder, name, 0) == 0 ? 0 : errno;
}

bool isRegularFile(int folder, const char* name)
{
    struct stat status {
    };
    return Sys::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

} // namespace

QString ClaimedFrom(const QString& path)
{
    const QFileInfo file(path);
    const QString name = file.fileName();
    const qsizetype extension = kAutosparExtension.size();
    const qsizetype underscore = name.lastIndexOf(u'_', name.size() - extension - 1);
    if (underscore <= kAutosparPrefix.size() || underscore + 1 >= name.size() - extension)
        return {};
    const QString number = name.mid(underscore + 1, name.size() - extension - underscore - 1);
    if (!std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    const QString from = file.dir().filePath(name.left(underscore) + name.right(extension));
    return QFileInfo::exists(from) || QFileInfo(from).isSymLink() ? QString() : from;
}

QStringList OldContentsOf(const QString& leftOver)
{
    const QStringList own = TemporaryFilesOf(leftOver);
    const QString from = own.isEmpty() ? ClaimedFrom(leftOver) : QString();
    return from.isEmpty() ? own : TemporaryFilesOf(from);
}

LeftOverClaim::LeftOverClaim(const QString& path)
    : leftOver_(path)
    , file_(path)
{
    const QFileInfo info(path);
    const Descriptor folder(
        Sys::openat(AT_FDCWD, QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY));
    if (!folder.valid())
        return;
    const QByteArray name = QFile::encodeName(info.fileName());
    lock_ = Descriptor(Sys::openat(folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat status {
    };
    if (!lock_.valid() || Sys::fstat(lock_.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    // The old contents first: a program that finds the left-over itself not yet
    // locked takes it for its own claim (and finds these held), while one that
    // finds it locked, and so leaves it, finds these held as well and so keeps
    // them from its clearing of the folder.
    oldContents_ = OldContentsOf(path);
    for (const QString& copy : oldContents_) {
        Descriptor copyLock(
            Sys::openat(AT_FDCWD, QFile::encodeName(copy).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        if (!copyLock.valid())
            continue;
        if (Sys::flock(copyLock.get(), LOCK_EX | LOCK_NB) == 0)
            oldContentLocks_.push_back(std::move(copyLock));
        else if (!LocksRefused(errno))
            return; // another program's claim holds it
    }
    // Locked before it is renamed, so that under its new name too a listing finds it in use.
    if (Sys::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0 && (!LocksRefused(errno) || WriterOf(path) == Writer::Running))
        return; // another program holds it
    held_ = true;
    claim(folder.get(), info.fileName());
}

LeftOverClaim::~LeftOverClaim()
{
    putBack();
}

bool LeftOverClaim::claim(int folder, const QString& leftOverName)
{
    const QByteArray from = QFile::encodeName(leftOverName);
    for (int number = 2; number < 2 + kClaimTries; ++number) {
        const QByteArray name = claimName(leftOverName, number);
        if (name.isEmpty())
            return false;
        struct stat status {
        };
        if (name == from || Sys::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        if (errno != ENOENT)
            return false;
        // The record first: a program killed from here on leaves the file its next start finds.
        const int recorded = record_.make(folder, name);
        if (recorded == EEXIST)
            continue; // another program's name
        if (recorded != 0)
            return false;
        const int renamed = takeReservedName(folder, from.constData(), name.constData());
        if (renamed == 0) {
            file_ = QFileInfo(leftOver_).absolutePath() + u'/' + QFile::decodeName(name);
            if (isRegularFile(folder, name.constData()))
                return true;
            // Something else came to stand at the left-over's name: not the file listed.
            held_ = false;
            putBack();
            return false;
        }
        record_.remove();
        if (renamed == ENOENT) {
            held_ = false; // another program renamed it first
            return false;
        }
        if (renamed != EEXIST)
            return false; // the folder takes no new name: held where it is
    }
    return false;
}

QString LeftOverClaim::putBack()
{
    if (file_ == leftOver_ || !record_.made())
        return file_;
    const int error = RenameWhereFree(file_, leftOver_);
    if (error == 0 || error == ENOENT) {
        // Back under its name, or gone (recovered, or kept aside by another name).
        if (error == 0)
            file_ = leftOver_;
        record_.remove();
    } else {
        // Its record stays, to tell the next start that its writer is gone.
        record_.leave();
    }
    return file_;
}
