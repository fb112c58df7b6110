#pragma once
// The save dialog of every command that writes a file the user names, and the
// one question the program asks before it replaces a file.
#include "platform/SafeFile.h"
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
// asks nothing of its own. Empty when the dialog is cancelled or the user keeps
// the existing file. *replacing says whether the user agreed to replace the name:
// the write must not replace a file that takes a free name meanwhile.
QString AskForSaveFile(const QString& title, const QString& proposed, const FileType& type, const QString& suffix,
                       QWidget* parent = nullptr, Replacing* replacing = nullptr);

// The replace question about file: true when the user agrees to replace it.
bool AgreesToReplace(const QString& file, QWidget* parent = nullptr);
