#pragma once
// The table as ";"-separated text: a heading line, then one line per row, cells
// joined by ";" without quoting. UTF-8 with a byte-order mark, so spreadsheet
// programs on every platform read non-ASCII text right; "\n" after every line.
// Line ends inside a heading are removed, inside a cell each becomes one blank.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

using TabellCell = std::function<QString(qsizetype rad, qsizetype kolumn)>;

QByteArray TableExportText(const QStringList& rubriker, qsizetype rader, const TabellCell& cell);
