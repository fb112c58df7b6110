// The picture's interaction on the N = 1,000 analysis, beside one serialisation
// of it: the hit test that misses everything (the hover runs it at every mouse
// move), and one Right key on a selected text box with everything it sets off
// (margins, snapshot, autosave file; then the repaint).
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "docwindow/HandelseFonster.h"
#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"
#include "interaction/Bildhandelser.h"
#include "interaction/Traff.h"
#include "layout/MinStorlek.h"
#include "model/Fritext.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kN = 1000;

void BM_Serialisation(benchmark::State& state)
{
    const auto dok = Placerad(GenerateAnalys(kN));
    for (auto _ : state)
        benchmark::DoNotOptimize(DokToXMLText(*dok));
}

void BM_InObjektMiss(benchmark::State& state)
{
    const auto dok = Placerad(GenerateAnalys(kN));
    // Below every box of the drawing.
    const qint64 y = dok->ytterstaPunkten.y + 100;
    for (auto _ : state)
        benchmark::DoNotOptimize(InObjekt(*dok, 500, y));
}

// The key's change sequence alone (margins, snapshot, autosave file), or with
// the repaint that follows it when the event loop runs.
void HogerTangent(benchmark::State& state, bool medMalning)
{
    HandelseFonster fonster;
    fonster.resize(1600, 1000);
    fonster.show();
    if (DokFromXML(Analysis(fonster), DokToXMLText(*GenerateAnalys(kN))).outcome != LasResultat::Ok) {
        state.SkipWithError("the analysis did not read");
        return;
    }
    JusteraAllasStorlek(Analysis(fonster));
    fonster.document().change(AnalysisDocument::Place, {});
    fonster.document().change(AnalysisDocument::Measure, {});
    fonster.document().change(AnalysisDocument::Snapshot, {});
    Analysis(fonster).valtElement = Analysis(fonster).Handelserna[0]->Fritexter[0];
    QApplication::processEvents();
    for (auto _ : state) {
        huvudbilden_KeyDown(fonster, Tangent::Hoger, false);
        if (medMalning)
            QApplication::processEvents();
    }
    Analysis(fonster).andrad = false;
    fonster.close();
}

void BM_HogerTangentPaText(benchmark::State& state)
{
    HogerTangent(state, false);
}
void BM_HogerTangentPaTextMedMalning(benchmark::State& state)
{
    HogerTangent(state, true);
}

BENCHMARK(BM_Serialisation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InObjektMiss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HogerTangentPaText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HogerTangentPaTextMedMalning)->Unit(benchmark::kMillisecond);

} // namespace
