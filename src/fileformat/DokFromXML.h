#pragma once
// The document reader: rebuilds a document's analysis, parameters and column
// settings from the XML text of a whole document (a file's text or an undo
// snapshot). Messages go through Ui().
//
// What it does: clears the selection, empties Handelserna, parses (on a parse
// error: a message ending in "I will try to fix this!", then one more parse of the
// text without its forbidden characters; a file's text that holds such characters
// raw is read without them at once, with its own message), tells when a text of a
// file refers to characters that XML forbids (as for a damaged text, with "I will
// try to fix this!"; the readers leave them out, Teckenreferenser.h) or declares
// entities (which stay unexpanded), checks creator and version, and reads the
// top-level nodes in document order. It neither renumbers nor re-places
// anything: ids and positions are those of the text. After a complete read it
// gives every element the document's drawn-field flags (SetAllRitaPara).
//
// What the caller does afterwards when the result is Ok or Lagad (the steps that
// need the window): SetKolumnNamnen("H"), FyllTabellen, SetScrollValues.
// Lagad: the whole text was read, but the analysis does not hold it exactly as it
// stands (it parsed only when cleaned, or characters were left out, or entities
// stand unexpanded): a file read so must not be saved over.
// On Misslyckades the read ended early (a second parse error): Handelserna holds
// what was read (nothing), parameters and columns are as they were. On
// StangFonster the document came from the sibling product ("ZUDUR"): its message
// has been shown and the window closes itself.
#include <QByteArray>

class Dokument;

enum class LasResultat { Ok, Lagad, Misslyckades, StangFonster };

// True when the whole text was read, exactly or not.
inline bool LastHelt(LasResultat resultat)
{
    return resultat == LasResultat::Ok || resultat == LasResultat::Lagad;
}

// Where the text comes from: a file (from anywhere), or a snapshot that the
// program's own writer made, whose references need no look for forbidden ones.
enum class Textkalla { Fil, Ogonblicksbild };

LasResultat DokFromXML(Dokument& dokument, const QByteArray& text, Textkalla kalla = Textkalla::Fil);

// True while DokFromXML runs on this document. A reader's message box runs a nested
// event loop: the picture's paint and the table's handlers must leave the
// half-built analysis alone, and the window must stay open, while this holds.
bool LasningPagar(const Dokument& dokument);

namespace Globala
{
// The text without the characters that XML 1.0 forbids (codes 0 to 8, 11, 12 and
// 14 to 31, U+FFFE and U+FFFF). Tab, line feed and carriage return stay, so
// multi-line texts survive the cleaning retry. Bytes below 32 are never part of a
// UTF-8 sequence, so the text is cleaned byte by byte.
QByteArray TvattaString(const QByteArray& text);
} // namespace Globala
