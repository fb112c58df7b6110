// The exported table text, read back by Python's csv module as a spreadsheet would.
#include "Verktyg.h"
#include "exchange/Tabellexport.h"
#include "platform/SafeFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {
// The file's records as Python's csv module reads them with ";" and no quoting.
QJsonArray LasMedPython(const QString& path)
{
    const QString skript = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    print(json.dumps(list(csv.reader(f, delimiter=';', quoting=csv.QUOTE_NONE))))\n");
    const Utfall utfall = KorVerktyg(QStringLiteral("python3"), {QStringLiteral("-c"), skript, path});
    EXPECT_EQ(utfall.kod, 0) << utfall.fel.toStdString();
    return QJsonDocument::fromJson(utfall.ut).array();
}
} // namespace

TEST(Tabellexport, HeadingsAndCellsAsTheTableShowsThem)
{
    const QStringList rubriker = {"IDNR", "Ti\ntle", QString::fromUtf8("V\u00E4r\u00E5"), " "};
    const QList<QStringList> celler = {
        {"E1", "Pump", "two\r\nlines\rand\nmore", ""},
        {"E1-C1", "a;b", QString::fromUtf8("\u20AC \"q\""), "x"},
        {"", "", "", ""},
    };
    const QByteArray text = TableExportText(rubriker, celler.size(),
                                            [&](qsizetype r, qsizetype c) { return celler[r][c]; });
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBFIDNR;Title;"));
    EXPECT_TRUE(text.endsWith(";;;\n"));
    EXPECT_EQ(text.count('\n'), 4);

    QTemporaryDir dir;
    const QString fil = dir.filePath("t_Untitled.csv");
    ASSERT_TRUE(WriteFileSafely(fil, text));
    const QJsonArray lastes = LasMedPython(fil);
    const QJsonArray vantat = QJsonDocument::fromJson(QString::fromUtf8(
        R"([["IDNR","Title","Vär\u00e5"," "],
            ["E1","Pump","two lines and more",""],
            ["E1-C1","a","b","€ \"q\"","x"],
            ["","","",""]])").toUtf8()).array();
    EXPECT_EQ(lastes, vantat);
}

TEST(Tabellexport, AnEmptyTableIsItsHeadingLine)
{
    EXPECT_EQ(TableExportText({"A", "B"}, 0, {}), QByteArray("\xEF\xBB\xBF" "A;B\n"));
}
