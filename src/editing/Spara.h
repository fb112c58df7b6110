#pragma once
// The save commands of a document window. They ask for a file where needed,
// never write to an autosave file (Autosparfil.h), and change dokumentfil, titel
// and andrad only after a write that succeeded; the window then mirrors them.
#include "files/Replacing.h"

#include <QString>

class Dokument;

// The window's WriteToFile: writes the document to the file (fileformat's
// WriteToFile) under the wait cursor, then tells the user how it went. Without
// Replacing::Confirmed, a file that takes the name while the document is written
// (other than the one agreed to, Replacing::FileSeen) gets the replace question:
// OK writes over it, Cancel keeps it and writes nothing (false, no message). A
// failure gives a message naming the file and the system's reason, and changes
// nothing. True when written; an empty path writes nothing and gives false.
bool SaveDocumentTo(Dokument& dokument, const QString& path, Replacing replacing);

// The folder of the document file, else the Documents folder: where Save As starts.
QString Dokumentmapp(const Dokument& dokument);

// Save: writes to the document file, or asks for one (proposing titel + ".qorh");
// clears andrad after a write that succeeded. When the file no longer holds what
// this document last read or wrote (another window or program saved it), asks
// first whether to replace it; Cancel writes nothing. OK is for the file asked
// about: another file put at the name while the question is up is asked about in
// turn. False when cancelled or failed.
bool mFileSave(Dokument& dokument);

// Save As: always asks for a file; writes it and clears andrad on success. A name
// typed without ".qorh" gets it, and the replace question comes first when that
// makes the name of an existing file (AskForSaveFile); Cancel writes nothing.
bool mFileSaveAs(Dokument& dokument);
