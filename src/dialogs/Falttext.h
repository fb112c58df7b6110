#pragma once
// How the dialogs' text fields give and take text. A text area is loaded as
// plain text (never as HTML) and read raw, so every character comes back as it
// was typed; only its paragraph and line separators become "\n". CR LF and a lone
// CR become "\n" wherever text comes in.
//
// A field opens showing the start of its text, however long: the cursor stands
// at the start, also when the whole text is selected.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

// A title is one line: CR LF, CR and LF each become one blank.
QString TitelText(const QString& text);

void VisaText(QPlainTextEdit& area, const QString& text);
QString LasText(const QPlainTextEdit& area);

// Loads a one-line field with the cursor at the start of the text.
void VisaRad(QLineEdit& field, const QString& text);

// Selects the field's whole text, so that typing replaces it, with the cursor at
// its start, and gives the field the focus: the one the dialog opens in.
void MarkeraHela(QLineEdit& field);
void MarkeraHela(QPlainTextEdit& area);
