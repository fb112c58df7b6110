#pragma once
// The running text of an analysis: event by event in chain order, each with its
// description and column values, then its barrier, deviation and causes down to
// the deepest sub-cause, every element under a bold heading of its own. Text
// boxes, the show flags and the selection play no part.
#include <QString>

class Dokument;
class QTextDocument;

// Empties `text` and the document's run lists (startPos, langd), writes the
// analysis line by line ("\n" after every line), records a bold run over every
// heading and column name, then applies the runs and sets the whole text in
// "Calibri", size 12.
void BuildRunningText(Dokument& dok, QTextDocument& text);

// The element's id with the first occurrence of its kind letter replaced by the
// kind's UI text, ": " and its title: "Event3: Pump", "H3-Cause1.2: Filter".
QString RunningTextHeading(const QString& idnr, QChar bokstav, const QString& ersattning, const QString& titel);
