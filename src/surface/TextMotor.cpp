#include "surface/TextMotor.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr float kLargestSize = 4000.0f;
// Results are pure functions of their key; the cache only bounds its memory.
constexpr qsizetype kLargestCache = 100000;
// The laid-out glyphs kept for drawing are bounded by the characters they hold.
constexpr qsizetype kLargestDrawnText = 4000000;
constexpr qsizetype kLargestFonts = 1000;

// 96 dots per inch: 3780 dots per metre, which Qt reports as 96 logical dpi.
const QPaintDevice* ReferenceDevice()
{
    static const QImage device = [] {
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

// Qt resolves a point size to a whole pixel size, which would make text grow in
// steps with the zoom. So every text is laid out at one pixel size, large enough
// for unhinted metrics to be linear and small enough for the font engine to keep
// its glyphs cached, and its measures and glyph runs are scaled to the size
// asked for.
constexpr int kLayoutPixels = 128;

quint32 SizeBits(float size)
{
    quint32 bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    return bits;
}

struct FontKey {
    QString font;
    bool bold;
    friend bool operator==(const FontKey&, const FontKey&) = default;
};
size_t qHash(const FontKey& key, size_t seed = 0) { return qHashMulti(seed, key.font, key.bold); }

struct MeasureKey {
    FontKey font;
    quint32 sizeBits;
    QString text;
    double wrap; // < 0: the unwrapped width
    friend bool operator==(const MeasureKey&, const MeasureKey&) = default;
};
size_t qHash(const MeasureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.sizeBits, key.text, key.wrap);
}

struct FontEntry {
    QFont font;
    double lineSpacing = 0; // at kLayoutPixels
    double ascent = 0;      // at kLayoutPixels
};

const FontEntry& FontFor(const TextStil& stil)
{
    static QHash<FontKey, FontEntry> fonts;
    const FontKey key{stil.font, stil.bold};
    auto found = fonts.constFind(key);
    if (found != fonts.constEnd())
        return *found;
    QFont font(stil.font);
    font.setPixelSize(kLayoutPixels);
    font.setBold(stil.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    const QFont resolved(font, ReferenceDevice());
    const QFontMetricsF metrics(resolved, ReferenceDevice());
    return *fonts.insert(key, FontEntry{resolved, metrics.lineSpacing(), metrics.ascent()});
}

// Device units per layout unit for the size asked for (points at 96 dpi).
double ScaleOf(const TextStil& stil)
{
    return double(TextMotor::EffectiveSize(stil.size)) * 96.0 / 72.0 / kLayoutPixels;
}

double WrapAt(double wrapWidth) { return std::isfinite(wrapWidth) && wrapWidth > 1.0 ? wrapWidth : 1.0; }

// Qt keeps line widths in 26.6 fixed point; wider lines than this never occur in
// a drawing and would overflow it.
constexpr double kWidestLine = 1.0e7;

QTextOption LayoutOption(double wrapWidth)
{
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wrapWidth < 0 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Qt looks for the next break opportunity before it breaks a line inside a
// word, so each line of a long unbroken run costs the rest of the run: a title
// of 200,000 letters without a space would take seconds. Text with such a run
// is laid out a line at a time on a window just beyond the line's end, where
// Qt makes the same break it makes on the whole text (the window is widened
// until the line ends inside it); each break found is then made explicit.
constexpr qsizetype kLongestRun = 1000;

bool HasLongRun(const QString& text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestRun)
            return true;
    }
    return false;
}

QString BreakExplicitly(const QString& text, const FontEntry& font, double lineWidth, const QTextOption& option)
{
    QString result;
    result.reserve(text.size() + text.size() / 8);
    QTextLayout probe(QString(), font.font, const_cast<QPaintDevice*>(ReferenceDevice()));
    probe.setTextOption(option);
    qsizetype pos = 0;
    qsizetype window = 64;
    while (pos < text.size()) {
        const qsizetype take = std::min(window, text.size() - pos);
        const bool toEnd = pos + take == text.size();
        probe.setText(text.mid(pos, take));
        probe.beginLayout();
        QTextLine line = probe.createLine();
        line.setLineWidth(lineWidth);
        probe.endLayout();
        const qsizetype length = std::max<qsizetype>(line.textLength(), 1);
        if (length >= take && !toEnd) {
            window *= 2; // the line may go on past the window
            continue;
        }
        if (length >= take) {
            result += QStringView(text).mid(pos);
            break;
        }
        result += QStringView(text).mid(pos, length);
        pos += length;
        if (result.back() != QChar::LineSeparator)
            result += QChar::LineSeparator;
        window = std::max<qsizetype>(64, 2 * length + 16);
    }
    return result;
}

// Lays the text out in `layout` (layout units): wrapped at wrapWidth, or unwrapped
// when wrapWidth < 0. Lines stand one line spacing apart with the first baseline
// at y = 0. Returns the line count.
int LayOut(QTextLayout& layout, const FontEntry& font, const QString& text, double wrapWidth)
{
    QString prepared = text;
    if (prepared.endsWith(QLatin1Char('\n')))
        prepared.chop(1);
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);

    const QTextOption option = LayoutOption(wrapWidth);
    const double lineWidth = wrapWidth < 0 ? kWidestLine : std::min(wrapWidth, kWidestLine);
    if (wrapWidth >= 0 && HasLongRun(prepared))
        prepared = BreakExplicitly(prepared, font, lineWidth, option);

    layout.setText(prepared);
    layout.setFont(font.font);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, lines * font.lineSpacing - line.ascent()));
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

