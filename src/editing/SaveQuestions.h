#pragma once
// The save dialog of every command that writes a file the user names, the one
// question the program asks before it replaces a file, and the one it asks
// before a window with unsaved changes closes.
#include "files/SafeFile.h"
#include "platform/UserInteraction.h"

struct FileType;

// The replace question: the text under "Warning!", OK (replace) and Cancel, with
// Cancel the default and the Escape button, so that Return keeps the file.
Question ReplaceQuestion(const QString& text, QWidget* parent = nullptr);

// The save dialog with the type's filter, proposing `proposed`. A chosen name that
// ends with none of the type's extensions (letter case ignored) gets `suffix`,
// whatever dots it holds ("Incident 3.5 pump" gives "Incident 3.5 pump.qorh").
// When that final name is taken (a file, a folder, a link, also one that leads
// nowhere), the replace question asks about it, and only about it: the dialog
// asks nothing of its own. Cancel there keeps the file and opens the dialog
// again with the name as typed. Empty when the dialog is cancelled.
// *replacing says whether the user agreed to replace the name: the write must
// not replace a file that takes a free name meanwhile.
QString AskForSaveFile(const QString& title, const QString& proposed, const FileType& type, const QString& suffix,
    QWidget* parent = nullptr, Replacing* replacing = nullptr);

// The replace question's text about what stands at path: the whole path of the
// file a write would replace, its folders where the system's walk of the name
// leads (also through a folder that is a link); a link named together with
// where it leads, also a link to a file that does not exist yet.
QString ReplaceQuestionText(const QString& path);

// The replace question about path: true when the user agrees to replace what
// stands there.
bool AgreesToReplace(const QString& file, QWidget* parent = nullptr);

// The one question before a print job goes to a file (the print dialog asks
// nothing of its own): the replace question where the name is taken. True where
// it is free or the user agrees; *replacing: what stands at path now (where it is
// a link, the file it leads to), the only file the job may replace.
bool AgreesToPrintInto(const QString& path, Replacing* replacing, QWidget* parent = nullptr);

// The question before a document is written in place where the copy of its old
// content that the write makes first could be read by fewer than its readers
// (WriteError::BackupNotShared, the folder it would be in named by failure):
// true where the user agrees to save all the same. Yes and No, No the default.
bool AgreesToBackupOnlyMine(const QString& path, const WriteFailure& failure, QWidget* parent = nullptr);

// The answers of the question before a window with unsaved changes closes, in
// the order of its buttons.
enum class SaveChangesAnswer { Yes, Cancel, No };
// "Do you want to save changes before closing?" (or "… before quitting?"),
// titled "Warning!", with Yes the default and Cancel the Escape button, about
// the document named `about` (DocumentInQuestion).
Question SaveChangesQuestion(bool appQuitting, const QString& about, QWidget* parent);
// How a question names a document: by its title, and where another open window
// has the same title, also by its file's whole path on a line below. A document
// without a file is named by its title alone.
QString DocumentInQuestion(const QString& titel, const QString& fil, bool titleShared);
