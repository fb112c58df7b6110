// File > Export Table…: the table as the window shows it, headings and cells.
#include "exchange/Tabellexport.h"

#include "exchange/widgets/Utbyte.h"
#include "files/Replacing.h"
#include "text/DynStrings.h"

void ExporteraTabell(
    const QStringList& rubriker, qsizetype rader, const TabellCell& cell, const QString& path, Replacing replacing)
{
    WriteFileOrReport(path, TableExportText(rubriker, rader, cell), DynStrings::strTableNotExported(), replacing);
}
