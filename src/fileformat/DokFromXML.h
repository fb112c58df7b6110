#pragma once
// The document reader: rebuilds a document's analysis, parameters and column
// settings from a whole document (a file's bytes or an undo snapshot). Messages go
// through Ui().
//
// A file's bytes are read by libxml2 (Libxml2Lasning.h), a snapshot, which only
// the program's own writer makes, by pugixml; one document builder
// (DocumentBuilder.h) builds the analysis from the events of either reading. It
// clears the selection, empties Handelserna, parses (a file that libxml2
// refuses: its message ending in "I will try to fix this!", then what libxml2's
// recovering reading gets from it), tells when a file's byte-order mark and
// declaration name different encodings, when it declares or refers to entities
// (which stay unexpanded), refuses a file with an element of more attributes than
// a document holds, checks creator and
// version, and reads the top-level nodes in document order. It neither renumbers
// nor re-places anything: ids and positions are those of the text. After a
// complete read it gives every element the document's drawn-field flags
// (SetAllRitaPara).
//
// What the caller does afterwards when the result is Ok or Lagad (the steps that
// need the window): SetKolumnNamnen("H"), FyllTabellen, SetScrollValues.
// Lagad: the whole text was read, but a Save would not write back everything it
// holds (libxml2 refused it, its mark and declaration disagree, it declares or
// refers to entities, or a node, attribute or value was not taken as it stands:
// DocumentBuilder.h): a file read so must not be saved over. Ok only for a
// well-formed document read exactly and whole.
// On Misslyckades nothing could be read: Handelserna holds nothing, parameters
// and columns are as they were. On StangFonster the document came from the
// sibling product ("ZUDUR"): its message has been shown and the window closes
// itself.
#include <QByteArray>

class Dokument;

enum class LasResultat { Ok, Lagad, Misslyckades, StangFonster };

// True when the whole text was read, exactly or not.
inline bool LastHelt(LasResultat resultat)
{
    return resultat == LasResultat::Ok || resultat == LasResultat::Lagad;
}

// Where the text comes from: a file (from anywhere, in any encoding), or a
// snapshot that the program's own writer made.
enum class Textkalla { Fil, Ogonblicksbild };

LasResultat DokFromXML(Dokument& dokument, const QByteArray& text, Textkalla kalla = Textkalla::Fil);

// True while DokFromXML runs on this document. A reader's message box runs a nested
// event loop: the picture's paint and the table's handlers must leave the
// half-built analysis alone, and the window must stay open, while this holds.
bool LasningPagar(const Dokument& dokument);
