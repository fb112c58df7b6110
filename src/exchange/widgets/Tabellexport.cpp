// File > Export Table…: the table as the window shows it, headings and cells.
#include "exchange/Tabellexport.h"

#include "exchange/widgets/Utbyte.h"
#include "files/Replacing.h"
#include "text/DynStrings.h"

#include <QAbstractItemModel>

void ExporteraTabell(const QAbstractItemModel& tabell, const QString& path, Replacing replacing)
{
    QStringList rubriker;
    for (int c = 0; c < tabell.columnCount(); ++c)
        rubriker.append(tabell.headerData(c, Qt::Horizontal).toString());
    const QByteArray text = TableExportText(rubriker, tabell.rowCount(),
        [&tabell](qsizetype r, qsizetype c) { return tabell.index(int(r), int(c)).data().toString(); });
    WriteFileOrReport(path, text, DynStrings::strTableNotExported(), replacing);
}
