#include "editing/LeftOverAutosaves.h"

#include "editing/Autosparfil.h"
#include "files/RenameWhereFree.h"
#include "files/SafeFile.h"
#include "files/SystemCalls.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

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

namespace
{

// The files to read for a left-over: the left-over itself unless it is empty,
// then the old contents beside it, the newest first.
QStringList readingsOf(const QString& path)
{
    QStringList readings = TemporaryFilesOf(path);
    if (QFileInfo(path).size() > 0 || readings.isEmpty())
        readings.prepend(path);
    return readings;
}

// The file under a name the start does not take, beside it: "kept_" and `name`
// (without the dot that hides a temporary file), "_2", "_3" … before its last
// "." where that is taken. Nothing is replaced. The name it has now.
QString keptAside(const QString& file, const QString& name)
{
    const QString kept = QStringLiteral("kept_") + (name.startsWith(u'.') ? name.mid(1) : name);
    const qsizetype dot = kept.lastIndexOf(u'.');
    const QDir folder = QFileInfo(file).dir();
    for (int n = 1; n <= 100; ++n) {
        const QString target
            = folder.filePath(n == 1 ? kept : kept.left(dot) + u'_' + QString::number(n) + kept.mid(dot));
        const int error = RenameWhereFree(file, target);
        if (error == 0)
            return target;
        if (error != EEXIST)
            break;
    }
    return file;
}

} // namespace

RecoveryResult RecoverLeftOverAutosaves(
    const QStringList& files, const std::function<Reopened(const QString& file, const QString& leftOver)>& open)
{
    RecoveryResult result;
    for (const QString& path : files) {
        // Held locked while it is read: another copy starting now leaves it alone.
        // Where the file system keeps no locks, it is read all the same.
        const Descriptor lock(
            Sys::openat(AT_FDCWD, QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        if (!lock.valid() || !QFileInfo(path).isFile())
            continue;
        if (Sys::flock(lock.get(), LOCK_EX | LOCK_NB) != 0 && !LocksRefused(errno))
            continue; // another copy took it meanwhile
        Reopened reopened = Reopened::Failed;
        QString read;
        for (const QString& reading : readingsOf(path)) {
            reopened = open(reading, path);
            read = reading;
            if (reopened != Reopened::Failed)
                break;
        }
        switch (reopened) {
        case Reopened::Saved:
            // Older or unfinished contents, or the one read, now in the new window's own file.
            for (const QString& temporary : TemporaryFilesOf(path))
                QFile::remove(temporary);
            // A file that cannot be deleted comes back at the next start; one that
            // holds something else stays.
            if (read == path || QFileInfo(path).size() == 0)
                QFile::remove(path);
            else
                result.kept.append(path);
            result.recovered.append(path);
            break;
        case Reopened::Partly:
            // What was read, and the older or unfinished contents that may hold
            // more of it, stay for the user to look at.
            result.partly.append(keptAside(read, QFileInfo(path).fileName()));
            for (const QString& temporary : TemporaryFilesOf(path))
                result.partly.append(keptAside(temporary, QFileInfo(temporary).fileName()));
            if (QFileInfo(path).size() == 0)
                QFile::remove(path);
            else if (read != path)
                result.kept.append(path);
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

QStringList CopiesOfKept(const RecoveryResult& result)
{
    QStringList names;
    for (const QString& path : result.kept + result.unsaved)
        for (const QString& copy : TemporaryFilesOf(path))
            names.append(QFileInfo(copy).fileName());
    return names;
}

QString RecoveredTitle(const QString& path)
{
    return TitelAvFil(path).mid(kAutosparPrefix.size());
}
