#include "editing/Autosparfil.h"

#include "editing/AutosaveFolder.h"
#include "editing/NotWritten.h"
#include "files/FileDestination.h"
#include "files/FileReading.h"
#include "files/FileTarget.h"
#include "files/RunningSave.h"
#include "files/SafeFile.h"
#include "files/WriteOutcome.h"
#include "files/WriterRecord.h"
#include "model/Dokument.h"
#include "platform/FileNames.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

namespace
{

// Whether a window, of this copy of the program or another, holds the file
// found: it keeps the file locked, and its record beside it, for as long as it
// holds the name (RunningSave.h). The question writes nothing.
InUse UseOf(const FileDestination& destination)
{
    if (!destination.exists())
        return InUse::No;
    WriteFailure failure;
    const Descriptor file = OpenFound(destination, O_RDONLY | O_NOCTTY | O_NONBLOCK, &failure);
    if (!file.valid())
        return InUse::No;
    return CopyInUse(file.get(), Sys::pathOf(destination.folder.get()) + '/' + QFile::decodeName(destination.name));
}

bool HeldByAnother(const FileDestination& destination)
{
    return UseOf(destination) == InUse::Yes;
}

// Whether the folder with this identity may be the Documents folder, where the
// reopening at start looks. Compared by identity, so that a link to the
// Documents folder is the folder; one whose identity could not be found may be it.
bool MayBeDocumentsFolder(FileIdentity folder)
{
    if (!folder.known())
        return true;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    struct stat status {
    };
    return !documents.isEmpty() && ::stat(QFile::encodeName(documents).constData(), &status) == 0
        && FileIdentity::of(status) == folder;
}

// The names an autosave tries for one snapshot before it gives up and says so.
constexpr int kNameTries = 100;

// Makes the window's record as the writer of its file (WriterRecord.h), before
// the file is first written under its name: false where the name is another
// writer's. A record that cannot be made for another reason leaves the file's
// writer unknown: a start that finds it then asks before taking it.
bool RecordWriter(Dokument& dok)
{
    dok.autosave.writer = std::make_shared<WriterRecord>();
    const QFileInfo file(dok.autosparfil);
    const Descriptor folder(
        Sys::openat(AT_FDCWD, QFile::encodeName(file.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_NOCTTY));
    return !folder.valid() || dok.autosave.writer->make(folder.get(), QFile::encodeName(file.fileName())) != EEXIST;
}

// Takes the first name for `tid` in the folder where nothing stands and no
// running writer has its record, among the first kNameTries numbers; false
// where all are taken. Two windows never share one: each writes its file
// before the next window looks, and a write that finds the name taken
// meanwhile takes the next.
bool TaNamn(Dokument& dok, const QString& folder, const QDateTime& tid)
{
    for (int nummer = 1; nummer <= kNameTries; ++nummer) {
        dok.autosparfil = AbsoluteName(folder + QLatin1Char('/') + AutosparNamn(tid, nummer));
        if (!NameIsTaken(dok.autosparfil) && RecordWriter(dok))
            return true;
    }
    return false;
}

// How a write of the autosave file went.
enum class AutosaveWrite {
    Written,
    Failed, // told already (once until a write succeeds)
    NameTaken, // anything but the window's own file stands at the name: nothing written
    Deleted, // the window's own file was deleted: nothing written
};

// Writes the file, which the window holds. A failed write is shown when it happens,
// once until a write of the file succeeds again; every snapshot tries again.
// A name where anything but the window's own regular file stands (another
// file, a link, a folder, a pipe, a device) is not the window's to write.
AutosaveWrite Skriv(Dokument::AutosaveHolding& holding, const QString& sokvag, const QByteArray& text)
{
    WriteFailure failure;
    WriteOutcome outcome = WriteOutcome::Failed;
    if (!WithinReadBound(text.size())) {
        // Never a file the program would refuse to recover.
        failure = WriteFailure::tooLarge(text.size());
    } else {
        // Its own file by identity, never through a link.
        outcome = WriteFileOutcome(sokvag, text, Flush::Later,
            holding.written ? Replacing::OwnFile(holding.identity, holding.content) : Replacing::NotAsked, &failure,
            &holding.identity, &holding.file);
    }
    const bool notOwn = failure.reason == WriteError::NameTaken || failure.reason == WriteError::NotRegular
        || failure.reason == WriteError::NameChanged;
    if (notOwn)
        return holding.written && !NameIsTaken(sokvag) ? AutosaveWrite::Deleted : AutosaveWrite::NameTaken;
    holding.current = outcome == WriteOutcome::Written;
    // Unconfirmed, the file written stands at the name: the window's own from now on.
    holding.written = holding.written || holding.current || failure.reason == WriteError::NotConfirmed;
    if (holding.current || failure.reason == WriteError::NotConfirmed)
        holding.content = FileFingerprint::of(text);
    // A flush that failed in the background is a failed write too, until one succeeds.
    if (holding.current && (failure = BackgroundFlushFailure(sokvag)).failed())
        holding.current = false;
    if (holding.current) {
        holding.failureShown = false;
    } else if (!std::exchange(holding.failureShown, true)) {
        Ui().showMessage(DynStrings::strAutosaveNotWritten().arg(sokvag, NotWrittenReason(failure, sokvag)));
    }
    return holding.current ? AutosaveWrite::Written : AutosaveWrite::Failed;
}

// Every name tried was taken, or found taken when written: the snapshot is not
// written, which is said once until a write succeeds; the next snapshot tries again.
void SagIngetFrittNamn(Dokument& dok, const QString& folder)
{
    dok.autosave = {};
    dok.autosparfil.clear();
    if (!std::exchange(dok.autosparMappSaknasVisat, true))
        Ui().showMessage(DynStrings::strAutosaveNoFreeName().arg(QDir::toNativeSeparators(folder)).arg(kNameTries));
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
    return AutosaveInUse(sokvag) == InUse::Yes;
}

InUse AutosaveInUse(const QString& path)
{
    FileDestination destination;
    FindDestination(path, &destination);
    return UseOf(destination);
}

bool ArAutosparfil(const FileDestination& destination)
{
    // The name given and where it leads, so that a link to such a file is the file.
    const bool nameThere = destination.throughLink && ArAutosparNamn(QFile::decodeName(destination.linkName))
        && MayBeDocumentsFolder(destination.linkFolder);
    const bool targetNamed = destination.folder.valid() && ArAutosparNamn(QFile::decodeName(destination.name));
    const bool targetThere = targetNamed && MayBeDocumentsFolder(IdentityOf(destination.folder.get()));
    // A window holds only a file it named as autosave files are named. A document
    // locked by another program's save is no autosave file: its save waits for it.
    const bool heldAutosave = targetNamed && HeldByAnother(destination);
    return nameThere || targetThere || heldAutosave;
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
        if (!TaNamn(dok, folder, tid)) {
            SagIngetFrittNamn(dok, folder);
            return;
        }
    }
    dok.autosparfil = AbsoluteName(dok.autosparfil);
    // Whatever came to stand at the name (before the window could write its own
    // file there, or in its place since) is left alone and the window takes
    // another name; for the file it had, it says so. Its own file deleted is
    // written again, and said. Said once the file is written: a message's loop may
    // end the program (the system's request to end), and what it leaves to be
    // recovered must already hold the change.
    QStringList said;
    const auto tell = qScopeGuard([&said] { ShowMessages(said); });
    for (int forsok = 1;; ++forsok) {
        const AutosaveWrite outcome = dok.autosave.writer || RecordWriter(dok)
            ? Skriv(dok.autosave, dok.autosparfil, text)
            : AutosaveWrite::NameTaken;
        const bool hadOwn = dok.autosave.written;
        if (outcome == AutosaveWrite::Deleted) {
            said.append(DynStrings::strAutosaveDeleted().arg(QDir::toNativeSeparators(dok.autosparfil)));
            // The name stays the window's, and so does its record.
            std::shared_ptr<WriterRecord> writer = std::move(dok.autosave.writer);
            dok.autosave = {};
            dok.autosave.writer = std::move(writer);
            continue;
        }
        if (outcome != AutosaveWrite::NameTaken)
            break;
        const QString tidigare = dok.autosparfil;
        const QString folder = QFileInfo(tidigare).absolutePath();
        dok.autosave = {};
        if (forsok >= kNameTries || !TaNamn(dok, folder, tid)) {
            SagIngetFrittNamn(dok, folder);
            return;
        }
        if (hadOwn) {
            said.append(DynStrings::strAutosaveNameTaken().arg(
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

void LeaveAutosaveFile(Dokument& dok)
{
    FinishBackgroundFileWork();
    if (dok.autosave.writer)
        dok.autosave.writer->leave();
    dok.autosave = {};
    dok.autosparfil.clear();
}

void TaBortAutosparfil(Dokument& dok)
{
    // Removed while still held, so that no other file can have taken its inode.
    if (!dok.autosparfil.isEmpty() && dok.autosave.written)
        RemoveOwnFile(dok.autosparfil, dok.autosave.identity, dok.autosave.content);
    dok.autosave = {};
    dok.autosparfil.clear();
}
