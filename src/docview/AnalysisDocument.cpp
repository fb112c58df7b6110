#include "docview/AnalysisDocument.h"

#include "editing/Handelselista.h"
#include "editing/Undo.h"
#include "layout/Placering.h"

void AnalysisDocument::RenumberAll()
{
    ::RenumberAll(dok);
}

void AnalysisDocument::JusteraAllasPositioner()
{
    ::JusteraAllasPositioner(dok);
}

void AnalysisDocument::FyllTabellen()
{
    emit rowsChanged();
}

void AnalysisDocument::SetScrollValues()
{
    emit extentChanged();
}

void AnalysisDocument::UndoSaveState()
{
    if (::UndoSaveState(dok)) {
        emit rowsChanged();
        emit pictureChanged();
    }
    emit historyChanged();
}

void AnalysisDocument::PlaceraOchSpara()
{
    JusteraAllasPositioner();
    SetScrollValues();
    UndoSaveState();
}

void AnalysisDocument::StartHistory()
{
    dok.undoPoint = -1;
    UndoSaveState();
    dok.andrad = false;
    emit titleChanged();
}
