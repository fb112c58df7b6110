// Feeds arbitrary bytes to the document reader as the text of a whole document,
// as opening a file or stepping through undo does.
#include "fileformat/DokFromXML.h"

#include "model/Dokument.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Dokument dokument;
    DokFromXML(dokument, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
