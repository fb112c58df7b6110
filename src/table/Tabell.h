#pragma once
// The table's operations and the handlers of its events: the
// headings, the fill, the row of each element and the selection, cell editing,
// and the table's keys, double click and context menu.
#include "table/Kolumner.h"

#include <QPoint>
#include <memory>

class chpListbox;
class QORSObjekt;

// Connects the table's events to the handlers below, and the table to what its
// document announces (rows, selection, columns, edits to end); once, when the
// window creates its controls.
void KopplaTabellen(chpListbox& tabell);

// The column count (at least 5) and the headings for one element kind: "A"
// deviation, "B" barrier, "O" cause, "T" text box (letter case ignored),
// anything else events.
void SetKolumnNamnen(chpListbox& tabell, const QString& kind);
// Rebuilds every row from the analysis, keeping the selected element selected
// (reported once through the table's Change) and the column widths: a table
// with rows hands its widths to kolumnVidder first; an empty one starts from
// the initial widths, unless kolumnVidder was read in since the last fill;
// kolumnVidder is applied at the end. Rows that fill an empty table with no
// row selected come with the event headings.
void FyllTabellen(chpListbox& tabell);
// kolumnVidder := "80" then ", 180" for each further column; blanks the headings after the first.
void InitKolumnVidder(chpListbox& tabell);
// True when the rows were built for the event columns the document has now.
bool TabellenAktuell(const chpListbox& tabell);

// The element a row stands for; empty for no row.
std::shared_ptr<QORSObjekt> GetDetta(const chpListbox& tabell, int row);
// Selects the row of the selected element; none when nothing is selected. An
// element that no row shows leaves the table's selection as it was.
void SetTabellSelection(chpListbox& tabell);
// The next and the previous row, passing through "none selected" at either end;
// then the picture repaints.
void NastaElement(chpListbox& tabell);
void ForegaendeElement(chpListbox& tabell);
// The selected row changed: its element becomes the selection, marked, with its
// kind's headings; no row clears the selection and keeps the headings.
void huvudtabellen_Change(chpListbox& tabell);

// A press on a cell: opens its editor when the column has a field for the
// selected element's kind. True when an editor opened.
bool huvudtabellen_CellClick(chpListbox& tabell, int row, int column);
// Tab or Shift+Tab ended the edit of `column`: opens the next (`steg` 1) or the
// previous (−1) cell of the selection's row that has a field; past the row's end,
// the first (Shift+Tab: last) such cell of the next (previous) row, which becomes
// the selection. Past the table's end no cell opens, with a beep.
void huvudtabellen_CellTab(chpListbox& tabell, int column, int steg);
// Opens the editor of a cell; in a barrier's type column the type menu offers
// the three type texts.
void RedigeraDennaCell(chpListbox& tabell, int row, int column);
// An edit ended with its text in the cell: writes it into the row's element when
// that is the selection, then sizes, and runs the document's steps: places,
// refills, the scroll ranges and the undo snapshot.
void huvudtabellen_CellAction(chpListbox& tabell, int row, int column);
// Puts the clipboard's text into the cell being edited; nothing without text or editor.
void PasteITabellen(chpListbox& tabell);

// Backspace deletes the selected element, Return opens its edit dialog.
void huvudtabellen_KeyDown(chpListbox& tabell, int key);
// Opens the selected element's edit dialog; a beep when nothing is selected.
void huvudtabellen_DoubleClick(chpListbox& tabell);
// Copy, Paste (only while the clipboard holds text) and Clear.
void huvudtabellen_ContextMenu(chpListbox& tabell, QPoint global);