QHash<MeasureKey, double>& MeasureResults()
{
    static QHash<MeasureKey, double> results;
    return results;
}

void Remember(const MeasureKey& key, double result)
{
    QHash<MeasureKey, double>& results = MeasureResults();
    if (results.size() >= kLargestCache)
        results.clear();
    results.insert(key, result);
}

double Measure(const TextStil& stil, const QString& text, double wrap)
{
    const MeasureKey key{{stil.font, stil.bold}, SizeBits(TextMotor::EffectiveSize(stil.size)), text,
                         wrap < 0 ? -1.0 : WrapAt(wrap)};
    auto found = MeasureResults().constFind(key);
    if (found != MeasureResults().constEnd())
        return *found;

    const FontEntry& font = FontFor(stil);
    const double scale = ScaleOf(stil);
    QTextLayout layout(QString(), font.font, const_cast<QPaintDevice*>(ReferenceDevice()));
    const int lines = LayOut(layout, font, text, key.wrap < 0 ? -1.0 : key.wrap / scale);
    double result = 0;
    if (key.wrap < 0) {
        for (int i = 0; i < layout.lineCount(); ++i)
            result = std::max(result, layout.lineAt(i).naturalTextWidth() * scale);
        // Whole units; a width a rounding error above a whole number stays that number.
        result = std::max(std::ceil(result - 1e-7), 0.0);
    } else {
        result = lines * font.lineSpacing * scale;
    }
    Remember(key, result);
    return result;
}

// The layout's glyph runs at the size asked for. A font at one size keeps one
// font engine, and with it the glyph images Qt has rendered: a repaint draws
// from that cache instead of rendering every glyph's outline again.
QRawFont ScaledFont(const QRawFont& layoutFont, double pixelSize)
{
    static QHash<std::pair<QRawFont, quint64>, QRawFont> fonts;
    quint64 bits = 0;
    std::memcpy(&bits, &pixelSize, sizeof bits);
    const std::pair<QRawFont, quint64> key{layoutFont, bits};
    auto found = fonts.constFind(key);
    if (found != fonts.constEnd())
        return *found;
    QRawFont scaled = layoutFont;
    scaled.setPixelSize(pixelSize);
    if (fonts.size() >= kLargestFonts)
        fonts.clear();
    return *fonts.insert(key, scaled);
}

// A band of lines drawn together: their glyphs, one run per font and run
// flags in the order of first use, scaled to the size asked for, and the band's
// vertical extent (device units from the first baseline) with a line's margin.
struct Band {
    QList<QGlyphRun> runs;
    double top = 0;
    double bottom = 0;
};
// Ordinary texts are one band; a huge text is drawn only where it is visible.
constexpr int kLinesPerBand = 64;

