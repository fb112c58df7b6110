// Import, exports and printing against the work they stand beside, each with
// one DokToXMLText of the same analysis in the same run: the import of the
// N = 1,000 table (both passes, the final layout steps excluded) against the
// serialisation of what it built; the export of the filled table and the RTF of
// the running text against the serialisation of the generated analysis; the
// running text against one setPlainText of its finished text; printing to a
// PDF file, time per page at N = 100 and N = 1,000; and the whole import command
// on a file of one 5 MB line without a blank, as one event's title.
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "ScriptedUserInteraction.h"
#include "docwindow/HandelseFonster.h"
#include "exchange/Importtabell.h"
#include "exchange/LopText.h"
#include "exchange/RtfSkrivare.h"
#include "exchange/Utskrift.h"
#include "exchange/widgets/Import.h"
#include "exchange/widgets/Utbyte.h"
#include "fileformat/DokToXML.h"
#include "files/SafeFile.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "render/Utskriftsyta.h"
#include "table/Tabell.h"
#include "table/TabellModell.h"
#include "table/chpListbox.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kN = 1000;

// The generated analysis as an import table: one event row with its deviation,
// barrier and top causes, then a row for each of its text boxes.
QString ImportText(const Dokument& dok)
{
    QStringList rader;
    for (const auto& h : dok.Handelserna) {
        QStringList falt = { h->namn, h->beskrivning, h->Avvikelsen->forvantatUtfall, h->Avvikelsen->verkligtUtfall,
            h->Barriaren->namn };
        for (const auto& o : h->Orsaker)
            falt.append(o->namn);
        rader.append(falt.join(';'));
        for (const auto& t : h->Fritexter)
            rader.append(';' + t->beskrivning);
    }
    return rader.join('\n');
}

QByteArray ImportTabellAv(const Dokument& dok)
{
    return ImportText(dok).toUtf8();
}

std::unique_ptr<Dokument> Importerad(const QByteArray& tabell)
{
    auto dok = std::make_unique<Dokument>();
    FillDocumentDefaults(*dok);
    BuildImport(*dok, ReadImportTable(tabell));
    return dok;
}

void Serialisera(benchmark::State& state, const Dokument& dok)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DokToXMLText(dok).constData());
}

