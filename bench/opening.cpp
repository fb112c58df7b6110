// Opening a document file as the program does, to its first paint: a new window,
// the reading of the file (decoding, parse, elements, fingerprint), the table,
// the placement and the scroll range, the events the window has posted, and the
// window painted once. The stress case is the 10,000-event analysis (80 MB of
// XML); the 100-event one is the large real investigation.
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "docwindow/HandelseFonster.h"
#include "fileformat/DokToXML.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

void BM_OpenToFirstPaint(benchmark::State& state)
{
    const QByteArray text = DokToXMLText(*GenerateAnalys(int(state.range(0))));
    QTemporaryDir mapp;
    const QString fil = mapp.filePath(QStringLiteral("open.qorh"));
    QFile ut(fil);
    if (!ut.open(QIODevice::WriteOnly) || ut.write(text) != text.size()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    ut.close();
    for (auto _ : state) {
        HandelseFonster* fonster = HandelseFonster::NyttFonster();
        const bool read = fonster->ReadFile(fil);
        QApplication::processEvents();
        const QPixmap bild = fonster->grab();
        // Closing the window is no part of the open.
        state.PauseTiming();
        const qsizetype events = Analysis(*fonster).Handelserna.size();
        Analysis(*fonster).andrad = false;
        delete fonster;
        state.ResumeTiming();
        if (!read || bild.isNull() || events != state.range(0)) {
            state.SkipWithError("the document did not open whole");
            break;
        }
    }
    state.counters["document_bytes"] = double(text.size());
}

} // namespace

BENCHMARK(BM_OpenToFirstPaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
