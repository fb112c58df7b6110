// Feeds arbitrary bytes to the table import as the content of an imported file,
// then sizes and lays out what it built, as the window does after an import.
#include "exchange/Importtabell.h"

#include "layout/MinStorlek.h"
#include "layout/Placering.h"
#include "model/Dokument.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ImportTabell tabell = ReadImportTable(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!tabell.avkodad || tabell.element > kImportGrans)
        return 0;
    Dokument dokument;
    FillDocumentDefaults(dokument);
    BuildImport(dokument, tabell);
    JusteraAllasStorlek(dokument);
    JusteraAllasPositioner(dokument);
    AnpassaPositionSetYtterstaPunkten(dokument);
    return 0;
}
