#pragma once
// The table as ";"-separated text: a heading line, then one line per row, cells
// joined by ";". A heading or cell that holds ";", '"' or a line end is quoted as
// spreadsheet programs read it: in '"', each '"' inside doubled, line ends kept as
// "\n"; every other one is written as it stands. UTF-8 with a byte-order mark, so
// spreadsheet programs on every platform read non-ASCII text right; "\n" after
// every line.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

using TabellCell = std::function<QString(qsizetype rad, qsizetype kolumn)>;

QByteArray TableExportText(const QStringList& rubriker, qsizetype rader, const TabellCell& cell);
