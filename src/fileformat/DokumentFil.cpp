#include "fileformat/DokumentFil.h"

#include "app/DynStrings.h"
#include "app/NameTaken.h"
#include "app/NotWritten.h"
#include "fileformat/DokToXML.h"
#include "fileformat/Teckenkodning.h"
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

namespace
{

// Tells the user once when bytes of the file were read as Windows-1252 or could
// not be read. False when the encoding is one the program does not read.
bool BerattaOmKodning(const QString& path, const DokumentText& text)
{
    const QString fil = QDir::toNativeSeparators(path);
    switch (text.utfall) {
    case DokumentText::Utfall::Utf8:
    case DokumentText::Utfall::Konverterad:
        break;
    case DokumentText::Utfall::Blandad:
        Ui().showMessage(DynStrings::strErrorKodningBlandad().arg(fil, text.kodning));
        break;
    case DokumentText::Utfall::Skadad:
        Ui().showMessage(DynStrings::strErrorKodningSkadad().arg(fil, text.kodning));
        break;
    case DokumentText::Utfall::Sammansatt:
        Ui().showMessage(DynStrings::strErrorKodningSammansatt().arg(fil, text.kodning));
        break;
    case DokumentText::Utfall::OkandKodning:
        Ui().showMessage(DynStrings::strErrorKodningOkand().arg(fil, text.kodning));
        return false;
    }
    return true;
}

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

    const FileContent fil = ReadRegularFile(path);
    if (!fil.read) {
        dokument.dokumentfil.clear();
        Ui().showMessage(DynStrings::strFileNotRead().arg(
            QDir::toNativeSeparators(path), fil.notRegular ? DynStrings::strNotARegularFile() : fil.systemError));
        return LasResultat::Misslyckades;
    }
    const QByteArray& bytes = fil.data;
    dokument.dokumentfilensInnehall = FileFingerprint::of(bytes);
    const DokumentText text = DokumentTextIUtf8(bytes);
    if (!BerattaOmKodning(path, text)) {
        dokument.dokumentfil.clear();
        return LasResultat::Misslyckades;
    }

    dokument.titel = TitelAvFil(path);
    LasResultat resultat = DokFromXML(dokument, text.utf8);
    if (resultat == LasResultat::StangFonster)
        return resultat;
    // A page setup belongs to the window that made it, never to the file.
    dokument.DokumentParametrar.setValue(QStringLiteral("utskriftsInstallning"), Value(QStringLiteral("nil")));
    dokument.valtElement.reset();
    // Save must not overwrite a damaged file with what little was read, nor with a
    // text that is not exactly what the file holds: characters left out, or read
    // in another encoding than the file's own, or standing in for ones that could
    // not be read.
    const bool gissad = text.utfall == DokumentText::Utfall::Blandad || text.utfall == DokumentText::Utfall::Skadad
        || text.utfall == DokumentText::Utfall::Sammansatt;
    if (resultat == LasResultat::Ok && gissad)
        resultat = LasResultat::Lagad;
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
    const WriteOutcome utfall = WriteAskingIfTaken(path, replacing, [&](Replacing ersattning) {
        const VantMarkor markor;
        // Serialised once, for the first write.
        if (text.isNull())
            text = DokToXMLText(dokument);
        return WriteFileOutcome(path, text, Flush::Now, ersattning, &fel);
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
    dokument.titel = TitelAvFil(path);
    return true;
}
