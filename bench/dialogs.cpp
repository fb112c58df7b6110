// The deviation dialog against one serialisation of the stress-case analysis
// (N = 1,000) in the same run: opening it (both font lists filled) and one Reset
// should each cost no more than one DokToXMLText.
#include "AnalysGenerator.h"
#include "ScriptedUserInteraction.h"
#include "dialogs/EditAvvikelseFonster.h"
#include "fileformat/DokToXML.h"
#include "model/Avvikelse.h"
#include "model/Handelse.h"

#include <QPushButton>
#include <benchmark/benchmark.h>

namespace
{

// Times three operations, each on its own generated analysis. The two dialog benchmarks install a
// scripted user interaction and queue its answer before DoDialog runs. Both edit the last event's
// deviation, so the analysis needs at least one event.
std::shared_ptr<Avvikelse> SistaAvvikelsen(const Dokument& dok)
{
    return dok.Handelserna.last()->Avvikelsen;
}

void BM_DokToXMLText(benchmark::State& state)
{
    const auto dok = GenerateAnalys(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(DokToXMLText(*dok).constData());
}

void BM_OpenDeviationDialog(benchmark::State& state)
{
    const auto dok = GenerateAnalys(1000);
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    for (auto _ : state) {
        // Queued in the timed loop, so the figure includes this append along with the dialog's
        // construction and destruction.
        script.dialogs.append([](QDialog&) { return int(QDialog::Rejected); });
        EditAvvikelseFonster dialog;
        benchmark::DoNotOptimize(dialog.DoDialog(SistaAvvikelsen(*dok)));
    }
    // The script is a local, so its pointer is withdrawn before it goes out of scope.
    SetUserInteraction(nullptr);
}

void BM_DeviationReset(benchmark::State& state)
{
    const auto dok = GenerateAnalys(1000);
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    // The timing loop runs inside the answer, which keeps opening the dialog out of the figure.
    script.dialogs.append([&state](QDialog& dialog) {
        auto* reset = dialog.findChild<QPushButton*>(QStringLiteral("ResetButton"));
        // From the second click on, Reset acts on an already reset dialog.
        for (auto _ : state)
            reset->click();
        return int(QDialog::Rejected);
    });
    EditAvvikelseFonster dialog;
    dialog.DoDialog(SistaAvvikelsen(*dok));
    SetUserInteraction(nullptr);
}

} // namespace

BENCHMARK(BM_DokToXMLText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDeviationDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviationReset)->Unit(benchmark::kMillisecond);
