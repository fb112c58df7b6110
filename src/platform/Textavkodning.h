#pragma once
// The decoder of the documents a user opens (imported tables have their own,
// exchange/Tabellavkodning.h). It never puts a character in the place of one it
// could not read without saying so.
//
// The encoding, in this order:
// - a byte-order mark names UTF-8, UTF-16 or UTF-32;
// - without one, a document's first four bytes may show UTF-16 or UTF-32 as XML
//   defines it ("<?" or "<" in those encodings). A document's zero bytes are
//   never counted: in a non-Latin script they say nothing;
// - otherwise the name that the file gives (a document's XML declaration):
//   - none, UTF-8, or UTF-16 or UTF-32 (which 8-bit bytes cannot be): UTF-8,
//     where each byte that forms no UTF-8 sequence is read on its own as
//     Windows-1252, so a stray byte garbles none of the letters around it;
//   - ISO-8859-1, Latin-1, US-ASCII and their aliases, and Windows-1252: read as
//     Windows-1252, as web browsers read them (such files hold the quotes and the
//     euro sign of Windows-1252 at 0x80 to 0x9F, far more often than control
//     codes); a byte that the named set does not hold as it stands (above 0x7F in
//     US-ASCII, 0x80 to 0x9F in ISO-8859-1) makes the text Blandad;
//   - another single-byte ISO-8859 or windows-125x set: that set, where a byte
//     counts only when its character, encoded again in the set, is the byte;
//     a combining mark after a character in windows-1255 or windows-1258 makes
//     the text Sammansatt;
//   - any other name: not read.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct AvkodadText {
    enum class Utfall {
        Utf8, // valid UTF-8 (a byte-order mark dropped)
        Konverterad, // from the encoding the bytes show or the file names, every letter as it stood
        Blandad, // bytes that are no character of the encoding (`kodning`): those read as Windows-1252
        Skadad, // not valid in its encoding: U+FFFD stands where a character could not be read
        Sammansatt, // a letter and a combining mark that other readers join into one character
        OkandKodning, // names an encoding that the program does not read; no text
    };
    Utfall utfall = Utfall::Utf8;
    QString text;
    QString kodning; // the encoding the text was read in, or the name that was not known
};

// A document's text in UTF-8. `namngiven` is the encoding's name as the document's
// declaration gives it; empty when it names none. Valid UTF-8 read as UTF-8 passes through as it stands:
// the bytes themselves, neither decoded nor encoded again (copied only to drop a
// byte-order mark).
struct AvkodadUtf8 {
    using Utfall = AvkodadText::Utfall;
    Utfall utfall = Utfall::Utf8;
    QByteArray utf8; // empty when the encoding is one the program does not read
    QString kodning;
};
AvkodadUtf8 AvkodaDokument(const QByteArray& bytes, QByteArrayView namngiven);
