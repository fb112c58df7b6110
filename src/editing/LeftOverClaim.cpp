#include "editing/LeftOverClaim.h"

#include "editing/Autosparfil.h"
#include "files/RenameWhereFree.h"
#include "files/SafeFile.h"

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

bool isRegularFile(int folder, const char* name)
{
    struct stat status {
    };
    return Sys::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

} // namespace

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
    // Locked before it is renamed, so that under its new name too a listing finds it in use.
    if (Sys::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0 && (!LocksRefused(errno) || WriterOf(path) == Writer::Running))
        return; // another program holds it
    held_ = true;
    oldContents_ = TemporaryFilesOf(path);
    for (const QString& copy : oldContents_) {
        Descriptor copyLock(
            Sys::openat(AT_FDCWD, QFile::encodeName(copy).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        if (copyLock.valid() && Sys::flock(copyLock.get(), LOCK_EX | LOCK_NB) == 0)
            oldContentLocks_.push_back(std::move(copyLock));
    }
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
        const int renamed = RenameWhereFreeIn(folder, from.constData(), name.constData());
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
            // Another program renamed it first. Where the rename is a link and an
            // unlink, the link this one made is a second name of the other's file.
            Sys::unlinkat(folder, name.constData());
            held_ = false;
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
