// The window's document file: reading it in, writing and saving it, and the
// window's title that names it.
#include "docwindow/HandelseFonster.h"
#include "editing/Spara.h"
#include "fileformat/DokumentFil.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Fonstertitel.h"
#include "table/Tabell.h"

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

bool HandelseFonster::ReadFile(const QString& path)
{
    const ReadReport lasning = ::ReadFile(dok, path);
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
