#pragma once
// Sheets as LibreOffice Calc exports them: ';' tables in a character set of its
// numbering (1 Windows-1252, 12 ISO-8859-1, 13 ISO-8859-2, 22 ISO-8859-15,
// 33 Windows-1250, 34 Windows-1251, 76 UTF-8, 65535 UTF-16).
#include "Verktyg.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// Each sheet is written as a UTF-8 table with every cell quoted, which LibreOffice
// reads, and all are converted in one run; the exports in the order of the sheets,
// none where the conversion failed (which fails the test).
inline QList<QByteArray> ExportedByLibreOffice(const QList<QList<QStringList>>& sheets, int characterSet)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        ADD_FAILURE() << "no temporary folder";
        return {};
    }
    QStringList sources;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        QStringList rows;
        for (const QStringList& row : sheets[s]) {
            QStringList cells;
            for (const QString& cell : row)
                cells.append(QLatin1Char('"') + QString(cell).replace("\"", "\"\"") + QLatin1Char('"'));
            rows.append(cells.join(QLatin1Char(';')));
        }
        sources.append(dir.filePath(QStringLiteral("sheet%1.csv").arg(s)));
        QFile file(sources.last());
        if (!file.open(QIODevice::WriteOnly) || file.write(rows.join("\r\n").toUtf8()) < 0) {
            ADD_FAILURE() << "could not write " << sources.last().toStdString();
            return {};
        }
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    const Utfall utfall = KorVerktyg("soffice",
        QStringList { "--headless", "-env:UserInstallation=file://" + dir.filePath("profile"),
            "--infilter=Text - txt - csv (StarCalc):59,34,76", "--convert-to",
            QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,%1").arg(characterSet), "--outdir", out }
            + sources,
        180 + 10 * int(sheets.size()));
    if (utfall.kod != 0) {
        ADD_FAILURE() << "LibreOffice failed: " << utfall.fel.toStdString();
        return {};
    }
    QList<QByteArray> exports;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        QFile file(out + QStringLiteral("/sheet%1.csv").arg(s));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "LibreOffice wrote no " << file.fileName().toStdString();
            return {};
        }
        exports.append(file.readAll());
    }
    return exports;
}
