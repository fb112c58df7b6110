// The exported table text, read back by Python's csv module as a spreadsheet
// would, and by our own import.
#include "exchange/Tabellexport.h"

#include "AnalysisSetup.h"
#include "ExchangeFixtur.h"
#include "Verktyg.h"
#include "files/SafeFile.h"
#include "platform/Strings.h"
#include "table/TabellModell.h"
#include "table/chpListbox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace
{
// The file's records as Python's csv module reads them with ";".
QJsonArray LasMedPython(const QString& path)
{
    const QString skript = QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                          "    print(json.dumps(list(csv.reader(f, delimiter=';', strict=True))))\n");
    const Utfall utfall = KorVerktyg(QStringLiteral("python3"), { QStringLiteral("-c"), skript, path });
    EXPECT_EQ(utfall.kod, 0) << utfall.fel.toStdString();
    return QJsonDocument::fromJson(utfall.ut).array();
}
} // namespace

TEST(Tabellexport, CellsReadBackExactlyByACsvReaderAndByTheImport)
{
    const QStringList rubriker = { "IDNR", "Ti\ntle", QString::fromUtf8("V\u00E4r\u00E5"), " ", "a;b" };
    const QList<QStringList> celler = {
        { "E1", "Pump", "two\r\nlines\rand\nmore", "", "plain" },
        { "E1-C1", "a;b", QString::fromUtf8("\u20AC \"q\""), "x", "\"starts with a quote" },
        { "", "", "", "", "" },
        { "\"", "\"\"", ";", "\n", "end\"" },
    };
    const QByteArray text
        = TableExportText(rubriker, celler.size(), [&](qsizetype r, qsizetype c) { return celler[r][c]; });
    // Cells without ";", quotes or line ends are written as they stand.
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBFIDNR;\"Ti\ntle\";V\xC3\xA4r\xC3\xA5; ;\"a;b\"\n"));
    EXPECT_TRUE(text.contains("\nE1;Pump;\"two\nlines\nand\nmore\";;plain\n"));
    EXPECT_TRUE(text.contains("\n;;;;\n"));

    // The table as it is, line ends as "\n".
    QList<QStringList> tabell = { rubriker };
    for (const QStringList& rad : celler) {
        tabell.append(QStringList());
        for (const QString& cell : rad)
            tabell.last().append(NormaliseLineEnds(cell));
    }

    QTemporaryDir dir;
    const QString fil = dir.filePath("t_Untitled.csv");
    ASSERT_TRUE(WriteFileSafely(fil, text, nullptr, Flush::Now, Replacing::Confirmed));
    QJsonArray vantat;
    for (const QStringList& rad : tabell)
        vantat.append(QJsonArray::fromStringList(rad));
    EXPECT_EQ(LasMedPython(fil), vantat);

    const ImportTabell importtabell = ReadImportTable(text);
    EXPECT_EQ(ImportRaderna(importtabell.text), tabell);
    EXPECT_EQ(importtabell.rader, tabell.size());
}

TEST(Tabellexport, AnEmptyTableIsItsHeadingLine)
{
    EXPECT_EQ(TableExportText({ "A", "B" }, 0, {}),
        QByteArray("\xEF\xBB\xBF"
                   "A;B\n"));
}

TEST_F(ExchangeTest, ExportTableWritesTheTableAsShown)
{
    Analys("Pump stopped;x;;Stopped;Alarm;Filter");
    Dokument& dok = Analysis(*fonster);
    dok.Handelserna[0]->beskrivning = "Two\nlines";
    dok.Handelserna[0]->Kolumner.setValue("Reference", "a;b");
    FyllTabellen(fonster->tablePane());
    // With a cause selected the table shows the cause headings; the export writes the event ones.
    SetKolumnNamnen(fonster->tablePane(), "O");
    const QString fil = Fil("t.csv");
    script.saveFileNames = { fil };
    EXPECT_TRUE(fonster->MenyVal("FileExporteraTabell"));
    EXPECT_TRUE(script.shown[0].detail.endsWith("/t_Untitled.csv"));
    EXPECT_EQ(huvudtabellen(*fonster)->Heading(3), "What happened?");

    const QJsonArray rader = LasMedPython(fil);
    const chpListbox& tabell = *huvudtabellen(*fonster);
    ASSERT_EQ(rader.size(), 1 + tabell.rowCount());
    EXPECT_EQ(rader[0].toArray(),
        QJsonArray({ "IDNR", "Title", "Description", "What happened?", "Who was involved?", "When did it happen?",
            "Where did it happen?", "Reference" }));
    // Every row's cells as the table shows them, the two-line description and the
    // ";" in a cell kept whole.
    const QJsonArray handelse = rader[1].toArray();
    ASSERT_EQ(handelse.size(), 8);
    EXPECT_EQ(handelse[1], "Pump stopped");
    EXPECT_EQ(handelse[2], "Two\nlines");
    EXPECT_EQ(handelse[7], "a;b");
    for (int r = 0; r < tabell.rowCount(); ++r) {
        QJsonArray celler;
        for (int c = 0; c < tabell.columnCount(); ++c)
            celler.append(tabell.Cell(r, c));
        EXPECT_EQ(rader[r + 1].toArray(), celler) << r;
    }
    EXPECT_FALSE(dok.andrad);

    // A file that cannot be written is named in a message.
    script.clearShown();
    ExporteraTabell(
        { "Id" }, 1, [](qsizetype, qsizetype) { return QString(); }, Fil("no/folder/t.csv"), Replacing::Confirmed);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(Fil("no/folder/t.csv")));
}

// The table export's dialog shows the ".csv" files of earlier exports; a name
// typed without a suffix of its type gets ".csv", and an existing file of that
// final name is replaced only after the replace question.
TEST_F(ExchangeTest, ExportedTablesGetCsvAndTheDialogShowsThem)
{
    Analys();
    script.saveFileNames = { Fil("tbig"), Fil("Incident 3.5 pump"), Fil("notes.TXT"), Fil("t.CSV") };
    for (int i = 0; i < 4; ++i)
        fonster->MenyVal("FileExporteraTabell");
    for (const char* fil : { "tbig.csv", "Incident 3.5 pump.csv", "notes.TXT", "t.CSV" })
        EXPECT_TRUE(Innehall(fil).startsWith("\xEF\xBB\xBF"
                                             "IDNR;"))
            << fil;
    ASSERT_EQ(script.shown.size(), 4);
    const QStringList filter = script.shown[0].buttons;
    ASSERT_EQ(filter.size(), 1);
    EXPECT_TRUE(filter[0].contains("*.csv")) << filter[0].toStdString();
    EXPECT_TRUE(filter[0].contains("*.txt")) << filter[0].toStdString();

    ErsattsEfterFragan("FileExporteraTabell", ".csv",
        "\xEF\xBB\xBF"
        "IDNR;");
    TagetUnderSkrivningen("FileExporteraTabell", "taken.csv",
        "\xEF\xBB\xBF"
        "IDNR;");
}
