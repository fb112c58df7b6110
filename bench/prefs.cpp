// The Preferences command on the N = 1,000 analysis with the table shown: OK
// without a change, the whole refresh with its snapshot and autosave file, beside
// one serialisation and one sizing pass of the same document.
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "ScriptedUserInteraction.h"
#include "docwindow/HandelseFonster.h"
#include "fileformat/DokToXML.h"
#include "layout/MinStorlek.h"
#include "prefs/wiHPrefs.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kN = 1000;

// A window that opened the generated analysis from a file and shows its table.
struct OppetFonster {
    QTemporaryDir mapp;
    HandelseFonster fonster;
    OppetFonster()
    {
        const QString fil = mapp.filePath(QStringLiteral("analys.qorh"));
        QFile ut(fil);
        if (!ut.open(QIODevice::WriteOnly) || ut.write(DokToXMLText(*GenerateAnalys(kN))) < 0)
            qFatal("cannot write the benchmark document");
        ut.close();
        fonster.ReadFile(fil);
        fonster.MenyVal(QStringLiteral("ViewHelSkarm"));
    }
    ~OppetFonster() { Analysis(fonster).andrad = false; }
};

void BM_DokToXMLText(benchmark::State& state)
{
    const auto dok = GenerateAnalys(kN);
    for (auto _ : state)
        benchmark::DoNotOptimize(DokToXMLText(*dok).constData());
}
BENCHMARK(BM_DokToXMLText)->Unit(benchmark::kMillisecond);

void BM_JusteraAllasStorlek(benchmark::State& state)
{
    OppetFonster f;
    for (auto _ : state)
        JusteraAllasStorlek(Analysis(f.fonster));
}
BENCHMARK(BM_JusteraAllasStorlek)->Unit(benchmark::kMillisecond);

void BM_PreferencesOkUnchanged(benchmark::State& state)
{
    OppetFonster f;
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    for (auto _ : state) {
        script.dialogs.append([](QDialog& d) {
            static_cast<wiHPrefs&>(d).OKKnapp()->click();
            return d.result();
        });
        _Preferences_Action(f.fonster);
    }
    SetUserInteraction(nullptr);
}
BENCHMARK(BM_PreferencesOkUnchanged)->Unit(benchmark::kMillisecond);

} // namespace
