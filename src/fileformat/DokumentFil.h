#pragma once
// Opening and saving document files (".qorh"). These functions do the data and
// file work of the window's file commands; the open document wraps them.
//
// ReadFile(dokument, path), then, when the outcome is not StangFonster, the
// document ends the read as every change ends (renumbered, placed, measured; the
// table's headings, rows and the title follow), makes it the only snapshot with
// andrad false, and last the window shows the report's messages in order.
// (ReadFile has already set dokumentfil, titel, utskriftsInstallning "nil" and the
// empty selection, and the reader has given the elements their drawn-field flags.)
// On StangFonster the window shows the messages, closes itself and does nothing
// else. Neither function here shows or asks anything.
//
// The title is the file's name up to its first "." (TitelAvFil, platform/FileNames.h):
// "plan.rev.qorh" gives "plan".
//
// WriteToFile changes dokumentfil and titel only after a write that succeeded,
// or whose file stands at the name unconfirmed (WriteError::NotConfirmed);
// the save commands (editing/Spara.h) build on it and tell the user.
#include "fileformat/DokFromXML.h"
#include "files/SafeFile.h"
#include "files/WriteOutcome.h"

#include <QString>

class Dokument;

// Reads the file into the document (DokFromXML). A file that cannot be read, or
// is no regular file (a folder, pipe, socket or device: refused before it is
// opened, so a pipe cannot hold the program), gives one message naming it and
// leaves the document as it was, without a document file; one whose first bytes
// cannot begin an XML document is refused with libxml2's message for them, before
// it is read whole. A read that ends early, or whose analysis is not exactly what
// the file holds (Lagad), leaves the document without a document file, as an
// imported analysis is, so that Save asks for a name instead of overwriting the
// file. The outcome is Ok only for a complete and exact read. An empty path only
// clears dokumentfil (Misslyckades, no message). Records what the file held
// (documentFileContent), so that Save can tell whether it changed meanwhile.
// `progress`, where given, is told how far the read has come (the file's bytes
// read, then parsed: twice its size in all); a false answer stops the read, which
// then leaves the document without its file and analysis, and says nothing
// (ReadReport::cancelled).
ReadReport ReadFile(Dokument& dokument, const QString& path, const Progress& progress = {});

// Writes the document to the file through a safe save (a failure never leaves a
// half-written file), and on success makes the file the document file, TitelAvFil
// of it the title and what it now holds documentFileContent (also where the
// write failed as NotConfirmed: the file holds this content). It shows, asks and
// changes nothing else: how the write ended comes back, why it failed in
// *failure. NameTaken, with nothing written, when without Replacing::Confirmed
// another file took the name while the document was written (other than the one
// agreed to, Replacing::FileSeen): the save command asks about it
// (editing/Spara.h). Leaves andrad alone. An empty path writes nothing (Failed).
// Written where the document's leftOverBackups were found, it removes them.
// refuse (where given) is the caller's rule about the file found at the name,
// asked before anything is written (WriteError::Refused).
WriteOutcome WriteToFile(Dokument& dokument, const QString& path, const Replacing& replacing,
    WriteFailure* failure = nullptr, const RefuseDestination& refuse = {});
