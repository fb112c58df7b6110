// The window follows its document: the panes, the title and the menus come up
// to date with what the document announces. Undo and Redo, which bring the
// panes up to date with what they restored.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "editing/Undo.h"
#include "platform/UserInteraction.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

void HandelseFonster::followDocument()
{
    connect(&m_document, &AnalysisDocument::extentChanged, this, &HandelseFonster::updateScrollRanges);
    connect(&m_document, &AnalysisDocument::pictureChanged, huvudbilden, qOverload<>(&QWidget::update));
    connect(&m_document, &AnalysisDocument::titleChanged, this, &HandelseFonster::VisaTitel);
    connect(&m_document, &AnalysisDocument::historyChanged, this, [this] {
        VisaTitel();
        Event_EnableMenuItems();
    });
}

void HandelseFonster::EfterLasning(const std::optional<ReadReport>& lasning)
{
    if (lasning && lasning->outcome == LasResultat::StangFonster) {
        ShowMessages(lasning->messages);
        close();
        return;
    }
    if (lasning) {
        SetKolumnNamnen(*huvudtabellen, QStringLiteral("H"));
        // The reader has already given the elements their drawn-field flags.
        FyllTabellen(*huvudtabellen);
        m_document.SetScrollValues();
    }
    VisaTitel();
    Event_EnableMenuItems();
    // Told once the window shows what was read.
    if (lasning)
        ShowMessages(lasning->messages);
}

void HandelseFonster::UndoPrevState()
{
    EfterLasning(::UndoPrevState(dok));
}

void HandelseFonster::UndoNextState()
{
    EfterLasning(::UndoNextState(dok));
}
