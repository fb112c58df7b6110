#include "fileformat/DokumentFil.h"

#include "app/DynStrings.h"
#include "app/NameTaken.h"
#include "app/NotWritten.h"
#include "fileformat/DokToXML.h"
#include "fileformat/Libxml2Lasning.h"
#include "fileformat/XmlBorjan.h"
#include "model/Dokument.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>

namespace
{

// The wait cursor for as long as the object lives, on every path.
class VantMarkor
{
public:
    VantMarkor()
    {
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~VantMarkor()
    {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
    VantMarkor(const VantMarkor&) = delete;
    VantMarkor& operator=(const VantMarkor&) = delete;
};

} // namespace

LasResultat ReadFile(Dokument& dokument, const QString& path)
{
    dokument.dokumentfil = path;
    if (path.isEmpty())
        return LasResultat::Misslyckades;

    const FileContent fil = ReadRegularFile(path, BorjarSomXml);
    if (fil.wrongStart) {
        // The message libxml2 gives for what the file begins with: its first
        // bytes show it, however many were read to tell.
        dokument.dokumentfil.clear();
        pugi::xml_document xml;
        const Libxml2Lasning lasning
            = LasMedLibxml2(fil.data.first(std::min<qsizetype>(fil.data.size(), 64 * 1024)), xml);
        Ui().showMessage(lasning.fel + QStringLiteral(". Error Code: ") + QString::number(lasning.felkod));
        return LasResultat::Misslyckades;
    }
    if (!fil.read) {
        dokument.dokumentfil.clear();
        Ui().showMessage(DynStrings::strFileNotRead().arg(
            QDir::toNativeSeparators(path), fil.notRegular ? DynStrings::strNotARegularFile() : fil.systemError));
        return LasResultat::Misslyckades;
    }
    dokument.dokumentfilensInnehall = FileFingerprint::of(fil.data);
    dokument.dokumentfilensIdentitet = fil.identity;
    dokument.titel = TitelAvFil(path);
    const LasResultat resultat = DokFromXML(dokument, fil.data);
    if (resultat == LasResultat::StangFonster)
        return resultat;
    // A page setup belongs to the window that made it, never to the file.
    dokument.DokumentParametrar.setValue(QStringLiteral("utskriftsInstallning"), Value(QStringLiteral("nil")));
    dokument.valtElement.reset();
    // Save must not overwrite a file with an analysis that does not hold exactly
    // what the file holds.
    if (resultat != LasResultat::Ok)
        dokument.dokumentfil.clear();
    return resultat;
}

bool WriteToFile(Dokument& dokument, const QString& path, Replacing replacing)
{
    if (path.isEmpty())
        return false;
    QByteArray text;
    WriteFailure fel;
    FileIdentity skriven;
    const WriteOutcome utfall = WriteAskingIfTaken(path, replacing, [&](Replacing ersattning) {
        const VantMarkor markor;
        // Serialised once, for the first write.
        if (text.isNull())
            text = DokToXMLText(dokument);
        return WriteFileOutcome(path, text, Flush::Now, ersattning, &fel, &skriven);
    });
    if (utfall == WriteOutcome::NameTaken)
        return false;
    if (utfall == WriteOutcome::Failed) {
        Ui().showMessage(
            DynStrings::strDocumentNotSaved().arg(QDir::toNativeSeparators(path), NotWrittenReason(fel, path)));
        return false;
    }
    dokument.dokumentfil = path;
    dokument.dokumentfilensInnehall = FileFingerprint::of(text);
    dokument.dokumentfilensIdentitet = skriven;
    dokument.titel = TitelAvFil(path);
    return true;
}
