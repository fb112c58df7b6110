#include "exchange/Tabellexport.h"

#include "platform/Strings.h"

namespace {
void Rad(QByteArray& ut, const QString& text, const QString& iStalletForRadslut)
{
    QString rad = NormaliseLineEnds(text);
    rad.replace(QLatin1Char('\n'), iStalletForRadslut);
    ut += rad.toUtf8();
    ut += '\n';
}
} // namespace

QByteArray TableExportText(const QStringList& rubriker, qsizetype rader, const TabellCell& cell)
{
    const QString separator = QStringLiteral(";");
    QByteArray ut("\xEF\xBB\xBF");
    Rad(ut, rubriker.join(separator), QString());
    const qsizetype kolumner = rubriker.size();
    QString rad;
    for (qsizetype r = 0; r < rader; ++r) {
        rad.clear();
        for (qsizetype c = 0; c < kolumner; ++c) {
            if (c > 0)
                rad += separator;
            rad += cell(r, c);
        }
        Rad(ut, rad, QStringLiteral(" "));
    }
    return ut;
}
