#pragma once
// The context menu of the edit dialogs' text fields: a copy of the application's
// Edit menu whose items act on the field alone (undo, redo, cut, copy, paste and
// clear of the field, and a Select All of its own). Nothing reaches the document
// while a dialog edits one of its elements: the items that have no meaning in a
// field are disabled, and so are those the field cannot do now.
class QLineEdit;
class QMenu;
class QPlainTextEdit;

// The field pops up its menu on a context-menu request.
void AnvandFaltMeny(QLineEdit* field);
void AnvandFaltMeny(QPlainTextEdit* field);

// A new menu for the field in its present state; the caller owns it.
QMenu* FaltMeny(QLineEdit* field);
QMenu* FaltMeny(QPlainTextEdit* field);
