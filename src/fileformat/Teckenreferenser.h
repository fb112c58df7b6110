#pragma once
// The character references of a document's text. The parser leaves them all as
// they stand ("&amp;", "&#10;" …); the reader reads them here, where it takes a
// value's text, so markup that the parser reads in its own way (a DOCTYPE, an
// attribute value holding "<!--") can never hide a reference from this reading,
// and no reference can end a text early.
//
// A reference to a character that XML 1.0 does not allow ("&#0;", a surrogate
// such as "&#xD800;", "&#xFFFE;", a code above U+10FFFF) is left out: the parser
// would have ended the text at "&#0;" and passed the others into the analysis,
// where no strict parser reads them back. What is no reference ("&#12b", "&#X41;",
// "&nbsp;") stays as it stands. References are read once: what stands around one
// that is left out is text.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

// True when the UTF-8 starts with U+FEFF.
inline bool BorjarMedFeff(QByteArrayView utf8)
{
    return utf8.size() >= 3 && utf8[0] == '\xEF' && utf8[1] == '\xBB' && utf8[2] == '\xBF';
}
// TextAvUtf8 of a text that starts with U+FEFF.
QString TextMedInledandeFeff(QByteArrayView utf8);

// The UTF-8 as text, a leading U+FEFF included: QString::fromUtf8 takes it for a
// byte-order mark and drops it, but in a value it is a character like any other.
// Inline, since every value read goes through it.
inline QString TextAvUtf8(QByteArrayView utf8)
{
    return BorjarMedFeff(utf8) ? TextMedInledandeFeff(utf8) : QString::fromUtf8(utf8);
}

// The text of character data as the file holds it (UTF-8), its references read.
QString TeckendataText(const char* data);
// The same, appended to `utf8`.
void LasTeckendata(const char* data, QByteArray& utf8);

// True when character data or an attribute value anywhere below `rot`, parsed
// from `text`, refers to a character that XML does not allow. The text is scanned
// first; only where it holds such a reference at all (in a comment, say, or a
// value) is the tree looked through.
bool HarForbjudnaReferenser(const QByteArray& text, pugi::xml_node rot);
// True when character data or an attribute value anywhere below `rot` refers to
// an entity other than the five that XML names ("&nbsp;", one a DTD declares):
// the readers expand none, so such a reference reads as it stands where another
// reader reads what it stands for, or refuses the document.
bool HarEntitetsreferenser(const QByteArray& text, pugi::xml_node rot);
