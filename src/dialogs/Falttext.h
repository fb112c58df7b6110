#pragma once
// How the dialogs' text fields give and take text. A text area is loaded as
// plain text (never as HTML) and read raw, so every character comes back as it
// was typed; only its paragraph and line separators become "\n". CR LF and a lone
// CR become "\n" wherever text comes in.
#include <QString>

class QPlainTextEdit;

// A title is one line: CR LF, CR and LF each become one blank.
QString TitelText(const QString& text);

void VisaText(QPlainTextEdit& area, const QString& text);
QString LasText(const QPlainTextEdit& area);
