#pragma once
// The reading conventions that every node reader follows, over a tree whose
// values are final text (references read, attributes normalised): libxml2's
// reading of a file (Libxml2Lasning.h) or pugixml's of a snapshot. Names are
// compared ignoring letter case. A value child counts only when it has a child
// node; its text is all its character data and CDATA sections in order, white
// space included; child elements are no part of it, nor is the white space beside
// them (the indentation of an element that holds elements). The
// items of a list, the top-level nodes included, are its child nodes but such
// indentation. Numbers go through the tolerant
// platform helper (a text that is no number gives 0; never NaN or infinity;
// saturated before any integer conversion), Booleans and colours through the
// general value type.
#include "platform/Colour.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>
#include <string_view>

// Parses a snapshot, the program's own writer's text (UTF-8, every value one
// piece of text), as XML reads it: white space that is all an element holds is
// its value.
pugi::xml_parse_result TolkaOgonblicksbild(pugi::xml_document& xml, const QByteArray& text);

// True when the text is XML white space only (blank, tab, line feed, carriage
// return), or empty.
bool BaraBlanktecken(QByteArrayView utf8);

// The UTF-8 as text, a leading U+FEFF included: QString::fromUtf8 takes it for a
// byte-order mark and drops it, but in a value or a name it is a character like
// any other.
QString TextAvUtf8(QByteArrayView utf8);

// The node's name in lower case, in `buffert`; empty when the name is empty, longer
// than the buffer or not ASCII (no name the readers know is either).
std::string_view GemenaNamn(const pugi::xml_node& nod, char (&buffert)[32]);

// True when the node's name equals `namn` (given in lower case) ignoring case.
bool ArNamn(const pugi::xml_node& nod, std::string_view namn);

inline bool HarVarde(const pugi::xml_node& barn)
{
    return bool(barn.first_child());
}
QString VardeText(const pugi::xml_node& barn);
// The text of one piece of a value: character data or a CDATA section; empty for
// any other node.
QString StyckeText(const pugi::xml_node& stycke);
// The attribute's value; empty when the node has no such attribute.
QString AttributText(const pugi::xml_node& nod, const char* namn);
qint64 VardeHeltal(const pugi::xml_node& barn);
bool VardeSanning(const pugi::xml_node& barn);
Colour VardeFarg(const pugi::xml_node& barn);

// True for character data that reads as white space alone.
bool ArBlanktext(const pugi::xml_node& nod);

// The items of a list in order: its child nodes of every kind but white space.
pugi::xml_node ForstaPost(const pugi::xml_node& lista);
pugi::xml_node NastaPost(const pugi::xml_node& post);
qsizetype AntalPoster(const pugi::xml_node& lista);

// The count check of a counted list: when the `count` attribute, read as a number,
// differs from `forvantat`, adds the irregular-file message followed by `agare` to
// the reading's messages.
void KontrolleraAntal(const pugi::xml_node& lista, double forvantat, const char* agare, QStringList& meddelanden);
