// The window follows its document: the panes, the title and the menus come up
// to date with what the document announces; the title shown. Undo and Redo, whose reader's
// messages the window shows once the panes show what was restored.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Fonstertitel.h"

void HandelseFonster::followDocument()
{
    connect(&m_document, &AnalysisDocument::extentChanged, this, &HandelseFonster::updateScrollRanges);
    connect(&m_document, &AnalysisDocument::pictureChanged, huvudbilden, qOverload<>(&QWidget::update));
    connect(&m_document, &AnalysisDocument::titleChanged, this, &HandelseFonster::VisaTitel);
    connect(&m_document, &AnalysisDocument::viewChanged, this, &HandelseFonster::Event_EnableMenuItems);
    connect(&m_document, &AnalysisDocument::historyChanged, this, [this] {
        VisaTitel();
        Event_EnableMenuItems();
    });
}

void HandelseFonster::VisaTitel()
{
    // The title is the document's name alone (every proposed file name is built
    // from it), with the changed mark.
    SattTitelMedAndringsmarke(*this, analysis().titel);
    setWindowModified(analysis().andrad);
}

void HandelseFonster::EfterLasning(const std::optional<ReadReport>& lasning)
{
    if (!lasning)
        return;
    ShowMessages(lasning->messages);
    if (lasning->outcome == LasResultat::StangFonster)
        close();
}

void HandelseFonster::UndoPrevState()
{
    EfterLasning(m_document.undo());
}

void HandelseFonster::UndoNextState()
{
    EfterLasning(m_document.redo());
}
