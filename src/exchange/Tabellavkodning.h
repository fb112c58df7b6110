#pragma once
// The text of an imported table, which names no encoding. The whole file is read
// in one encoding, never a mix:
// - a byte-order mark names UTF-8, UTF-16 or UTF-32;
// - without one, the zero bytes may show UTF-32 or UTF-16: the text read in it
//   has a line break or separator as a character and only assigned characters
//   outside the private-use areas (as 8-bit text, or UTF-16 read as UTF-32,
//   seldom has); for UTF-16 the zero bytes stand mostly at one place of the units
//   and no 8-bit line break or separator follows the last unit with a zero byte.
//   Any other zero byte refuses the table: no text table holds a NUL;
// - else valid UTF-8 without control characters is UTF-8, whatever its letters;
// - else every encoding the text may be in: the code pages spreadsheets write
//   "CSV" in on Windows, DOS, the Mac and Unix (Windows-1252, cp1250, cp1257,
//   KOI8-U, cp437, cp850, Mac Roman, Shift_JIS, GB18030 …) and UTF-16 without a
//   zero byte (one cell of letters beyond U+00FF). A reading is taken only where
//   it is clearly right: the one reading that shows no sign of a wrong one
//   (exchange/ReadingSigns.h), once close neighbours are told apart by what the
//   text holds at the bytes they read otherwise (exchange/CodePageNeighbours.h);
//   East Asian readings where the charset detector is sure; Latin, Cyrillic,
//   Greek and Hebrew readings where their languages write their letters far
//   more often (exchange/LetterFrequencies.h) and a detector names it first and
//   neither another. Two detectors weigh the letter pairs of languages: ICU's
//   and uchardet, whose models cover the Baltic, DOS and Mac code pages and
//   KOI8-U. A reading that gives C1 controls or private-use characters is none,
//   and UTF-8 with damage (its letters would read as pairs like "Ã¶") is refused
//   as UTF-8. Where several readings remain, or every reading shows signs,
//   nothing is read: the candidates are named, those without a sign first, the
//   one more detectors and then the letters favour first, and said to be
//   supported where it is the only one or both detectors and the letters agree.
//   A large table is judged on a sample of bounded size (JudgedSample) and
//   decoded whole only in the reading taken there, which it keeps where the
//   whole reads in it without a sign; else the readings offered are those the
//   sample offers that read the whole.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

struct AvkodadTabell {
    enum class Utfall {
        Last, // read in `kodning`, every letter as the file holds it
        Ogiltig, // no text: invalid in the encoding its mark or zero bytes show, or holds a NUL
        Osaker, // the encoding could not be told for sure: `candidates` lists the readings that remain, the
                // likeliest first; where none does, `kodning` names what was found
    };
    Utfall utfall = Utfall::Last;
    QString text;
    QString kodning;
    QStringList candidates;
    // Whether the evidence supports the first of `candidates`, which may then be preselected.
    bool preselected = false;
};

AvkodadTabell AvkodaTabell(QByteArrayView bytes);

// The bytes read in one of the candidates AvkodaTabell named; none where they
// are not valid in it.
std::optional<QString> ReadInCandidate(QByteArrayView bytes, const QString& encoding);

// Every code page a table is read in, by the names the converter knows them by:
// those spreadsheets write "CSV" in on Windows, DOS, the Mac and Unix.
QStringList EveryCodePage();

// The part of a table its reading is judged on: the whole where it is small;
// else its first lines and lines that hold bytes beyond US-ASCII, among them
// every byte value the table holds, in a size bounded whatever the table's.
QByteArray JudgedSample(QByteArrayView bytes);
