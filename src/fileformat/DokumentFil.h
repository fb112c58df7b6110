#pragma once
// Opening and saving document files (".qorh"). These functions do the data and
// file work of the window's file commands; the window wraps them.
//
// ReadFile(dokument, path), then the window runs, in this order, when the result
// is not StangFonster:
//   SetKolumnNamnen("H"); RenumberAll; FyllTabellen; JusteraAllasPositioner;
//   SetScrollValues; undoPoint = -1 and UndoSaveState; andrad = false (and the
//   window's changed mark cleared).
// (ReadFile has already set dokumentfil, titel, utskriftsInstallning "nil" and the
// empty selection, and the reader has given the elements their drawn-field flags.)
// On StangFonster the window closes itself and does nothing else.
//
// WriteToFile changes dokumentfil and titel only after a write that succeeded;
// the save commands (editing/Spara.h) build on it.
#include "fileformat/DokFromXML.h"

#include <QString>

class Dokument;

// Reads the file into the document. A file that cannot be read gives one message
// naming it and leaves the document as it was, without a document file. A read
// that ends early leaves the document without a document file, so that Save asks
// for a name instead of overwriting the damaged file. Returns Ok only for a
// complete read. An empty path only clears dokumentfil.
LasResultat ReadFile(Dokument& dokument, const QString& path);

// Writes the document to the file through a safe save (a failure never leaves a
// half-written file), shows the wait cursor meanwhile, and on success makes the
// file the document file and its name up to the first "." the title. On failure a
// message names the file and nothing changes. Leaves andrad alone. An empty path
// writes nothing and returns false.
bool WriteToFile(Dokument& dokument, const QString& path);
