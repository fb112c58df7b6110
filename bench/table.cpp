// The table on the N = 1,000 analysis (about 10,000 rows), each against one
// serialisation of the same analysis: a fill with the table shown and the last
// row selected, and one cell edit ended end to end (write-back, sizing,
// placement, refill, scroll ranges, snapshot with its autosave file) beside the
// same edit without the table.
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "docwindow/HandelseFonster.h"
#include "fileformat/DokToXML.h"
#include "layout/MinStorlek.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kN = 1000;

// A shown window in table view holding the analysis, placed, with the last row selected.
struct Fonster {
    HandelseFonster fonster;

    Fonster()
    {
        Analysis(fonster).Handelserna = GenerateAnalys(kN)->Handelserna;
        fonster.document().change(AnalysisDocument::Renumber, {});
        fonster.document().change(AnalysisDocument::Place, {});
        fonster.show();
        fonster._ViewHelSkarm_Action();
        FyllTabellen(fonster.tablePane());
        fonster.tablePane().SetListIndex(fonster.tablePane().rowCount() - 1);
        fonster.document().change(AnalysisDocument::Measure, {});
        fonster.document().change(AnalysisDocument::Snapshot, {});
        QCoreApplication::processEvents();
    }

    ~Fonster()
    {
        Analysis(fonster).andrad = false;
        fonster.close();
    }
};

void BM_DokToXMLText(benchmark::State& state)
{
    const auto dok = GenerateAnalys(kN);
    for (auto _ : state) {
        const QByteArray text = DokToXMLText(*dok);
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(BM_DokToXMLText)->Unit(benchmark::kMillisecond);

void BM_FyllTabellen_ShownLastRowSelected(benchmark::State& state)
{
    Fonster f;
    for (auto _ : state)
        FyllTabellen(f.fonster.tablePane());
    state.counters["rows"] = double(f.fonster.tablePane().rowCount());
}
BENCHMARK(BM_FyllTabellen_ShownLastRowSelected)->Unit(benchmark::kMillisecond);

void BM_CellEdit_EndToEnd(benchmark::State& state)
{
    Fonster f;
    chpListbox& tabell = f.fonster.tablePane();
    int varv = 0;
    for (auto _ : state) {
        const int rad = tabell.ListIndex();
        RedigeraDennaCell(f.fonster.tablePane(), rad, 1);
        auto* editor = qobject_cast<QLineEdit*>(tabell.AktivCellEditor());
        editor->setText(QStringLiteral("Edited %1").arg(++varv));
        tabell.StangCellEditor();
    }
}
BENCHMARK(BM_CellEdit_EndToEnd)->Unit(benchmark::kMillisecond);

// The same edit's steps outside the table (sizing, placement, scroll ranges,
// snapshot), to show the table's own share of the edit.
void BM_SameEditWithoutTable(benchmark::State& state)
{
    Fonster f;
    int varv = 0;
    for (auto _ : state) {
        QORSObjekt& element = *Analysis(f.fonster).valtElement;
        element.namn = QStringLiteral("Edited %1").arg(++varv);
        JusteraMinStorlek(element);
        f.fonster.document().change(AnalysisDocument::Place, {});
        f.fonster.document().change(AnalysisDocument::Measure, {});
        f.fonster.document().change(AnalysisDocument::Snapshot, {});
    }
}
BENCHMARK(BM_SameEditWithoutTable)->Unit(benchmark::kMillisecond);

} // namespace
