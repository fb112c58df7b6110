// File > Export Table…: the table as the window shows it, headings and cells.
#include "exchange/Tabellexport.h"

#include "app/DynStrings.h"
#include "docwindow/HandelseFonster.h"
#include "exchange/widgets/Utbyte.h"
#include "platform/Replacing.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

void ExporteraTabell(HandelseFonster& fonster, const QString& path, Replacing replacing)
{
    SetKolumnNamnen(fonster, QStringLiteral("H"));
    const chpListbox& tabell = *fonster.huvudtabellen;
    QStringList rubriker;
    for (int c = 0; c < tabell.columnCount(); ++c)
        rubriker.append(tabell.Heading(c));
    const QByteArray text = TableExportText(
        rubriker, tabell.rowCount(), [&tabell](qsizetype r, qsizetype c) { return tabell.Cell(int(r), int(c)); });
    WriteFileOrReport(path, text, DynStrings::strTableNotExported(), replacing);
}
