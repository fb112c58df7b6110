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
// - else every encoding the text may be in: UTF-8 where the bytes are valid
//   UTF-8, the code pages spreadsheets write "CSV" in (Windows-1252, cp1250,
//   cp1251, KOI8-R, Shift_JIS, GB18030 …) and UTF-16 without a zero byte (one
//   cell of letters beyond U+00FF). A reading is taken only where it is clearly
//   right: valid UTF-8 that shows no sign of a wrong reading
//   (exchange/ReadingSigns.h), or the one reading that shows none, once close
//   neighbours are told apart by what the text holds at the bytes they read
//   otherwise (exchange/CodePageNeighbours.h), East Asian readings by the
//   charset detector where it is sure, and Latin, Cyrillic and Greek readings by
//   how often their languages write their letters (exchange/LetterFrequencies.h)
//   where the detector does not rate another higher. A reading that gives C1 controls or
//   private-use characters is none, and UTF-8 with damage (its letters would
//   read as pairs like "Ã¶") is refused as UTF-8. Where several readings remain,
//   or every reading shows signs, nothing is read: the candidates are named, for
//   the user to choose among. A large table is judged so on its first lines and
//   decoded whole only in the reading taken there, which it keeps where the rest
//   bears it out; else the whole is judged.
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
