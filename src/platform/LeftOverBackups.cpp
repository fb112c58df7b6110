/*
 * Lists the backups left for a document, newest first, and removes one on request. Each entry
 * carries the device and inode seen when it was listed, and removal compares them again before it
 * unlinks.
 */
#include "platform/LeftOverBackups.h"

#include "platform/CacheFolder.h"
#include "platform/FileTarget.h"
#include "platform/SystemCalls.h"
#include "platform/TemporaryFiles.h"
#include "platform/WriteInPlace.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <utility>

QList<LeftOverBackup> LeftOverBackupsOf(const QString& path)
{
    // Links are resolved first, so a document opened through a link finds the backups made under
    // its real name and folder.
    const QString document = WhereNameLeads(path);
    const QFileInfo target(document);
    const QByteArray name = QFile::encodeName(target.fileName());
    QList<std::pair<qint64, LeftOverBackup>> found;
    const auto lookIn = [&](const QString& folder, bool beside) {
        if (folder.isEmpty())
            return;
        for (const QString& backup : NamesMadeFor(folder, name, kBackupMark)) {
            const QString backupPath = folder + '/' + backup;
            struct stat status {
            };
            // Links are not followed, so a link or folder with a matching name is left out.
            // Seconds and nanoseconds are joined into one number for sorting: 2 s and 5 ns give
            // 2000000005.
            if (Sys::fstatat(AT_FDCWD, QFile::encodeName(backupPath).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISREG(status.st_mode))
                found.append({ qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                    { backupPath, status.st_dev, status.st_ino, document, beside } });
        }
    };
    lookIn(target.absolutePath(), true);
    lookIn(CacheFolder(), false);
    // Only the times are compared; they are dropped once the order is set.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<LeftOverBackup> backups;
    for (const auto& [made, backup] : std::as_const(found))
        backups.append(backup);
    return backups;
}

void RemoveLeftOverBackup(const LeftOverBackup& backup)
{
    const QFileInfo named(backup.path);
    // Holding the folder open makes the check and the unlink act in the same folder, even if its
    // path is renamed between them.
    const Descriptor folder(
        Sys::openat(AT_FDCWD, QFile::encodeName(named.absolutePath()).constData(), O_PATH | O_DIRECTORY));
    const QByteArray name = QFile::encodeName(named.fileName());
    struct stat status {
    };
    // A backup that is gone, or whose name now holds another file, is left alone without any
    // report.
    if (folder.valid() && Sys::fstatat(folder.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && status.st_dev == backup.device && status.st_ino == backup.inode)
        Sys::unlinkat(folder.get(), name.constData());
}
