// The text engine on huge texts: words of 200,000 and 5,000,000 characters
// without a break, and 1 MB of short words, each measured (width, and height
// wrapped at an event's text width) and drawn, as opening a document with such
// a title does; and a repaint of a view with a 5,000,000-letter title or
// deviation description in it, after its first paint. The cost should follow
// the text's length, not its square, and be paid once: the repaint should cost
// what any other paint does.
// Texts that differ only in their middle should cost what any others do.
// The yardstick is one serialisation of the N = 1,000 analysis.
#include "AnalysGenerator.h"
#include "fileformat/DokToXML.h"
#include "model/Avvikelse.h"
#include "model/Dokument.h"
#include "model/Handelse.h"
#include "render/Bildmalning.h"
#include "surface/Grafik.h"
#include "surface/TextMotor.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace
{

QString LangtOrd(qsizetype n)
{
    return QString(n, QLatin1Char('x'));
}

QString KortaOrd(qsizetype bytes)
{
    const QStringList ord { QStringLiteral("pump"), QStringLiteral("valve"), QStringLiteral("alarm"),
        QStringLiteral("operator"), QStringLiteral("night") };
    QString text;
    text.reserve(bytes + 16);
    for (int i = 0; text.size() < bytes; ++i)
        text += ord[i % ord.size()] + QLatin1Char(' ');
    return text;
}

// Every iteration measures a text the caches have not seen.
QString Ny(const QString& text)
{
    static int round = 0;
    return QString::number(++round) + text;
}

void Mat(benchmark::State& state, const QString& text)
{
    const TextStil stil { QStringLiteral("Calibri"), 10.0f, false };
    for (auto _ : state) {
        state.PauseTiming();
        const QString ny = Ny(text);
        state.ResumeTiming();
        const HashadText t(ny); // hashed once, as an element's box text is
        benchmark::DoNotOptimize(TextMotor::Width(stil, t));
        benchmark::DoNotOptimize(TextMotor::Height(stil, t, 88));
    }
}

void Rita(benchmark::State& state, const QString& text)
{
    const TextStil stil { QStringLiteral("Calibri"), 12.5f, false };
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        const QString ny = Ny(text);
        state.ResumeTiming();
        const HashadText t(ny);
        QPainter painter(&image);
        TextMotor::Draw(painter, image.rect(), Qt::black, stil, t, 10, 20, 110);
    }
}

void BM_MatLangtOrd(benchmark::State& state)
{
    Mat(state, LangtOrd(state.range(0)));
}
void BM_MatKortaOrd(benchmark::State& state)
{
    Mat(state, KortaOrd(state.range(0)));
}
void BM_RitaLangtOrd(benchmark::State& state)
{
    Rita(state, LangtOrd(state.range(0)));
}
void BM_RitaKortaOrd(benchmark::State& state)
{
    Rita(state, KortaOrd(state.range(0)));
}

// The view of a 1,920 x 1,080 pane at zoom 1.25 over the first events of the
// N = 100 analysis, the first with one huge word as its title or as its
// deviation's description: the repaint should cost the same for either.
void Omritning(benchmark::State& state, void (*satt)(Handelse&, const QString&))
{
    auto dok = GenerateAnalys(100);
    satt(*dok->Handelserna.front(), LangtOrd(state.range(0)));
    dok = Placerad(std::move(dok));
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        QPainter painter(&image);
        Grafik g(&painter, image.width(), image.height());
        RitaBilden(*dok, g, 0, 0, {});
    };
    paint(); // the first paint lays the text out
    for (auto _ : state)
        paint();
    benchmark::DoNotOptimize(image.constBits());
}

void BM_OmritningMedLangtOrd(benchmark::State& state)
{
    Omritning(state, [](Handelse& e, const QString& text) { e.namn = text; });
}

void BM_OmritningMedLangAvvikelse(benchmark::State& state)
{
    Omritning(state, [](Handelse& e, const QString& text) { e.Avvikelsen->beskrivning = text; });
}

// The one line a dialog's sample shows of a title it has not seen.
void BM_Eliderat(benchmark::State& state)
{
    const TextStil stil { QStringLiteral("Calibri"), 10.0f, false };
    const QString text = LangtOrd(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString t = Ny(text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(TextMotor::Elided(stil, t, 168));
    }
}

// 8,000 texts of 648 characters made from one template with a number in it:
// in the middle, so that all share their ends (1), or at both ends (0). Laid
// out as opening a document does (the height at a box's width, then drawn),
// then drawn again as the next repaint draws them. Equal ends should cost what
// distinct ends do.
constexpr int kMallade = 8000;
constexpr qsizetype kMallLangd = 648;

QStringList Mallade(bool likaAndar, int omgang)
{
    const QString mall = KortaOrd(kMallLangd);
    QStringList texter;
    for (int i = 0; i < kMallade; ++i) {
        const QString nummer
            = QStringLiteral("%1-%2").arg(omgang, 5, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0'));
        const qsizetype fyllnad = kMallLangd - 2 * nummer.size();
        texter.append(likaAndar
                ? mall.first(fyllnad / 2) + nummer + nummer + mall.sliced(fyllnad / 2, fyllnad - fyllnad / 2)
                : nummer + mall.first(fyllnad) + nummer);
    }
    return texter;
}

// The texts with their hashes, as elements keep their box texts.
QList<HashadText> Hashade(const QStringList& texter)
{
    QList<HashadText> hashade;
    for (const QString& text : texter)
        hashade.append(HashadText(text));
    return hashade;
}

void RitaAlla(QImage& image, const QList<HashadText>& texter, bool mat)
{
    QPainter painter(&image);
    Grafik g(&painter, image.width(), image.height());
    for (const HashadText& text : texter) {
        if (mat)
            benchmark::DoNotOptimize(g.textHeight(text, 200));
        g.drawText(text, 10, 20, 200);
    }
}

void BM_MalladeTexter(benchmark::State& state)
{
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    static int omgang = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList mallade = Mallade(state.range(0) != 0, ++omgang);
        state.ResumeTiming();
        const QList<HashadText> texter = Hashade(mallade);
        RitaAlla(image, texter, true);
        RitaAlla(image, texter, false);
    }
}

// The repaint alone, after the texts were laid out.
void BM_MalladeTexterOmritning(benchmark::State& state)
{
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    const QList<HashadText> texter = Hashade(Mallade(state.range(0) != 0, 0));
    RitaAlla(image, texter, true);
    for (auto _ : state)
        RitaAlla(image, texter, false);
}

void BM_DokToXMLText(benchmark::State& state)
{
    const auto dok = Placerad(GenerateAnalys(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(DokToXMLText(*dok));
}

BENCHMARK(BM_DokToXMLText)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatLangtOrd)->Arg(100000)->Arg(200000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatKortaOrd)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RitaLangtOrd)->Arg(200000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OmritningMedLangtOrd)->Arg(10)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OmritningMedLangAvvikelse)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RitaKortaOrd)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eliderat)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MalladeTexter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MalladeTexterOmritning)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
