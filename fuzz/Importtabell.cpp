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
    Dokument dokument;
    FillDocumentDefaults(dokument);
    BuildImport(dokument, ReadImportTable(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    JusteraAllasStorlek(dokument);
    JusteraAllasPositioner(dokument);
    AnpassaPositionSetYtterstaPunkten(dokument);
    return 0;
}
