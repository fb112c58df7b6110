// Feeds arbitrary bytes to the document reader as the text of a whole document,
// both as a file's bytes (libxml2) and as a snapshot (pugixml), as opening a file
// and stepping through undo do.
#include "fileformat/DokFromXML.h"

#include "model/Dokument.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const Textkalla kalla : { Textkalla::Fil, Textkalla::Ogonblicksbild }) {
        Dokument dokument;
        DokFromXML(dokument, text, kalla);
    }
    return 0;
}
