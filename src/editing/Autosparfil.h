#pragma once
// The autosave files: each document window keeps its whole document in a file
// of its own in the user's Documents folder, rewritten at every change, so that
// an analysis survives a crash; the window deletes it when it closes, and the
// next start reopens the files left over. An analysis with nothing to recover
// (as made, opened or last saved) has no file: the first change writes one.
//
// Names are "autosaved_ELVOR-data_" + year, month, day, hour, minute and second
// (plain decimal numbers, no leading zeros) + ".qorh". Two windows made in one
// second would get one name, so a name that exists on disk or that another open
// window holds gets "_2", "_3" … before ".qorh". A window writes and deletes only
// the file it created.
//
// A window keeps its file open and locked (flock), and its record as the file's
// writer beside it (WriterRecord.h), for as long as it holds the name; the
// reopening at start asks AutosparfilIAnvandning before it takes a file, so it
// never takes a live window's file, from this copy of the program or another
// one, also where the file system keeps no locks.
#include "files/RunningSave.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class Dokument;
struct FileDestination;

inline const QString kAutosparPrefix = QStringLiteral("autosaved_ELVOR-data_");
inline const QString kAutosparExtension = QStringLiteral(".qorh");

// The file name for a window whose file is named at `tid`; nummer 2 and up adds "_" + nummer.
QString AutosparNamn(const QDateTime& tid, int nummer = 1);

// True when the file name begins with the prefix and ends with the extension,
// letter case ignored: the files the reopening at start looks at.
bool ArAutosparNamn(const QString& filnamn);

// True when an open window of this program, or of another running copy of it,
// holds the file that this path leads to (through links): it has it locked, or
// where the file system keeps no locks, its record says that it runs.
// Writes nothing.
bool AutosparfilIAnvandning(const QString& sokvag);

// Whether the file at path is in use, as AutosparfilIAnvandning tells; Unknown
// where no lock can be asked and no record tells who wrote it (another host's
// program may hold it): such a file is offered, never taken unasked.
InUse AutosaveInUse(const QString& path);

// True for a destination that no document may be saved to, as the save's own
// look-up of the name found it (a rule for WriteToFile): a name that the
// reopening at start would take (in the Documents folder, see ArAutosparNamn;
// such a name in a folder that cannot be identified may be one)
// or a file named as autosave files are that an open window holds
// (AutosparfilIAnvandning; a document locked by another program's save is not
// one), the name given or where it leads, so that a link to such a file is
// refused as the file is. Saving there would have the file reopened and deleted
// at the next start, or deleted when its window closes.
bool ArAutosparfil(const FileDestination& destination);

// Writes text to the document's autosave file, naming the file first when the
// document has none (from `tid`, in the Documents folder, which is created when
// it is missing). The file is written through the safe save and renamed into
// place before the call returns, so a crash after it loses nothing; only the
// flush to the storage device follows on a thread of its own. Reports a missing
// folder ("No document folder! Err: " and the reason) and a failed write (with the
// system's reason) when it happens, each once until a write of the document's
// autosave file succeeds again; every call tries again. Anything but the
// window's own regular file at its name (another file, a link, a folder, a
// pipe, a device) makes the window take a new name, said once; its own file
// deleted is written again, and that said.
void SkrivAutosparfil(Dokument& dok, const QByteArray& text, const QDateTime& tid);

// True when the document's autosave file holds the last text given to it: the
// last write succeeded.
bool AutosparfilAktuell(const Dokument& dok);

// Waits until the document's autosave file has gone to the storage device: true
// when it is there holding the last text given to it. A flush that failed makes
// this false at once, and the next write counts as failed (AutosparfilAktuell)
// until one succeeds.
bool AutosaveFileOnDisk(const Dokument& dok);

// Leaves the document's autosave file on the storage device for the next start
// to recover, with the record of its writer (this process, which is ending),
// and frees its name. For a program ended by the system with changes unsaved.
void LeaveAutosaveFile(Dokument& dok);

// Deletes the document's autosave file when the document created it, and frees
// its name. The window calls this when it closes.
void TaBortAutosparfil(Dokument& dok);
