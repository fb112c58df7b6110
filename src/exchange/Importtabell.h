#pragma once
// Reading a ";"-separated text table of events into an analysis. Every row is one
// event (title; description; expected outcome; real outcome; barrier; causes…) or,
// when its first field is empty and its second is not, a text box of the first
// event. There is no header, quoting or escape: every ";" separates.
#include <QByteArray>
#include <QString>
#include <QStringList>

class Dokument;

// The text of an imported file: valid UTF-8 is read as UTF-8, anything else as
// Windows-1252 (tables saved by spreadsheet programs on Windows); a UTF-8
// byte-order mark is skipped either way.
QString DecodeImportText(const QByteArray& data);

// The rows of the text: "\r\n", "\r" and "\n" each end a row, a line end at the
// very end begins no further row, and an empty text is one empty row.
QStringList ImportRows(const QString& text);

struct ImportTabell {
    QStringList rader;
    // The field count of the first row (an empty row counts one field).
    int kolumner = 1;
};
ImportTabell ReadImportTable(const QByteArray& data);

// The information shown before the table is built: "12 rows with 7 columns will be imported. ".
QString ImportMessage(const ImportTabell& tabell);

// Appends the table's events to the document (placed at the origin, as their
// links are not set yet) and numbers the analysis. Imported elements keep the
// field flags and alignment of new elements. Text boxes all belong to the first
// event at the offset (0, 50); text boxes before any event row wait on an event
// that the next event row completes (or that stays with an empty title).
void BuildImport(Dokument& dok, const ImportTabell& tabell);
