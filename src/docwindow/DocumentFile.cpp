// The window's document file: reading it in, writing and saving it.
#include "docwindow/HandelseFonster.h"
#include "platform/UserInteraction.h"

void HandelseFonster::MarkRecovered(const QString& titel)
{
    m_document.markRecovered(titel);
}

bool HandelseFonster::ReadFile(const QString& path)
{
    const ReadReport lasning = m_document.open(path);
    if (lasning.cancelled) {
        // Nothing was opened.
        close();
        return false;
    }
    // Told last, when the window shows the whole analysis as opened and the
    // autosave file holds it: a message box's event loop finds nothing half done.
    // A document that belongs to another program ends the report with its message.
    ShowMessages(lasning.messages);
    if (lasning.outcome == LasResultat::StangFonster) {
        close();
        return false;
    }
    return LastHelt(lasning.outcome);
}

bool HandelseFonster::WriteToFile(const QString& path)
{
    return m_document.saveTo(path);
}

bool HandelseFonster::mFileSave()
{
    return m_document.save();
}

bool HandelseFonster::_FileSave_Action()
{
    mFileSave();
    return true;
}

bool HandelseFonster::_FileSaveAs_Action()
{
    m_document.saveAs();
    return true;
}

bool HandelseFonster::_FileClose_Action()
{
    close();
    return true;
}
