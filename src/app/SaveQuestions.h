#pragma once
// The save dialog of every command that writes a file the user names, and the
// one question the program asks before it replaces a file.
#include "platform/UserInteraction.h"

struct FileType;

// The replace question: the text under "Warning!", OK (replace) and Cancel, with
// Cancel the default and the Escape button, so that Return keeps the file.
Question ReplaceQuestion(const QString& text, QWidget* parent = nullptr);

// The save dialog with the type's filter, proposing `proposed`. A chosen name that
// ends with none of the type's extensions (letter case ignored) gets `suffix`,
// whatever dots it holds ("Incident 3.5 pump" gives "Incident 3.5 pump.qorh").
// The dialog asked before replacing the name as chosen; when the suffix makes a
// name of an existing file, the replace question asks about that one. Empty when
// the dialog is cancelled or the user keeps the existing file.
QString AskForSaveFile(const QString& title, const QString& proposed, const FileType& type, const QString& suffix,
                       QWidget* parent = nullptr);
