// After a change to the analysis: the numbers, the places, the scroll ranges and
// the undo snapshot; Undo and Redo, which bring the panes up to date with what
// they restored.
#include "docwindow/HandelseFonster.h"
#include "editing/Handelselista.h"
#include "editing/Undo.h"
#include "layout/Placering.h"
#include "platform/UserInteraction.h"
#include "table/Tabell.h"

void HandelseFonster::RenumberAll()
{
    ::RenumberAll(dok);
}

void HandelseFonster::JusteraAllasPositioner()
{
    ::JusteraAllasPositioner(dok);
}

void HandelseFonster::UndoSaveState()
{
    if (::UndoSaveState(dok)) {
        FyllTabellen(*this);
        repaintPicture();
    }
    VisaTitel();
    Event_EnableMenuItems();
}

void HandelseFonster::PlaceraOchSpara()
{
    JusteraAllasPositioner();
    SetScrollValues();
    UndoSaveState();
}

void HandelseFonster::EfterLasning(const std::optional<ReadReport>& lasning)
{
    if (lasning && lasning->outcome == LasResultat::StangFonster) {
        ShowMessages(lasning->messages);
        close();
        return;
    }
    if (lasning) {
        SetKolumnNamnen(*this, QStringLiteral("H"));
        // The reader has already given the elements their drawn-field flags.
        FyllTabellen(*this);
        SetScrollValues();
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
