#pragma once
// Reading a ";"-separated text table of events into an analysis. Every row is one
// event (title; description; expected outcome; real outcome; barrier; causes…) or,
// when its first field is empty and its second is not, a text box of the first
// event. There is no header. Fields may be quoted as spreadsheet programs write
// them; a table without quotes splits at every ";".
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Dokument;

// Reads a table's text row by row and field by field, holding no more than the
// field it returns. ";" separates fields; "\r\n", "\r" and "\n" each end a row; a
// line end at the very end begins no further row, and an empty text is one row
// of one empty field. A field that begins with '"' is quoted: it ends at the next
// lone '"', a doubled '"' inside stands for one, and ";" and line ends inside
// belong to it (each line end as "\n"); what follows the closing quote up to the
// next ";" or line end is added as it stands. A quote that is never closed is
// ordinary text, and the rest of its line is read without quoting.
class ImportLasare
{
public:
    explicit ImportLasare(const QString& text)
        : m_text(text)
    {
    }

    // Moves to the next row, passing over what is left of the current one; false
    // when there is none.
    bool nastaRad();
    // Reads the current row's next field into `falt`; false, with `falt` left as
    // it was, when the row has no more.
    bool nastaFalt(QString& falt);

private:
    bool radslut(qsizetype i) const;
    void lasOciterat(QString& falt);
    bool lasCiterat(QString& falt);

    const QString m_text;
    qsizetype m_pos = 0;
    qint64 m_rader = 0;
    bool m_iRad = false;
    // After a quote that is never closed: the rest of the line has no quoting.
    bool m_ordagrant = false;
};

// An import builds at most this many elements; a larger table is refused before
// anything is built (millions of causes would take gigabytes of memory and of
// autosave file).
inline constexpr qint64 kImportGrans = 100'000;

// The decoded table and the counting pass over it.
struct ImportTabell {
    // False when the file could not be decoded (exchange/Tabellavkodning.h): there is nothing to build.
    bool avkodad = true;
    // When not decoded because its code page could not be told for certain: what the
    // detector found, empty where it found none.
    std::optional<QString> osakerKodning;
    // When not decoded because more than one reading remains: the encodings among
    // which the user chooses, the likeliest first.
    QStringList candidates;
    // Whether the evidence supports the first of `candidates`.
    bool preselected = false;
    QString text;
    qint64 rader = 0;
    // The field count of the first row (an empty row counts one field).
    qint64 kolumner = 1;
    // The elements that building the table makes; where the reading is asked
    // for, those its separators, quotes and line ends make, which every reading
    // offered but UTF-16 has alike, so a table too large is refused before any question.
    qint64 element = 0;
};
ImportTabell ReadImportTable(const QByteArray& data);
// The table read in `encoding`, one of the candidates ReadImportTable named.
ImportTabell ReadImportTableIn(const QByteArray& data, const QString& encoding);

// The information shown before the table is built: "12 rows with 7 columns will be imported. ".
QString ImportMessage(const ImportTabell& tabell);
// The refusal of a table of more than kImportGrans elements, naming its count.
QString ImportLimitMessage(const ImportTabell& tabell);

// Appends the table's events to the document (placed at the origin, as their
// links are not set yet) and numbers the analysis. Imported elements take the
// document's field flags and top alignment, as a reading of the document would
// give them. Text boxes all belong to the first event at the offset (0, 50); text
// boxes before any event row wait on an event that the next event row completes
// (or that stays with an empty title).
void BuildImport(Dokument& dok, const ImportTabell& tabell);
