#include "fileformat/DokumentFil.h"

#include "fileformat/DocumentBuilder.h"
#include "fileformat/DokToXML.h"
#include "fileformat/Libxml2Reading.h"
#include "fileformat/XmlBorjan.h"
#include "files/FileReading.h"
#include "files/FileTarget.h"
#include "files/LeftOverBackups.h"
#include "files/NotRead.h"
#include "files/SafeFile.h"
#include "files/WriteOutcome.h"
#include "model/Dokument.h"
#include "platform/FileNames.h"
#include "text/DynStrings.h"

#include <QDir>
#include <algorithm>

ReadReport ReadFile(Dokument& dokument, const QString& path, const Progress& progress)
{
    dokument.dokumentfil = path;
    ReadReport rapport;
    if (path.isEmpty())
        return rapport;

    XmlStartCheck xmlStart;
    // The file's bytes are the first half of the way, the parse the second.
    const Progress lasning
        = !progress ? Progress() : [&progress](qint64 done, qint64 total) { return progress(done, 2 * total); };
    const FileContent fil = ReadRegularFile(path, &xmlStart, lasning);
    if (fil.cancelled) {
        dokument.dokumentfil.clear();
        rapport.cancelled = true;
        return rapport;
    }
    if (fil.wrongStart) {
        // The message libxml2 gives for what the file begins with: its first
        // bytes show it, however many were read to tell.
        dokument.dokumentfil.clear();
        Dokument utkast;
        DocumentBuilder byggare(utkast);
        const Libxml2Reading reading
            = ReadWithLibxml2(fil.data.first(std::min<qsizetype>(fil.data.size(), 64 * 1024)), byggare);
        rapport.messages << reading.error + QStringLiteral(". Error Code: ") + QString::number(reading.errorCode);
        return rapport;
    }
    if (!fil.read) {
        dokument.dokumentfil.clear();
        rapport.messages << DynStrings::strFileNotRead().arg(QDir::toNativeSeparators(path), NotReadReason(fil));
        return rapport;
    }
    dokument.documentFileContent = fil.fingerprint;
    dokument.documentFileIdentity = fil.identity;
    dokument.titel = TitelAvFil(path);
    const Progress tolkning
        = !progress ? Progress() : [&progress](qint64 done, qint64 total) { return progress(total + done, 2 * total); };
    rapport = DokFromXML(dokument, fil.data, Textkalla::Fil, tolkning);
    if (rapport.cancelled) {
        dokument.dokumentfil.clear();
        return rapport;
    }
    if (rapport.outcome == LasResultat::StangFonster)
        return rapport;
    // A page setup belongs to the window that made it, never to the file.
    dokument.DokumentParametrar.setValue(QStringLiteral("utskriftsInstallning"), Value(QStringLiteral("nil")));
    dokument.valtElement.reset();
    // Save must not overwrite a file with an analysis that does not hold exactly
    // what the file holds.
    if (rapport.outcome != LasResultat::Ok)
        dokument.dokumentfil.clear();
    return rapport;
}

WriteOutcome WriteToFile(Dokument& dokument, const QString& path, const Replacing& replacing, WriteFailure* failure,
    const RefuseDestination& refuse)
{
    if (path.isEmpty())
        return WriteOutcome::Failed;
    const QByteArray text = DokToXMLText(dokument);
    // Never a file the program would refuse to open.
    if (!WithinReadBound(text.size())) {
        if (failure)
            *failure = WriteFailure::tooLarge(text.size());
        return WriteOutcome::Failed;
    }
    FileIdentity identity;
    WriteFailure why;
    const WriteOutcome outcome = WriteFileOutcome(path, text, Flush::Now, replacing, &why, &identity, nullptr, refuse);
    if (failure)
        *failure = why;
    // Unconfirmed, the file at the name holds this content all the same: the
    // next save finds it as this window's (the window stays changed).
    if (outcome == WriteOutcome::Written || why.reason == WriteError::NotConfirmed) {
        dokument.dokumentfil = path;
        dokument.documentFileContent = FileFingerprint::of(text);
        dokument.documentFileIdentity = identity;
        dokument.titel = TitelAvFil(path);
    }
    if (outcome != WriteOutcome::Written)
        return outcome;
    // The old content that killed saves of this file left, offered to the user
    // and readable, has served its turn.
    const QString written = dokument.leftOverBackups.isEmpty() ? QString() : WhereNameLeads(path);
    dokument.leftOverBackups.removeIf([&written](const LeftOverBackup& backup) {
        const bool removed = backup.document == written;
        if (removed)
            RemoveLeftOverBackup(backup);
        return removed;
    });
    return outcome;
}
