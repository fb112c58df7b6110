// The layout against the work it stands beside: the placement pass with its
// margin pass (and alone) on the N = 100 and N = 1,000 analyses against one serialisation
// of the same analysis to XML text, cause chains 400 and 1,600 deep, and the
// sizing pass over N = 1,000 with texts that were never measured before.
#include "AnalysGenerator.h"
#include "fileformat/DokToXML.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"
#include "model/Avvikelse.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <benchmark/benchmark.h>

namespace
{

// What every edit runs: the placement pass and the margin pass of SetScrollValues,
// on an analysis of N events or on one cause chain N deep.
template <std::unique_ptr<Dokument> (*Generate)(int)> void BM_PlacementOf(benchmark::State& state)
{
    const auto dok = Placerad(Generate(int(state.range(0))));
    for (auto _ : state) {
        JusteraAllasPositioner(*dok);
        AnpassaPositionSetYtterstaPunkten(*dok);
    }
}
BENCHMARK(BM_PlacementOf<GenerateAnalys>)->Name("BM_Placement")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The placement pass alone, without the margin pass.
void BM_PlacementPassOnly(benchmark::State& state)
{
    const auto dok = Placerad(GenerateAnalys(int(state.range(0))));
    for (auto _ : state)
        JusteraAllasPositioner(*dok);
}
BENCHMARK(BM_PlacementPassOnly)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacementOf<GenerateCauseChain>)
    ->Name("BM_PlacementCauseChain")
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMicrosecond);

void BM_Serialisation(benchmark::State& state)
{
    const auto dok = Placerad(GenerateAnalys(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(DokToXMLText(*dok));
}
BENCHMARK(BM_Serialisation)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every iteration gives every element a title it never had, so each box is
// measured afresh rather than answered from the engine's cache.
void BM_JusteraAllasStorlek(benchmark::State& state)
{
    const auto dok = GenerateAnalys(int(state.range(0)));
    static int round = 0; // across repetitions too, so no title repeats
    const auto retitle
        = [&](QORSObjekt& e) { e.namn = QStringLiteral("Title %1 of round %2").arg(e.IDNRStr).arg(round); };
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (const auto& e : dok->Handelserna) {
            retitle(*e);
            for (const auto& o : e->Orsaker)
                for (const CauseRecord& record : CauseTreePreOrder(o))
                    retitle(*record.orsak);
            retitle(*e->Avvikelsen);
            for (const auto& t : e->Fritexter)
                t->beskrivning = QStringLiteral("Note %1 of round %2").arg(t->IDNRStr).arg(round);
        }
        state.ResumeTiming();
        JusteraAllasStorlek(*dok);
    }
}
BENCHMARK(BM_JusteraAllasStorlek)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
