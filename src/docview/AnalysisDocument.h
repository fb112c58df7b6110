#pragma once
// One open document as the windowed subsystems work on it: the analysis (`dok`,
// with its selection and its undo history) and what it announces when it
// changed. A command changes the analysis and runs the steps that follow a
// change, in their order; each step announces what it changed, and the panes
// that show it (the table, the picture, the window's title and menus) bring
// themselves up to date. No command refreshes a pane.
//
// Every announcement is delivered at once (direct connections), so when a step
// returns, the panes show what it announced; UndoSaveState has written the
// autosave file before it returns.
#include "model/Dokument.h"

#include <QObject>
#include <QTextDocument>

class AnalysisDocument : public QObject
{
    Q_OBJECT
public:
    AnalysisDocument() = default;

    Dokument dok;
    // The running-text document that the text export builds and shows.
    QTextDocument runningText;

    // --- the steps that follow a change ---
    // Every element's number follows its place.
    void RenumberAll();
    // Every element is placed again.
    void JusteraAllasPositioner();
    // The table's rows are built again from the analysis (rowsChanged).
    void FyllTabellen();
    // The drawing's extent is measured again; the scroll ranges follow and the
    // picture paints again (extentChanged).
    void SetScrollValues();
    // The undo snapshot and the autosave file of the analysis as it stands; the
    // title and the menus follow (historyChanged). Texts that the snapshot had
    // to change are shown anew (rowsChanged, pictureChanged).
    void UndoSaveState();
    // The tail of a change: every element re-placed, the scroll ranges, the snapshot.
    void PlaceraOchSpara();
    // The analysis as just opened or imported is the only snapshot, so Undo
    // cannot step back to the empty window, and the autosave file holds it; it
    // counts as unchanged.
    void StartHistory();

signals:
    // The elements' rows, texts or order changed.
    void rowsChanged();
    // The selection changed (valtElement) without a change to the rows.
    void selectionChanged();
    // The selection steps to the next (`steg` 1) or the previous (−1) element in
    // the table's order, passing through none at either end (Tab in the picture).
    void selectionStepped(int steg);
    // The event columns or their order changed; the table had `tidigareAntal`
    // columns before.
    void columnsChanged(int tidigareAntal);
    // The drawing's extent may have changed.
    void extentChanged();
    // Something drawn changed.
    void pictureChanged();
    // The title or the changed mark changed.
    void titleChanged();
    // A snapshot was taken: the title's changed mark and Undo and Redo follow.
    void historyChanged();
    // A command on the picture begins: an edit still open in a pane (a cell
    // being typed in) ends first and writes what was typed.
    void endPendingEdits();
};
