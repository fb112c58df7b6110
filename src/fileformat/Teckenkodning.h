#pragma once
// The text of a document file in UTF-8, whatever encoding the file is in: the
// reader parses UTF-8 only, and every save writes UTF-8. The decoder is the one
// every file from elsewhere goes through (platform/Textavkodning.h); a document
// names its encoding in its XML declaration. The declaration is found after a
// byte-order mark and white space, and read as XML writes it: either quote, white
// space and line breaks around "=". A name that is written but cannot be read
// (unquoted, unclosed, empty) is taken as written, so that the file is refused
// naming it: text that names an encoding is never read as if it named none.
#include "platform/Textavkodning.h"

#include <QByteArray>

using DokumentText = AvkodadUtf8;

DokumentText DokumentTextIUtf8(const QByteArray& bytes);
