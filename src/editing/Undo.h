#pragma once
// Undo and redo through whole-document snapshots. Every change of an analysis
// ends with UndoSaveState, which records the document's XML text as the
// snapshot after the current one and writes the same text to the window's
// autosave file; Undo and Redo rebuild the document from a neighbouring
// snapshot and write that snapshot to the autosave file, so that the file always
// holds what the window shows. The open document wraps these and announces what
// they changed.
#include "fileformat/DokFromXML.h"

#include <optional>

class Dokument;

// Records the document as the snapshot after undoPoint (dropping the snapshots
// that Undo had stepped back over; with undoPoint -1 it becomes the only one),
// writes it to the autosave file (Autosparfil.h) and sets andrad. The snapshot
// that starts a history (undoPoint -1: the analysis as made or read) holds
// nothing to recover: it deletes the autosave file instead. Out of memory, it shows "Too
// many Undos (" + the last index + "). Please save the document." and a line
// break; andrad is set all the same, since the change itself has happened.
// Where the writer had to leave out characters that a document cannot hold, it
// takes them out of the analysis too (fileformat/UnwritableCharacters.h) before
// the snapshot, names the texts that lost them in a message and returns true:
// the panes must show the texts anew.
bool UndoSaveState(Dokument& dok);

// Writes the current snapshot to the autosave file: for a window that holds an
// analysis to recover that no change of its own made (one recovered at start).
void AutosaveCurrentState(Dokument& dok);

// Undo and Redo. Each sets andrad, also when there is no snapshot to step to and
// it only beeps (then it returns nothing). Otherwise it clears the selection,
// moves undoPoint by one, rebuilds the document from that snapshot and, when
// the snapshot read back whole, writes it to the autosave file before it returns
// the reader's report: the window then runs the steps that follow a read and
// shows its messages (DokFromXML.h lists them). Neither renumbers, re-places or
// records a snapshot.
std::optional<ReadReport> UndoPrevState(Dokument& dok);
std::optional<ReadReport> UndoNextState(Dokument& dok);
