#include "editing/Autosparfil.h"

#include "app/DynStrings.h"
#include "app/NotWritten.h"
#include "editing/AutosaveFolder.h"
#include "model/Dokument.h"
#include "platform/FileDestination.h"
#include "platform/FileNames.h"
#include "platform/FileTarget.h"
#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"
#include "platform/WriteOutcome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <map>
#include <memory>
#include <utility>

namespace
{

// What this process holds of one autosave name.
struct Innehav {
    std::unique_ptr<QLockFile> las; // tells other running copies that the name is taken
    bool skapad = false; // the window has written the file, so it is its own
    FileIdentity fil; // the file the window last wrote: the only one it writes or deletes
    bool aktuell = false; // the last write succeeded: the file holds the last snapshot
    bool felRapporterat = false; // a failed write has been shown since the last one that succeeded
};

// Every name an open window holds, by absolute path; used only by the thread
// that edits the documents.
std::map<QString, Innehav>& Register()
{
    static std::map<QString, Innehav> innehav;
    return innehav;
}

QString Absolut(const QString& sokvag)
{
    return AbsoluteName(sokvag);
}

enum class Las { Tagen, Upptagen, Omojlig };

// The lock file of the autosave file at mal, the path as WhereNameLeads gives it:
// named after the file, so that every name of one file finds its lock.
QString LasfilFor(const QString& mal)
{
    const QByteArray nyckel = QCryptographicHash::hash(mal.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/elvor/autosave-locks/") + QString::fromLatin1(nyckel) + QStringLiteral(".lock");
}

Las TaLas(const QString& lasfil, std::unique_ptr<QLockFile>& las)
{
    QDir().mkpath(QFileInfo(lasfil).absolutePath());
    auto fil = std::make_unique<QLockFile>(lasfil);
    // A window keeps its lock for hours: only a lock whose process has gone is stale.
    fil->setStaleLockTime(0);
    if (fil->tryLock(0)) {
        las = std::move(fil);
        return Las::Tagen;
    }
    return fil->error() == QLockFile::LockFailedError ? Las::Upptagen : Las::Omojlig;
}

// AutosparfilIAnvandning for the file at mal, where the path leads.
bool IAnvandning(const QString& mal)
{
    for (const auto& [namn, innehav] : Register())
        if (namn == mal || WhereNameLeads(namn) == mal)
            return true;
    std::unique_ptr<QLockFile> prov;
    return TaLas(LasfilFor(mal), prov) == Las::Upptagen;
}

// The first free name for `tid` in the folder, taken into the register. Where no
// lock can be made at all, the register and the file on disk still keep the
// windows of this copy apart.
QString TaNamn(const QString& folder, const QDateTime& tid)
{
    for (int nummer = 1;; ++nummer) {
        const QString sokvag = Absolut(folder + QLatin1Char('/') + AutosparNamn(tid, nummer));
        if (Register().count(sokvag) || NameIsTaken(sokvag))
            continue;
        Innehav innehav;
        if (TaLas(AutosparLasfil(sokvag), innehav.las) == Las::Upptagen)
            continue;
        Register().emplace(sokvag, std::move(innehav));
        return sokvag;
    }
}

// Writes the file, which the window holds. A failed write is shown when it happens,
// once until a write of the file succeeds again; every snapshot tries again.
// NameTaken, with nothing written, when another file has the name before the
// window made its own there, also while the window was writing: that file is not
// the window's to replace.
WriteOutcome Skriv(Innehav& innehav, const QString& sokvag, const QByteArray& text)
{
    if (!innehav.skapad && NameIsTaken(sokvag))
        return WriteOutcome::NameTaken;
    WriteFailure failure;
    // Its own file by identity, never through a link: a name that leads
    // elsewhere now is another's, and the window takes a new name.
    const WriteOutcome outcome = WriteFileOutcome(sokvag, text, Flush::Later,
        innehav.skapad ? Replacing::OwnFile(innehav.fil) : Replacing::NotAsked, &failure, &innehav.fil);
    if (outcome == WriteOutcome::NameTaken)
        return outcome;
    innehav.aktuell = outcome == WriteOutcome::Written;
    innehav.skapad = innehav.skapad || innehav.aktuell;
    // A flush that failed in the background is a failed write too, until one succeeds.
    if (innehav.aktuell && (failure = BackgroundFlushFailure(sokvag)).failed())
        innehav.aktuell = false;
    if (innehav.aktuell) {
        innehav.felRapporterat = false;
    } else if (!std::exchange(innehav.felRapporterat, true)) {
        Ui().showMessage(DynStrings::strAutosaveNotWritten().arg(sokvag, NotWrittenReason(failure, sokvag)));
    }
    return outcome;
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

QString AutosparLasfil(const QString& sokvag)
{
    return LasfilFor(WhereNameLeads(sokvag));
}

bool AutosparfilIAnvandning(const QString& sokvag)
{
    return IAnvandning(WhereNameLeads(sokvag));
}

bool ArAutosparfil(const QString& sokvag)
{
    // Where the path leads, found once for every check below.
    const QString mal = WhereNameLeads(sokvag);
    const QString dokumentMapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A name the reopening takes, in the Documents folder as it is on disk: a link
    // to the folder is the folder, and a link to such a file is the file.
    const auto iDokumentMappen = [&dokumentMapp](const QString& fil) {
        const QFileInfo info(fil);
        return ArAutosparNamn(info.fileName()) && WhereNameLeads(info.absolutePath()) == WhereNameLeads(dokumentMapp);
    };
    return (!dokumentMapp.isEmpty() && (iDokumentMappen(sokvag) || iDokumentMappen(mal))) || IAnvandning(mal);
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
    dok.autosparfil = Absolut(dok.autosparfil);
    // A file of this name that came from elsewhere before the window could write
    // its own, or that took the place of its own since, is left alone and the
    // window takes another name; for the file it had, it says so.
    while (Skriv(Register()[dok.autosparfil], dok.autosparfil, text) == WriteOutcome::NameTaken) {
        const bool hadOwn = Register()[dok.autosparfil].skapad;
        const QString tidigare = dok.autosparfil;
        Register().erase(tidigare);
        dok.autosparfil = TaNamn(QFileInfo(tidigare).absolutePath(), tid);
        if (hadOwn) {
            Ui().showMessage(DynStrings::strAutosaveNameTaken().arg(
                QDir::toNativeSeparators(tidigare), QDir::toNativeSeparators(dok.autosparfil)));
        }
    }
    if (Register()[dok.autosparfil].aktuell)
        dok.autosparMappSaknasVisat = false;
}

bool AutosparfilAktuell(const Dokument& dok)
{
    if (dok.autosparfil.isEmpty())
        return false;
    const auto it = Register().find(Absolut(dok.autosparfil));
    return it != Register().end() && it->second.aktuell;
}

bool AutosparfilPaDisk(const Dokument& dok)
{
    if (!AutosparfilAktuell(dok))
        return false;
    FinishBackgroundFileWork();
    Innehav& innehav = Register().at(Absolut(dok.autosparfil));
    if (BackgroundFlushFailure(dok.autosparfil).failed())
        innehav.aktuell = false;
    return innehav.aktuell;
}

void TaBortAutosparfil(Dokument& dok)
{
    if (dok.autosparfil.isEmpty())
        return;
    const auto it = Register().find(Absolut(dok.autosparfil));
    if (it != Register().end()) {
        if (it->second.skapad)
            RemoveOwnFile(it->first, it->second.fil);
        Register().erase(it);
    }
    dok.autosparfil.clear();
}