void BM_DokToXMLText_Imported(benchmark::State& state)
{
    Serialisera(state, *Importerad(ImportTabellAv(*GenerateAnalys(kN))));
}
BENCHMARK(BM_DokToXMLText_Imported)->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State& state)
{
    const QByteArray tabell = ImportTabellAv(*GenerateAnalys(kN));
    for (auto _ : state)
        benchmark::DoNotOptimize(Importerad(tabell)->Handelserna.data());
    state.counters["table_bytes"] = double(tabell.size());
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

// The same table as a spreadsheet writes it in Windows-1252, with a letter of that
// code page in every row: no valid UTF-8, so the charset detector reads it all.
void BM_Import_Windows1252(benchmark::State& state)
{
    const QByteArray tabell = QStringEncoder("windows-1252")(
        ImportText(*GenerateAnalys(kN)).replace(QStringLiteral("\n"), QStringLiteral("\u00E4\n")));
    if (!ReadImportTable(tabell).avkodad) {
        state.SkipWithError("the table was refused");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Importerad(tabell)->Handelserna.data());
    state.counters["table_bytes"] = double(tabell.size());
}
BENCHMARK(BM_Import_Windows1252)->Unit(benchmark::kMillisecond);

// A table whose reading is asked for: rows of US-ASCII, then two of Italian in
// Windows-1252 that several code pages read cleanly. It is judged on a sample, so
// the time grows with its size only as much as the counting of its elements does.
void BM_ReadAmbiguousTable(benchmark::State& state)
{
    const QByteArray rows = QByteArray("Pump;Valve;Operator;Shift\r\n").repeated(state.range(0) / 27)
        + QStringEncoder("windows-1252")(QStringLiteral("Controllo;così\r\npiù;turno\r\n"));
    for (auto _ : state) {
        const ImportTabell tabell = ReadImportTable(rows);
        if (tabell.avkodad || tabell.candidates.isEmpty()) {
            state.SkipWithError("the table's reading was not asked for");
            break;
        }
    }
    state.counters["table_bytes"] = double(rows.size());
}
BENCHMARK(BM_ReadAmbiguousTable)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

void BM_ImportFileLangtOrd(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString fil = dir.filePath(QStringLiteral("ord.csv"));
    QFile ut(fil);
    if (!ut.open(QIODevice::WriteOnly) || ut.write(QByteArray(state.range(0), 'x')) != state.range(0)) {
        state.SkipWithError("the table could not be written");
        return;
    }
    ut.close();
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    for (auto _ : state) {
        HandelseFonster fonster;
        const std::optional<ImportTabell> tabell = ReadImportFile(fil);
        if (!tabell) {
            state.SkipWithError("the table was refused");
            break;
        }
        ImportFile(fonster, fil, *tabell);
        state.PauseTiming();
        fonster.close();
        state.ResumeTiming();
    }
    SetUserInteraction(nullptr);
}
BENCHMARK(BM_ImportFileLangtOrd)->Arg(5000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DokToXMLText_Generated(benchmark::State& state)
{
    Serialisera(state, *GenerateAnalys(kN));
}
BENCHMARK(BM_DokToXMLText_Generated)->Unit(benchmark::kMillisecond);

// The whole command after its dialog: event headings, every cell, the safe write.
void BM_ExporteraTabell(benchmark::State& state)
{
    HandelseFonster fonster;
    Analysis(fonster).Handelserna = GenerateAnalys(kN)->Handelserna;
    FyllTabellen(fonster.tablePane());
    QTemporaryDir dir;
    const QString fil = dir.filePath(QStringLiteral("t.csv"));
    for (auto _ : state) {
        SetKolumnNamnen(fonster.tablePane(), QStringLiteral("H"));
        const TabellModell& tabell = fonster.tablePane().Modell();
        ExporteraTabell(
            tabell.Rubriker(), tabell.rowCount(),
            [&tabell](qsizetype r, qsizetype c) { return tabell.Cell(int(r), int(c)); }, fil, Replacing::Confirmed);
    }
    Analysis(fonster).andrad = false;
    fonster.close();
}
BENCHMARK(BM_ExporteraTabell)->Unit(benchmark::kMillisecond);

void BM_BuildRunningText(benchmark::State& state)
{
    const auto dok = GenerateAnalys(kN);
    QTextDocument text;
    for (auto _ : state)
        BuildRunningText(*dok, text);
    state.counters["characters"] = double(text.characterCount());
}
BENCHMARK(BM_BuildRunningText)->Unit(benchmark::kMillisecond);

void BM_SetPlainText_RunningText(benchmark::State& state)
{
    const auto dok = GenerateAnalys(kN);
    QTextDocument byggd;
    BuildRunningText(*dok, byggd);
    const QString text = byggd.toPlainText();
    QTextDocument text2;
    for (auto _ : state)
        text2.setPlainText(text);
}
BENCHMARK(BM_SetPlainText_RunningText)->Unit(benchmark::kMillisecond);

void BM_RtfText(benchmark::State& state)
{
    const auto dok = GenerateAnalys(kN);
    QTextDocument text;
    BuildRunningText(*dok, text);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray rtf = RtfText(text);
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.counters["rtf_bytes"] = double(bytes);
}
BENCHMARK(BM_RtfText)->Unit(benchmark::kMillisecond);

// The print job after its dialogs, on A4 portrait with 10 mm margins, to a PDF file.
void BM_PrintPdf(benchmark::State& state)
{
    const auto dok = Placerad(GenerateAnalys(int(state.range(0))));
    QTemporaryDir dir;
    const QPageLayout sida(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const QSize yta = PrintableArea(sida);
    const Rutnat rutnat = PageGrid(*dok, yta);
    const double sidor = double(rutnat.kolumner * rutnat.rader);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
        printer.setPageLayout(sida);
        QPainter painter(&printer);
        const double skala = double(printer.resolution()) / kPageUnitsPerInch;
        PrintSheets(*dok, painter, skala, yta, Sidval {}, [&printer] { return printer.newPage(); });
        painter.end();
    }
    state.counters["pages"] = sidor;
    state.counters["pdf_bytes_per_page"] = double(QFileInfo(dir.filePath(QStringLiteral("p.pdf"))).size()) / sidor;
    state.counters["s_per_page"]
        = benchmark::Counter(sidor, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
