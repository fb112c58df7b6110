#include "files/LeftOverBackups.h"

#include "files/BackupMark.h"
#include "files/CacheFolder.h"
#include "files/FileIdentity.h"
#include "files/FileTarget.h"
#include "files/RunningSave.h"
#include "files/SystemCalls.h"
#include "files/TemporaryFiles.h"
#include "files/WriteInPlace.h"
#include "files/WriterRecord.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <utility>

namespace
{

// Fills in what the backup at its path is, when it is one a save left behind:
// false where it is no regular file, or a running save holds it (one whose
// writer cannot be known is offered). A backup this
// user may not read is still one (who may read it can recover the document).
bool leftBehind(LeftOverBackup* backup, qint64* changed)
{
    const QByteArray path = QFile::encodeName(backup->path);
    const Descriptor file(Sys::openat(AT_FDCWD, path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    backup->unreadable = file.valid() ? 0 : errno;
    struct stat status {
    };
    const int looked = file.valid() ? Sys::fstat(file.get(), &status)
                                    : Sys::fstatat(AT_FDCWD, path.constData(), &status, AT_SYMLINK_NOFOLLOW);
    if (looked != 0 || !S_ISREG(status.st_mode) || (file.valid() && CopyInUse(file.get(), backup->path) == InUse::Yes))
        return false;
    backup->device = status.st_dev;
    backup->inode = status.st_ino;
    backup->owner = status.st_uid;
    if (file.valid())
        backup->content = FingerprintOfFile(file.get());
    *changed = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

// Whose the backup at path is, where its folder may not be entered (another
// user's cache folder): the owner of the nearest folder above it that may be
// looked at. 0 where none.
uid_t ownerAbove(const QString& path)
{
    struct stat status {
    };
    for (QString folder = QFileInfo(path).absolutePath(); folder.size() > 1; folder = QFileInfo(folder).absolutePath())
        if (Sys::fstatat(AT_FDCWD, QFile::encodeName(folder).constData(), &status, 0) == 0)
            return status.st_uid;
    return 0;
}

// The backup the document's file is marked with (BackupMark.h), where its
// names did not find it already: one in a folder this user may not enter is
// still told of, as unreadable.
void addMarked(const QString& document, QList<std::pair<qint64, LeftOverBackup>>* found)
{
    const QString marked = MarkedBackup(document);
    if (marked.isEmpty())
        return;
    LeftOverBackup backup { marked, 0, 0, document, 0, 0, {} };
    qint64 changed = 0;
    if (!leftBehind(&backup, &changed)) {
        struct stat status {
        };
        if (Sys::fstatat(AT_FDCWD, QFile::encodeName(marked).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
            || errno != EACCES)
            return;
        backup.unreadable = EACCES;
        backup.owner = ownerAbove(marked);
    }
    const bool known = std::any_of(found->begin(), found->end(), [&](const auto& other) {
        return other.second.path == marked
            || (backup.inode != 0 && other.second.device == backup.device && other.second.inode == backup.inode);
    });
    if (!known)
        found->append({ changed, backup });
}

} // namespace

QList<LeftOverBackup> LeftOverBackupsOf(const QString& path)
{
    const QString document = WhereNameLeads(path);
    const QFileInfo target(document);
    const QString folder = target.absolutePath();
    const QByteArray name = QFile::encodeName(target.fileName());
    QList<std::pair<qint64, LeftOverBackup>> found;
    const auto lookIn = [&](const QString& in, const QByteArray& madeFor) {
        for (const QString& made : NamesMadeFor(in, madeFor, kBackupMark)) {
            LeftOverBackup backup { in + '/' + made, 0, 0, document, 0, 0, {} };
            qint64 changed = 0;
            if (leftBehind(&backup, &changed))
                found.append({ changed, backup });
        }
    };
    lookIn(folder, name);
    // In the cache folder, only those made for a document of this name in this very folder.
    struct stat status {
    };
    const QString cache = CacheFolder();
    if (!cache.isEmpty() && Sys::fstatat(AT_FDCWD, QFile::encodeName(folder).constData(), &status, 0) == 0)
        lookIn(cache, CacheNameFor(status.st_dev, status.st_ino, name));
    addMarked(document, &found);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<LeftOverBackup> backups;
    for (const auto& [made, backup] : std::as_const(found))
        backups.append(backup);
    return backups;
}

void RemoveLeftOverBackup(const LeftOverBackup& backup)
{
    const QFileInfo named(backup.path);
    const Descriptor folder(
        Sys::openat(AT_FDCWD, QFile::encodeName(named.absolutePath()).constData(), O_PATH | O_DIRECTORY));
    if (!folder.valid())
        return;
    const QByteArray name = QFile::encodeName(named.fileName());
    RemoveNameOf(folder.get(), name.constData(), { backup.device, backup.inode }, backup.content);
    // The record of the save that left it goes with it.
    struct stat status {
    };
    if (Sys::fstatat(folder.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
        RemoveWriterRecord(backup.path);
}
