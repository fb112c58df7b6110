#pragma once
// The text of a document file in UTF-8, whatever encoding the file is in: the
// reader parses UTF-8 only, and every save writes UTF-8.
//
// A byte-order mark, or the first characters of a document in UTF-16 or UTF-32,
// names the encoding; otherwise the encoding of the XML declaration does. A
// document that names no encoding, or names UTF-8, but is no valid UTF-8 comes
// from an editor that wrote the system's 8-bit code page: it is read as
// Windows-1252, which maps every byte to a character, so nothing is lost.
#include <QByteArray>
#include <QString>

struct DokumentText {
    enum class Utfall {
        Oforandrad,   // valid UTF-8 as it stood (a byte-order mark dropped)
        Konverterad,  // from the encoding that the document names
        Gissad,       // no valid UTF-8 and no other encoding named: read as Windows-1252
        Skadad,       // not valid in the encoding it names: characters were replaced by U+FFFD
        OkandKodning, // names an encoding that this program cannot read; no text
    };
    Utfall utfall = Utfall::Oforandrad;
    QByteArray utf8;
    QString kodning;  // the encoding the text was read in, as the document or the guess names it
};

DokumentText DokumentTextIUtf8(const QByteArray& bytes);
