#include "exchange/Tabellexport.h"

#include "platform/Strings.h"

namespace
{
const QString kSeparator = QStringLiteral(";");
const QString kCitat = QStringLiteral("\"");

// A cell that holds ";", '"' or a line end goes in quotes with each '"' doubled
// and its line ends as "\n", so that the reader finds the same rows and columns;
// any other cell is written as it stands.
QString Falt(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return kCitat + NormaliseLineEnds(text).replace(kCitat, QStringLiteral("\"\"")) + kCitat;
}

void Rad(QByteArray& ut, qsizetype kolumner, const std::function<QString(qsizetype)>& cell)
{
    QString rad;
    for (qsizetype c = 0; c < kolumner; ++c) {
        if (c > 0)
            rad += kSeparator;
        rad += Falt(cell(c));
    }
    ut += rad.toUtf8();
    ut += '\n';
}
} // namespace

QByteArray TableExportText(const QStringList& rubriker, qsizetype rader, const TabellCell& cell)
{
    QByteArray ut("\xEF\xBB\xBF");
    const qsizetype kolumner = rubriker.size();
    Rad(ut, kolumner, [&rubriker](qsizetype c) { return rubriker[c]; });
    for (qsizetype r = 0; r < rader; ++r)
        Rad(ut, kolumner, [&cell, r](qsizetype c) { return cell(r, c); });
    return ut;
}
