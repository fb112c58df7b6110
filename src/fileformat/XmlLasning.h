#pragma once
// The reading conventions that every node reader follows. Names are compared
// ignoring letter case. A value child counts only when it has a child node; its
// text is all its character data and CDATA sections in order, references read
// (Teckenreferenser.h), white space included; comments and processing
// instructions inside it are no part of it, nor are child elements, nor the white
// space beside them (the indentation of an element that holds elements). The
// items of a list, the top-level nodes included, are its child nodes but such
// indentation. Numbers go through the tolerant
// platform helper (a text that is no number gives 0; never NaN or infinity;
// saturated before any integer conversion), Booleans and colours through the
// general value type.
#include "platform/Colour.h"

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
#include <string_view>

// Parses a whole document's text as the reader does: UTF-8 whatever a declaration
// says, line ends and references as they stand (the readers read them), and white
// space that is all an element holds kept as its value.
pugi::xml_parse_result TolkaDokument(pugi::xml_document& xml, const QByteArray& text);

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
// The attribute's value, references read; empty when the node has no such attribute.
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
// differs from `forvantat`, shows the irregular-file message followed by `agare`.
void KontrolleraAntal(const pugi::xml_node& lista, double forvantat, const char* agare);
