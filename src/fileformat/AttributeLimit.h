#pragma once
// libxml2 checks each attribute of an element against every earlier one, so an
// element with a million attributes keeps it busy for minutes. No document of the
// program holds more than two on an element: a file with an element of more than
// kMostAttributes is refused before libxml2 reads it.
//
// The scan follows XML's markup as far as it needs to: comments, CDATA sections,
// processing instructions and the DOCTYPE are passed over, and the "=" of each
// start tag outside its quoted values are counted. A "<" ends a start tag, within
// a quoted value too, and an end tag, as it ends libxml2's reading of the tag.
// libxml2 may leave the markup passed over early and read a start tag at a "<"
// within it: the "=" from each such "<" to the next are counted. It reads UTF-16
// and UTF-32 by their code units and EBCDIC by its signature, as libxml2 tells
// them apart.
#include <QByteArrayView>

inline constexpr int kMostAttributes = 100;

// The comparisons a scan of a text in bytes takes: the widest the processor has,
// or the baseline's alone. Both give the same answers, which the tests compare on
// a processor that has the wider.
enum class Vectors { Widest, Baseline };

// True when no element of the document has more than kMostAttributes attributes
// (namespace declarations counted).
bool AttributesWithinLimit(QByteArrayView bytes, Vectors vectors = Vectors::Widest);

// The same for a text in UTF-8, whatever its first bytes look like: libxml2's
// decoding of a file, or an entity's replacement text.
bool TextAttributesWithinLimit(QByteArrayView utf8, Vectors vectors = Vectors::Widest);