// (Qt's own merging of the lines' runs copies the runs so far at every line.)
QList<Band> ScaledBands(const QTextLayout& layout, double scale)
{
    struct Samlad {
        QGlyphRun run;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    QList<Band> bands;
    std::vector<Samlad> samlade;
    const auto close = [&](double top, double bottom) {
        Band band{{}, top, bottom};
        for (Samlad& s : samlade) {
            const QRawFont raw = s.run.rawFont();
            QGlyphRun run;
            run.setRawFont(ScaledFont(raw, raw.pixelSize() * scale));
            run.setFlags(s.run.flags());
            run.setGlyphIndexes(s.glyphs);
            run.setPositions(s.positions);
            band.runs.append(run);
        }
        samlade.clear();
        bands.append(band);
    };
    double top = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (i % kLinesPerBand == 0)
            top = (line.y() - line.height()) * scale;
        for (const QGlyphRun& run : line.glyphRuns()) {
            auto it = std::find_if(samlade.begin(), samlade.end(), [&run](const Samlad& s) {
                return s.run.rawFont() == run.rawFont() && s.run.flags() == run.flags();
            });
            if (it == samlade.end())
                it = samlade.insert(samlade.end(), Samlad{run, {}, {}});
            it->glyphs += run.glyphIndexes();
            for (const QPointF& p : run.positions())
                it->positions.append(p * scale);
        }
        if (i % kLinesPerBand == kLinesPerBand - 1 || i == layout.lineCount() - 1)
            close(top, (line.y() + 2.0 * line.height()) * scale);
    }
    return bands;
}

struct DrawCache {
    QHash<MeasureKey, QList<Band>> bands;
    qsizetype characters = 0;
};

// Laying a text out for drawing also gives its wrapped height, which the box
// drawings ask for next.
const QList<Band>& Bands(const TextStil& stil, const QString& text, double wrapWidth)
{
    static DrawCache cache;
    const MeasureKey key{{stil.font, stil.bold}, SizeBits(TextMotor::EffectiveSize(stil.size)), text, WrapAt(wrapWidth)};
    auto found = cache.bands.constFind(key);
    if (found != cache.bands.constEnd())
        return *found;

    const FontEntry& font = FontFor(stil);
    const double scale = ScaleOf(stil);
    QTextLayout layout(QString(), font.font, const_cast<QPaintDevice*>(ReferenceDevice()));
    const int lines = LayOut(layout, font, text, key.wrap / scale);
    Remember(key, lines * font.lineSpacing * scale);
    if (cache.bands.size() >= kLargestCache || cache.characters > kLargestDrawnText) {
        cache.bands.clear();
        cache.characters = 0;
    }
    cache.characters += text.size();
    return *cache.bands.insert(key, ScaledBands(layout, scale));
}

// The part of the painter's device it draws on, in its own coordinates.
QRectF VisibleArea(const QPainter& painter)
{
    bool invertible = false;
    const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
    if (!invertible || !painter.device())
        return QRectF(-kWidestLine, -kWidestLine, 2 * kWidestLine, 2 * kWidestLine);
    QRectF area = toLogical.mapRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    return area;
}

} // namespace

namespace TextMotor {

float EffectiveSize(float size)
{
    if (!(size >= 1.0f)) // also not a number
        return 1.0f;
    return std::min(size, kLargestSize);
}

double Width(const TextStil& stil, const QString& text) { return Measure(stil, text, -1.0); }

double Height(const TextStil& stil, const QString& text, double wrapWidth)
{
    return Measure(stil, text, WrapAt(wrapWidth));
}

double Ascent(const TextStil& stil) { return FontFor(stil).ascent * ScaleOf(stil); }

void Draw(QPainter& painter, const QColor& colour, const TextStil& stil, const QString& text, double x, double y,
          double wrapWidth)
{
    painter.setPen(colour);
    const QPointF origin(x, y);
    const QRectF area = VisibleArea(painter);
    for (const Band& band : Bands(stil, text, wrapWidth)) {
        if (y + band.bottom < area.top() || y + band.top > area.bottom())
            continue;
        for (const QGlyphRun& run : band.runs)
            painter.drawGlyphRun(origin, run);
    }
}

QString Elided(const TextStil& stil, const QString& text, double width)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (Width(stil, line) <= width)
        return line;
    // Cut only where a character ends, never inside a surrogate pair or before a
    // combining mark: the longest such start that fits with the ellipsis.
    QList<qsizetype> cuts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < line.size(); at = finder.toNextBoundary())
        cuts.append(at);
    const QString ellipsis(QChar(0x2026));
    qsizetype low = 0;
    qsizetype high = cuts.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (Width(stil, line.left(cuts[mid - 1]) + ellipsis) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return (low == 0 ? QString() : line.left(cuts[low - 1])) + ellipsis;
}

void DrawElided(QPainter& painter, const QColor& colour, const TextStil& stil, const QString& text, double x, double y,
                double width)
{
    // Wide enough for the shortened line, so it stays on one line.
    const QString line = Elided(stil, text, width);
    Draw(painter, colour, stil, line, x, y, Width(stil, line) + 1.0);
}

} // namespace TextMotor
