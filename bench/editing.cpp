// The editing commands as a user runs them in a window of the N = 1,000 analysis,
// each with its whole change sequence (table, placement, scroll ranges, snapshot
// and autosave file) and its dialogs answered through the scripted seam, beside
// one serialisation of the same analysis.
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "ScriptedUserInteraction.h"
#include "dialogs/EditHandelseFonster.h"
#include "dialogs/SetEventPlaceFonster.h"
#include "docwindow/HandelseFonster.h"
#include "editing/widgets/Kommandon.h"
#include "fileformat/DokToXML.h"
#include "layout/MinStorlek.h"
#include "model/Orsak.h"

#include <QComboBox>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kN = 1000;

// A window holding the generated analysis, sized, placed and recorded as its
// first snapshot, as after opening it; dialogs answer through the script.
struct Fonster {
    ScriptedUserInteraction script;
    HandelseFonster fonster;

    Fonster()
    {
        SetUserInteraction(&script);
        fonster.show();
        Dokument& dok = Analysis(fonster);
        dok.Handelserna = GenerateAnalys(kN)->Handelserna;
        fonster.document().change(AnalysisDocument::Renumber, {});
        JusteraAllasStorlek(dok);
        fonster.document().change(AnalysisDocument::Place, {});
        fonster.document().change(AnalysisDocument::Measure, {});
        dok.undoPoint = -1;
        fonster.document().change(AnalysisDocument::Snapshot, {});
    }
    ~Fonster()
    {
        Analysis(fonster).andrad = false;
        fonster.close();
        SetUserInteraction(nullptr);
    }

    void Valj(const std::shared_ptr<QORSObjekt>& element)
    {
        if (Analysis(fonster).valtElement)
            Analysis(fonster).valtElement->markeratElement = false;
        Analysis(fonster).valtElement = element;
        if (element)
            element->markeratElement = true;
    }
};

void BM_DokToXMLText(benchmark::State& state)
{
    Fonster f;
    for (auto _ : state)
        benchmark::DoNotOptimize(DokToXMLText(Analysis(f.fonster)));
}
BENCHMARK(BM_DokToXMLText)->Unit(benchmark::kMillisecond);

// New Cause on the last event, OK in the cause dialog.
void BM_NewCauseOnTheLastEvent(benchmark::State& state)
{
    Fonster f;
    for (auto _ : state) {
        state.PauseTiming();
        f.Valj(Analysis(f.fonster).Handelserna.last());
        f.script.dialogs = { [](QDialog&) { return int(QDialog::Accepted); } };
        state.ResumeTiming();
        mNyOrsak(f.fonster);
    }
}
BENCHMARK(BM_NewCauseOnTheLastEvent)->Unit(benchmark::kMillisecond);

// New Event with nothing selected, OK in the event dialog, placed First: every
// element's id changes.
void BM_NewEventFirst(benchmark::State& state)
{
    Fonster f;
    for (auto _ : state) {
        state.PauseTiming();
        f.Valj(nullptr);
        f.script.dialogs = { [](QDialog& dialog) {
                                static_cast<EditHandelseFonster&>(dialog).OKButton->click();
                                return dialog.result();
                            },
            [](QDialog& dialog) {
                auto& placering = static_cast<SetEventPlaceFonster&>(dialog);
                placering.PopupPlacering->setCurrentIndex(SetEventPlaceFonster::First);
                placering.PushButton1->click();
                return dialog.result();
            } };
        state.ResumeTiming();
        mNyHandelse(f.fonster);
    }
}
BENCHMARK(BM_NewEventFirst)->Unit(benchmark::kMillisecond);

// Paste Appearance of a copied event onto a cause in the middle of the analysis.
void BM_PasteAppearance(benchmark::State& state)
{
    Fonster f;
    const auto& handelser = Analysis(f.fonster).Handelserna;
    f.Valj(handelser.first());
    KopieraValtElement(f.fonster);
    f.Valj(handelser[kN / 2]->Orsaker.first());
    for (auto _ : state)
        f.fonster.MenyVal(QStringLiteral("EditPasteUtseende"));
}
BENCHMARK(BM_PasteAppearance)->Unit(benchmark::kMillisecond);

} // namespace
