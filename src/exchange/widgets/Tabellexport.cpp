// File > Export Table…: the table as the window shows it, headings and cells.
#include "exchange/Tabellexport.h"

#include "app/DynStrings.h"
#include "docview/DocumentView.h"
#include "exchange/widgets/Utbyte.h"
#include "model/Dokument.h"
#include "platform/Replacing.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

void ExporteraTabell(DocumentView& fonster, const QString& path, Replacing replacing)
{
    SetKolumnNamnen(fonster, QStringLiteral("H"));
    const chpListbox& tabell = fonster.tablePane();
    QStringList rubriker;
    for (int c = 0; c < tabell.columnCount(); ++c)
        rubriker.append(tabell.Heading(c));
    const QByteArray text = TableExportText(
        rubriker, tabell.rowCount(), [&tabell](qsizetype r, qsizetype c) { return tabell.Cell(int(r), int(c)); });
    WriteFileOrReport(path, text, DynStrings::strTableNotExported(), replacing);
}
