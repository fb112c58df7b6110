// The window's document file: reading it in, writing and saving it, and the
// window's title that names it.
#include "docwindow/HandelseFonster.h"
#include "editing/Spara.h"
#include "fileformat/DokumentFil.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Fonstertitel.h"
#include "table/Tabell.h"
#include "text/DynStrings.h"

#include <QDir>

void HandelseFonster::VisaTitel()
{
    // The title is the document's name alone (every proposed file name is built
    // from it), with the changed mark.
    SattTitelMedAndringsmarke(*this, dok.titel);
    setWindowModified(dok.andrad);
}

void HandelseFonster::MarkRecovered(const QString& titel)
{
    dok.dokumentfil.clear();
    dok.titel = titel;
    dok.andrad = true;
    VisaTitel();
}

namespace
{

// What a reading of a file starts from and changes of a document, beside its
// analysis: the parameters and the column settings.
void TaInstallningar(Dokument& till, const Dokument& fran)
{
    till.DokumentParametrar = fran.DokumentParametrar;
    till.HKolumnNamn = fran.HKolumnNamn;
    till.OKolumnNamn = fran.OKolumnNamn;
    till.AKolumnNamn = fran.AKolumnNamn;
    till.BKolumnNamn = fran.BKolumnNamn;
    till.HKolumnAktiv = fran.HKolumnAktiv;
    till.HKolumnRitas = fran.HKolumnRitas;
    till.AKolumnRitas = fran.AKolumnRitas;
    till.BKolumnRitas = fran.BKolumnRitas;
    till.OKolumnRitas = fran.OKolumnRitas;
    till.TKolumnRitas = fran.TKolumnRitas;
}

// Reads the file into a document of its own on another thread, with progress and
// Cancel once it takes long: the window keeps painting its own meanwhile.
ReadReport LasMedFramsteg(Dokument& dok, const QString& path)
{
    Dokument last;
    TaInstallningar(last, dok);
    ReadReport lasning;
    const bool klar = Ui().runWithProgress(DynStrings::strReadingFile().arg(QDir::toNativeSeparators(path)),
        [&](const Progress& progress) { lasning = ::ReadFile(last, path, progress); });
    lasning.cancelled = lasning.cancelled || !klar;
    if (lasning.cancelled)
        return lasning;
    TaInstallningar(dok, last);
    dok.valtElement.reset();
    dok.Handelserna = std::move(last.Handelserna);
    dok.dokumentfil = last.dokumentfil;
    dok.documentFileContent = last.documentFileContent;
    dok.documentFileIdentity = last.documentFileIdentity;
    if (!last.titel.isEmpty())
        dok.titel = last.titel;
    return lasning;
}

} // namespace

bool HandelseFonster::ReadFile(const QString& path)
{
    const ReadReport lasning = LasMedFramsteg(dok, path);
    if (lasning.cancelled) {
        // Nothing was opened.
        dok.andrad = false;
        close();
        return false;
    }
    if (lasning.outcome == LasResultat::StangFonster) {
        // The document belongs to another program; its message ends the report.
        dok.andrad = false;
        ShowMessages(lasning.messages);
        close();
        return false;
    }
    SetKolumnNamnen(*huvudtabellen, QStringLiteral("H"));
    m_document.RenumberAll();
    FyllTabellen(*huvudtabellen);
    m_document.JusteraAllasPositioner();
    m_document.SetScrollValues();
    m_document.StartHistory();
    // Told last, when the window shows the whole analysis as opened and the
    // autosave file holds it: a message box's event loop finds nothing half done.
    ShowMessages(lasning.messages);
    return LastHelt(lasning.outcome);
}

bool HandelseFonster::WriteToFile(const QString& path)
{
    const bool skrivet = SaveDocumentTo(dok, path, Replacing::Confirmed);
    VisaTitel();
    return skrivet;
}

bool HandelseFonster::mFileSave()
{
    const bool sparat = ::mFileSave(dok);
    VisaTitel();
    return sparat;
}

bool HandelseFonster::_FileSave_Action()
{
    mFileSave();
    return true;
}

bool HandelseFonster::_FileSaveAs_Action()
{
    mFileSaveAs(dok);
    VisaTitel();
    return true;
}

bool HandelseFonster::_FileClose_Action()
{
    close();
    return true;
}
