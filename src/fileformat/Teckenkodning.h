#pragma once
// The text of a document file in UTF-8, whatever encoding the file is in: the
// reader parses UTF-8 only, and every save writes UTF-8. The decoder is the one
// every file from elsewhere goes through (platform/Textavkodning.h); a document
// names its encoding in its XML declaration.
#include "platform/Textavkodning.h"

#include <QByteArray>
#include <QString>

struct DokumentText {
    using Utfall = AvkodadText::Utfall;
    Utfall utfall = Utfall::Utf8;
    QByteArray utf8;  // empty when the encoding is one the program does not read
    QString kodning;  // the encoding the text was read in, or the name that was not known
};

DokumentText DokumentTextIUtf8(const QByteArray& bytes);
