// Painting the picture pane: a full paint of a 1,920 x 1,080 view at zoom 1.25,
// and the repaint during a move drag (view plus preview), for the large real
// investigation (N = 100) and the stress case (N = 1,000); the same view of ten
// times the stress case (N = 10,000); a view halfway down; and a view of the
// foot of one long cause chain. The paint cost should follow what is visible,
// not the size of the analysis.
#include "AnalysGenerator.h"
#include "fileformat/DokToXML.h"
#include "interaction/Traff.h"
#include "model/Handelse.h"
#include "render/Bildmalning.h"
#include "surface/Grafik.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Times the paint of the view whose top edge lies at `top` in the analysis.
void PaintView(benchmark::State& state, Dokument& dok, qint64 top, const HitTest& hit)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        Grafik g(&painter, kWidth, kHeight);
        RitaBilden(dok, g, 0, top, hit);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void Paint(benchmark::State& state, bool dragging)
{
    auto dok = Placerad(GenerateAnalys(int(state.range(0))));
    if (dragging) {
        const auto& e = dok->Handelserna.front();
        dok->valtElement = e;
        dok->isDragging = true;
        dok->firstX = 100;
        dok->firstY = 100;
        dok->mPosX = 413;
        dok->mPosY = 151;
    }
    const HitTest hit = [&](qint64 x, qint64 y) { return InObjekt(*dok, x, y); };
    PaintView(state, *dok, 0, hit);
}

void BM_FullPaint(benchmark::State& state)
{
    Paint(state, false);
}
void BM_MovePreviewPaint(benchmark::State& state)
{
    Paint(state, true);
}

// The view shows the event and the lowest causes of its chain.
void BM_DeepChainPaint(benchmark::State& state)
{
    auto dok = Placerad(GenerateCauseChain(int(state.range(0))));
    const qint64 bottom = dok->ytterstaPunkten.y;
    PaintView(state, *dok, bottom - 800, {});
}

// The same view halfway down the analysis: every event of the rows above it
// lies outside it too.
void BM_LowerViewPaint(benchmark::State& state)
{
    auto dok = Placerad(GenerateAnalys(int(state.range(0))));
    const qint64 middle = dok->ytterstaPunkten.y / 2;
    PaintView(state, *dok, middle, {});
}

// The yardstick of the figures above: one serialisation of the N = 1,000 analysis.
void BM_Serialisation(benchmark::State& state)
{
    const auto dok = Placerad(GenerateAnalys(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(DokToXMLText(*dok));
}

BENCHMARK(BM_Serialisation)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerViewPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepChainPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovePreviewPaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
