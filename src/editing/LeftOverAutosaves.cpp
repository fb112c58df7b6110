#include "editing/LeftOverAutosaves.h"

#include "editing/Autosparfil.h"
#include "editing/LeftOverClaim.h"
#include "files/RenameWhereFree.h"
#include "files/SafeFile.h"
#include "files/TemporaryFiles.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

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

// The files to read for a left-over claimed: the file itself unless it is
// empty, then the old contents beside it, the newest first.
QStringList readingsOf(const LeftOverClaim& claim)
{
    QStringList readings = claim.oldContents();
    if (QFileInfo(claim.file()).size() > 0 || readings.isEmpty())
        readings.prepend(claim.file());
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
        LeftOverClaim claim(path);
        if (!claim.held()) {
            // Another program's recovery: what it may read beside it stays.
            result.copiesKept.append(path);
            continue;
        }
        const QString& file = claim.file();
        Reopened reopened = Reopened::Failed;
        QString read;
        for (const QString& reading : readingsOf(claim)) {
            reopened = open(reading, path);
            read = reading;
            if (reopened != Reopened::Failed)
                break;
        }
        switch (reopened) {
        case Reopened::Saved:
            // Older or unfinished contents, or the one read, now in the new window's own file.
            for (const QString& temporary : claim.oldContents())
                QFile::remove(temporary);
            // A file that cannot be deleted comes back at the next start; one that
            // holds something else stays.
            if (read == file || QFileInfo(file).size() == 0)
                QFile::remove(file);
            else
                result.kept.append(claim.putBack());
            result.recovered.append(path);
            break;
        case Reopened::Partly: {
            // What was read, and the older or unfinished contents that may hold
            // more of it, stay for the user to look at.
            const QString keptRead = keptAside(read, QFileInfo(path).fileName());
            result.partly.append(keptRead == file ? claim.putBack() : keptRead);
            for (const QString& temporary : claim.oldContents())
                result.partly.append(keptAside(temporary, QFileInfo(temporary).fileName()));
            if (QFileInfo(file).size() == 0)
                QFile::remove(file);
            else if (read != file)
                result.kept.append(claim.putBack());
            result.recovered.append(path);
            break;
        }
        case Reopened::Unsaved:
            result.unsaved.append(claim.putBack());
            result.copiesKept.append(path);
            break;
        case Reopened::Failed:
            result.kept.append(claim.putBack());
            result.copiesKept.append(path);
            break;
        }
    }
    return result;
}

QStringList CopiesOfKept(const RecoveryResult& result)
{
    // By name: a look that locked them, even for a moment, would hide them from
    // another program's recovery reading them now.
    QStringList names;
    for (const QString& path : result.copiesKept) {
        for (const QString& named : { path, ClaimedFrom(path) }) {
            if (named.isEmpty())
                continue;
            const QFileInfo leftOver(named);
            names += NamesMadeFor(leftOver.absolutePath(), QFile::encodeName(leftOver.fileName()), kTemporaryMark);
        }
    }
    return names;
}

QString RecoveredTitle(const QString& path)
{
    return TitelAvFil(path).mid(kAutosparPrefix.size());
}
