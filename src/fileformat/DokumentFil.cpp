#include "fileformat/DokumentFil.h"

#include "fileformat/DokToXML.h"
#include "model/Dokument.h"
#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The window title that a file name gives: the name up to its first ".".
QString TitelAvFil(const QString& path)
{
    const QString namn = QFileInfo(path).fileName();
    const qsizetype punkt = namn.indexOf(QLatin1Char('.'));
    return punkt < 0 ? namn : namn.left(punkt);
}

// The wait cursor for as long as the object lives, on every path.
class VantMarkor {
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

    QFile fil(path);
    QByteArray text;
    if (fil.open(QIODevice::ReadOnly))
        text = fil.readAll();
    if (!fil.isOpen() || fil.error() != QFileDevice::NoError) {
        dokument.dokumentfil.clear();
        Ui().showMessage(QStringLiteral("The file \"%1\" could not be read: %2")
                             .arg(QDir::toNativeSeparators(path), fil.errorString()));
        return LasResultat::Misslyckades;
    }
    fil.close();

    dokument.titel = TitelAvFil(path);
    const LasResultat resultat = DokFromXML(dokument, text);
    if (resultat == LasResultat::StangFonster)
        return resultat;
    // A page setup belongs to the window that made it, never to the file.
    dokument.DokumentParametrar.setValue(QStringLiteral("utskriftsInstallning"), Value(QStringLiteral("nil")));
    dokument.valtElement.reset();
    // Save must not overwrite a damaged file with what little was read.
    if (resultat == LasResultat::Misslyckades)
        dokument.dokumentfil.clear();
    return resultat;
}

bool WriteToFile(Dokument& dokument, const QString& path)
{
    if (path.isEmpty())
        return false;
    QString fel;
    bool skrivet = false;
    {
        const VantMarkor markor;
        skrivet = WriteFileSafely(path, DokToXMLText(dokument), &fel);
    }
    if (!skrivet) {
        Ui().showMessage(QStringLiteral("The document could not be saved to \"%1\": %2")
                             .arg(QDir::toNativeSeparators(path), fel));
        return false;
    }
    dokument.dokumentfil = path;
    dokument.titel = TitelAvFil(path);
    return true;
}
