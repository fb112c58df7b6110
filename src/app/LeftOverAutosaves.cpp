#include "app/LeftOverAutosaves.h"

#include "editing/Autosparfil.h"
#include "platform/FileNames.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

QStringList ListLeftOverAutosaves(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QStringList files;
    const QDir dir(folder);
    const QFileInfoList entries
        = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile() || entry.isSymLink() || !ArAutosparNamn(entry.fileName()))
            continue;
        const QString path = entry.absoluteFilePath();
        if (!AutosparfilIAnvandning(path))
            files.append(path);
    }
    return files;
}

RecoveryResult RecoverLeftOverAutosaves(const QStringList& files, const std::function<Reopened(const QString&)>& open)
{
    RecoveryResult result;
    for (const QString& path : files) {
        QLockFile lock(AutosparLasfil(path));
        lock.setStaleLockTime(0); // only a lock whose process has gone is stale
        if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError)
            continue; // another copy took it meanwhile
        // Where no lock can be made at all (no cache folder), the file is still ours to read.
        if (!QFileInfo(path).isFile())
            continue;
        switch (open(path)) {
        case Reopened::Saved:
            // The new window's file goes to the storage device before the old one goes.
            FinishBackgroundFileWork();
            QFile::remove(path); // a file that cannot be deleted comes back at the next start
            // Rewrites that the crash cut short: older or unfinished contents.
            for (const QString& temporary : LeftOverTemporaryFiles(QFileInfo(path).absolutePath()))
                QFile::remove(temporary);
            result.recovered.append(path);
            break;
        case Reopened::Unsaved:
            result.unsaved.append(path);
            break;
        case Reopened::Failed:
            result.kept.append(path);
            break;
        }
    }
    return result;
}

QString RecoveredTitle(const QString& path)
{
    return TitelAvFil(path).mid(kAutosparPrefix.size());
}
