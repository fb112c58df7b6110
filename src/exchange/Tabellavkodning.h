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
// - UTF-8 where the bytes are valid UTF-8 as a whole;
// - else the code page a charset detector names, where it is sure: spreadsheets
//   write "CSV" in the system's code page (Windows-1252, cp1250, cp1251, KOI8-R,
//   Shift_JIS, GB18030 …), and many of those byte pairs are valid UTF-8 too, so
//   nothing but the whole file tells them apart. A reading that gives C1
//   controls or private-use characters is none, and UTF-8 with damage (its
//   letters would read as pairs like "Ã¶") is refused as UTF-8. Too short a text,
//   or readings too close, leave the detector unsure: then nothing is read.
//   Where the code page it names has close neighbours that read a few bytes
//   otherwise (ISO-8859-1 and ISO-8859-15, ISO-8859-2 and Windows-1250), the
//   text at those bytes chooses among them (exchange/CodePageNeighbours.h); where
//   it cannot, nothing is read and both are named.
#include <QByteArrayView>
#include <QString>

struct AvkodadTabell {
    enum class Utfall {
        Last, // read in `kodning`, every letter as the file holds it
        Ogiltig, // no text: invalid in the encoding its mark or zero bytes show, or holds a NUL
        Osaker, // the encoding could not be told for sure; `kodning` names what was found, if anything
    };
    Utfall utfall = Utfall::Last;
    QString text;
    QString kodning;
};

AvkodadTabell AvkodaTabell(QByteArrayView bytes);
