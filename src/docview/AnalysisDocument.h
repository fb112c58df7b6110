#pragma once
// One open document as the windowed subsystems work on it: the analysis, with
// its selection and its undo history, held privately, and what the document
// announces when it changed. The document is the analysis's only writer: a
// command reads it through analysis() and changes it through change() or
// apply(), which run the edit and then one step that ends every change, in the
// order renumber, place, measure, snapshot, and announce what changed. The panes
// that show the analysis (the table, the picture, the window's title and menus)
// only listen; no command refreshes a pane and no listener moves an element.
//
// Every announcement is delivered at once (direct connections), so when a change
// returns, the panes show what it announced; the snapshot has written the
// autosave file before it returns.
#include "fileformat/DokFromXML.h"
#include "model/Dokument.h"

#include <QFlags>
#include <QObject>
#include <QTextDocument>
#include <functional>
#include <optional>

class AnalysisDocument : public QObject
{
    Q_OBJECT
public:
    // What a change touched. The first four are the steps that end it, run in this
    // order; the rest say what else changed, for the announcements. A change that
    // touched nothing shown (a gesture's points) says Nothing.
    enum Aspect : unsigned {
        Nothing = 0,
        Renumber = 1u << 0, // every element's number follows its place (the rows change)
        Place = 1u << 1, // every element is placed again, then measured
        Measure = 1u << 2, // the margin pass: the drawing's origin and its far corner
        Snapshot = 1u << 3, // the undo snapshot and the autosave file
        Rows = 1u << 4, // the elements' rows or texts
        Picture = 1u << 5, // something drawn
        Selection = 1u << 6, // the selection, chosen outside the table
        View = 1u << 7, // a view setting with a check mark
        Columns = 1u << 8, // the event columns or their order (the rows follow)
        Title = 1u << 9, // the title, the file or the changed mark
    };
    Q_DECLARE_FLAGS(Aspects, Aspect)
    // A whole change of the analysis: renumbered, placed, measured and recorded.
    static constexpr Aspects kEdit { Renumber | Place | Measure | Snapshot | Rows | Picture };

    AnalysisDocument() = default;

    // The analysis as it stands; a command keeps no reference to it across a change.
    const Dokument& analysis() const { return dok_; }
    // The running-text document that the text export builds and shows.
    QTextDocument runningText;

    // --- changing the analysis ---
    // Runs `edit` on the analysis, then ends the change: the steps that `what`
    // names, in their order, and the announcements of what it changed.
    void change(Aspects what, const std::function<void(Dokument&)>& edit);
    // The same, where the edit itself tells what it changed (a command that can be
    // cancelled half way, or that finds there is nothing to do).
    void apply(const std::function<Aspects(Dokument&)>& edit);
    // The element becomes the selection (none: empty), announced to the table and the picture.
    void select(std::shared_ptr<QORSObjekt> element);
    // Runs `edit` on the analysis, ends it with the steps of `what` but the
    // snapshot, and makes the result the only snapshot, unchanged, so Undo cannot
    // step back to what stood before: a new window's blank analysis, an import.
    void begin(Aspects what, const std::function<void(Dokument&)>& edit);

    // --- undo and redo ---
    // Steps back or forward one snapshot; the panes follow. The reader's report,
    // none when there was no snapshot to step to (it beeped).
    std::optional<ReadReport> undo();
    std::optional<ReadReport> redo();

    // --- the document's file ---
    // Reads the file into the analysis and ends it as every change ends, as the
    // only snapshot; a document that asks to close its window is left unchanged.
    ReadReport open(const QString& path);
    // Writes the analysis to the file; false when it was not written (told).
    bool saveTo(const QString& path);
    // Save and Save As; false when the document was not saved.
    bool save();
    bool saveAs();
    // A document reopened from a left-over autosave file: no document file, so
    // Save asks for a name, and changed, so closing asks to save; its autosave
    // file holds it at once, so that a crash brings it back again.
    void markRecovered(const QString& titel);
    // The document is closed: its autosave file goes.
    void close();
    // The program ends at the system's request (a logout, a shutdown), asking
    // nothing: a changed analysis stays in its autosave file to be recovered, an
    // unchanged one leaves nothing, and whatever closes the window then deletes nothing.
    void endBySystem();

    // --- requests to the panes, which change nothing ---
    // A command on the picture begins: an edit still open in a pane (a cell being
    // typed in) ends first and writes what was typed.
    void endPendingEdits();
    // The selection steps to the next (`steg` 1) or the previous (−1) element in
    // the table's order, passing through none at either end (Tab in the picture).
    void stepSelection(int steg);

signals:
    // The elements' rows, texts or order changed.
    void rowsChanged();
    // The selection changed (valtElement) without a change to the rows.
    void selectionChanged();
    void selectionStepped(int steg);
    // The event columns or their order changed; rowsChanged follows.
    void columnsChanged();
    // The drawing's extent may have changed, or its scale.
    void extentChanged();
    // Something drawn changed.
    void pictureChanged();
    // A view setting with a check mark changed.
    void viewChanged();
    // The title or the changed mark changed.
    void titleChanged();
    // A snapshot was taken or stepped to: the title's changed mark and Undo and Redo follow.
    void historyChanged();
    void pendingEditsEnd();

private:
    // The step that ends every change, then the announcements.
    void finish(Aspects what);
    void announce(Aspects what);
    // After a snapshot was restored: the panes follow what was read.
    std::optional<ReadReport> restored(std::optional<ReadReport> lasning);
    // The analysis as it stands is the only snapshot, unchanged.
    void startHistory();

    Dokument dok_;
    // Tests build their fixtures directly on the analysis (tests/support).
    friend struct AnalysisSetup;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnalysisDocument::Aspects)
