#pragma once
// The editing commands of a document window: new elements, editing an element
// in its dialog, delete, copy, cut and paste, sizing and placing. Each acts on
// the document of the view it is given and on its selection, which it finds by
// identity in the analysis: a selection that is no longer part of the analysis
// makes a command do nothing. A command makes its change through the document,
// naming what it touched; the document ends it (with the undo snapshot, which
// also rewrites the autosave file) and the panes follow what it announces.
#include <memory>

class Dokument;
class DocumentView;
class QORSObjekt;

// The element kept for pasting, one for the whole program: a copy of its own,
// never an element of an analysis. Empty: nothing copied yet.
extern std::shared_ptr<QORSObjekt> kopieratElement;

// New event, deviation, barrier, cause and text box: the element opens in its
// dialog and, after OK, joins the analysis and becomes the selection.
void mNyHandelse(DocumentView& fonster);
void mNyAvvikelse(DocumentView& fonster);
void mNyBarrier(DocumentView& fonster);
void mNyOrsak(DocumentView& fonster);
void mNyText(DocumentView& fonster);

// Copy: the selected element's box text to the clipboard and a copy of it to
// kopieratElement; with nothing selected, a picture of the whole diagram to the
// clipboard. Changes neither the selection nor the history.
void KopieraValtElement(DocumentView& fonster);
// Copy, then delete without asking when the copy succeeded.
void mEditCut(DocumentView& fonster);
// Inserts a new copy of kopieratElement where its kind and the selection say.
void mEditPaste(DocumentView& fonster);

// Deletes the selected element with everything it owns, asking first when the
// document's visaVarningar is on.
void RaderaValtElement(DocumentView& fonster);
// The same, asking first (and saying "Nothing to delete!" without a selection)
// only when fragaForst is true.
void RaderaValtElement(DocumentView& fonster, bool fragaForst);

// Opens the element's edit dialog; after OK the document's steps run and a
// snapshot is recorded. Nothing for none, or for an element outside the analysis.
void RedigeraElement(DocumentView& fonster, const std::shared_ptr<QORSObjekt>& element);

// Fits the selected element's size to its text (every element's without a
// selection); Reset Size gives them their standard size. Then every element is
// placed again, with the scroll ranges and a snapshot.
void mJusteraStorlek(DocumentView& fonster);
void mResetStorlek(DocumentView& fonster);
// A placing command of the layout (mJusteraPositioner, AnalysdelGles,
// AnalysdelIhop), then the scroll ranges and a snapshot.
void PlaceringsKommando(DocumentView& fonster, void (*kommando)(Dokument&));
// Paste Appearance: the selection takes the look of kopieratElement and every
// element is placed again; a beep without a selection or a copy.
void PasteAppearance(DocumentView& fonster);
