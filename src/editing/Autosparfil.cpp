#include "editing/Autosparfil.h"

#include "editing/AutosaveFolder.h"
#include "editing/NotWritten.h"
#include "model/Dokument.h"
#include "platform/FileDestination.h"
#include "platform/FileNames.h"
#include "platform/FileTarget.h"
#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"
#include "platform/WriteOutcome.h"
#include "text/DynStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

namespace
{

// Whether another window, of this copy of the program or another, holds the
// file found: it keeps the file locked for as long as it holds the name. Asked
// with a shared lock, given up at once: the question writes nothing.
bool HeldByAnother(const FileDestination& destination)
{
    if (!destination.exists())
        return false;
    WriteFailure failure;
    const Descriptor file = OpenFound(destination, O_RDONLY | O_NOCTTY | O_NONBLOCK, &failure);
    return file.valid() && Sys::flock(file.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// Whether the folder at path is the folder whose status is `folder`.
bool SameFolder(const struct stat& folder, const QString& path)
{
    struct stat other {
    };
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &other) == 0
        && FileIdentity::of(other) == FileIdentity::of(folder);
}

// The first name for `tid` in the folder where nothing stands. Two windows
// never share one: each writes its file before the next window looks, and a
// write that finds the name taken meanwhile takes the next.
QString TaNamn(const QString& folder, const QDateTime& tid)
{
    for (int nummer = 1;; ++nummer) {
        const QString sokvag = AbsoluteName(folder + QLatin1Char('/') + AutosparNamn(tid, nummer));
        if (!NameIsTaken(sokvag))
            return sokvag;
    }
}

// How a write of the autosave file went.
enum class Skrivning {
    Skriven,
    Misslyckad, // told already (once until a write succeeds)
    Upptagen, // anything but the window's own file stands at the name: nothing written
    Raderad, // the window's own file was deleted: nothing written
};

// Writes the file, which the window holds. A failed write is shown when it happens,
// once until a write of the file succeeds again; every snapshot tries again.
// A name where anything but the window's own regular file stands (another
// file, a link, a folder, a pipe, a device) is not the window's to write.
Skrivning Skriv(Dokument::AutosaveHolding& innehav, const QString& sokvag, const QByteArray& text)
{
    WriteFailure failure;
    // Its own file by identity, never through a link.
    const WriteOutcome outcome = WriteFileOutcome(sokvag, text, Flush::Later,
        innehav.written ? Replacing::OwnFile(innehav.identity) : Replacing::NotAsked, &failure, &innehav.identity,
        &innehav.file);
    const bool inteEgen = failure.reason == WriteError::NameTaken || failure.reason == WriteError::NotRegular
        || failure.reason == WriteError::NameChanged;
    if (inteEgen)
        return innehav.written && !NameIsTaken(sokvag) ? Skrivning::Raderad : Skrivning::Upptagen;
    innehav.current = outcome == WriteOutcome::Written;
    innehav.written = innehav.written || innehav.current;
    // A flush that failed in the background is a failed write too, until one succeeds.
    if (innehav.current && (failure = BackgroundFlushFailure(sokvag)).failed())
        innehav.current = false;
    if (innehav.current) {
        innehav.failureShown = false;
    } else if (!std::exchange(innehav.failureShown, true)) {
        Ui().showMessage(DynStrings::strAutosaveNotWritten().arg(sokvag, NotWrittenReason(failure, sokvag)));
    }
    return innehav.current ? Skrivning::Skriven : Skrivning::Misslyckad;
}

} // namespace

QString AutosparNamn(const QDateTime& tid, int nummer)
{
    const QDate dag = tid.date();
    const QTime klocka = tid.time();
    QString namn = kAutosparPrefix;
    for (int tal : { dag.year(), dag.month(), dag.day(), klocka.hour(), klocka.minute(), klocka.second() })
        namn += QString::number(tal);
    if (nummer > 1)
        namn += QLatin1Char('_') + QString::number(nummer);
    return namn + kAutosparExtension;
}

bool ArAutosparNamn(const QString& filnamn)
{
    return filnamn.startsWith(kAutosparPrefix, Qt::CaseInsensitive)
        && filnamn.endsWith(kAutosparExtension, Qt::CaseInsensitive);
}

bool AutosparfilIAnvandning(const QString& sokvag)
{
    FileDestination destination;
    FindDestination(sokvag, &destination);
    return HeldByAnother(destination);
}

bool ArAutosparfil(const QString& sokvag)
{
    // The name is looked up once; the folders are compared by identity, so a
    // link to the Documents folder is the folder, and a link to such a file is the file.
    FileDestination destination;
    FindDestination(sokvag, &destination);
    const QString dokumentMapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    struct stat mapp {
    };
    const bool harMapp = !dokumentMapp.isEmpty() && ::stat(QFile::encodeName(dokumentMapp).constData(), &mapp) == 0;
    const QFileInfo namn(sokvag);
    const bool namnetDar = harMapp && ArAutosparNamn(namn.fileName()) && SameFolder(mapp, namn.absolutePath());
    struct stat mal {
    };
    const bool malet = harMapp && destination.folder.valid() && ArAutosparNamn(QFile::decodeName(destination.name))
        && Sys::fstat(destination.folder.get(), &mal) == 0 && FileIdentity::of(mal) == FileIdentity::of(mapp);
    return namnetDar || malet || HeldByAnother(destination);
}

void SkrivAutosparfil(Dokument& dok, const QByteArray& text, const QDateTime& tid)
{
    if (dok.autosparfil.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString reason = SkapaMapp(folder);
        if (!reason.isEmpty()) {
            // Like a failed write: once, until a write succeeds again; every snapshot tries again.
            if (!std::exchange(dok.autosparMappSaknasVisat, true))
                Ui().showMessage(QStringLiteral("No document folder! Err: ") + reason);
            return;
        }
        dok.autosparfil = TaNamn(folder, tid);
    }
    dok.autosparfil = AbsoluteName(dok.autosparfil);
    // Whatever came to stand at the name (before the window could write its own
    // file there, or in its place since) is left alone and the window takes
    // another name; for the file it had, it says so. Its own file deleted is
    // written again, and said.
    for (;;) {
        const Skrivning skrivning = Skriv(dok.autosave, dok.autosparfil, text);
        const bool hadOwn = dok.autosave.written;
        if (skrivning == Skrivning::Raderad) {
            Ui().showMessage(DynStrings::strAutosaveDeleted().arg(QDir::toNativeSeparators(dok.autosparfil)));
            dok.autosave = {};
            continue;
        }
        if (skrivning != Skrivning::Upptagen)
            break;
        const QString tidigare = dok.autosparfil;
        dok.autosave = {};
        dok.autosparfil = TaNamn(QFileInfo(tidigare).absolutePath(), tid);
        if (hadOwn) {
            Ui().showMessage(DynStrings::strAutosaveNameTaken().arg(
                QDir::toNativeSeparators(tidigare), QDir::toNativeSeparators(dok.autosparfil)));
        }
    }
    if (dok.autosave.current)
        dok.autosparMappSaknasVisat = false;
}

bool AutosparfilAktuell(const Dokument& dok)
{
    return !dok.autosparfil.isEmpty() && dok.autosave.current;
}

bool AutosaveFileOnDisk(const Dokument& dok)
{
    if (!AutosparfilAktuell(dok))
        return false;
    FinishBackgroundFileWork();
    return !BackgroundFlushFailure(dok.autosparfil).failed();
}

void TaBortAutosparfil(Dokument& dok)
{
    // Removed while still held, so that no other file can have taken its inode.
    if (!dok.autosparfil.isEmpty() && dok.autosave.written)
        RemoveOwnFile(dok.autosparfil, dok.autosave.identity);
    dok.autosave = {};
    dok.autosparfil.clear();
}
