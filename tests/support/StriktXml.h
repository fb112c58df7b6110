#pragma once
// Reads a text with the strict XML parsers of the platform: Qt's QXmlStreamReader
// and libxml2's xmllint. Our own reader (pugixml) is lenient and proves nothing
// about what other tools can open.
#include <QByteArray>
#include <QString>

// Empty when both parsers read the text as well-formed XML 1.0 (with namespaces);
// otherwise what each of them reported.
QString StriktXmlFel(const QByteArray& text);
