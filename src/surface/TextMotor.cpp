#include "surface/TextMotor.h"

#include "platform/Numbers.h"
#include "surface/TextLager.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

using TextLager::Nyckel;
using TextLager::Slag;

constexpr float kLargestSize = 4000.0f;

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

quint64 Bits(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The key of what the engine keeps of a text in a font, size and width (the
// width is -1 where there is none).
Nyckel TextNyckel(Slag slag, const TextStil& stil, const HashadText& text, double wrap)
{
    return { slag, text, stil.font, quint64(SizeBits(TextMotor::EffectiveSize(stil.size))) | (quint64(stil.bold) << 32),
        Bits(wrap), {} };
}

struct FontEntry {
    QFont font;
    double lineSpacing = 0; // at kLayoutPixels
    double ascent = 0; // at kLayoutPixels
};

// How a font shapes its text: fully; without ligatures (kerning kept); or not at all.
enum class Shaping : quint8 { Full, NoLigatures, None };

// Qt's shaper leaves ligatures out of a text with letter spacing, and has no
// other way to be told so: the least spacing its fixed point holds (1/64 of a
// pixel of the layout font) is what a text without ligatures is given.
constexpr double kLeastLetterSpacing = 1.0 / 64.0;

// Shaping (kerning, ligatures) is most of the cost of laying text out: a text
// of this many characters or more is laid out without it where its script
// allows, so that a pasted line of megabytes measures in a fraction of a second.
// Measuring and drawing choose alike, so the text still fits its box.
constexpr qsizetype kLongestShapedText = 100000;

Shaping ShapingOf(const QString& text)
{
    return text.size() < kLongestShapedText ? Shaping::Full : Shaping::None;
}

// A resolved font and the engine behind it are worth keeping: this many bytes.
constexpr qsizetype kFontBytes = 64 * 1024;

FontEntry FontFor(const TextStil& stil, Shaping shaping = Shaping::Full)
{
    const Nyckel key { Slag::Font, {}, stil.font, quint64(stil.bold), quint64(shaping), {} };
    if (const auto found = TextLager::Hitta<FontEntry>(key))
        return *found;
    QFont font(stil.font);
    font.setPixelSize(kLayoutPixels);
    font.setBold(stil.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    if (shaping == Shaping::NoLigatures)
        font.setLetterSpacing(QFont::AbsoluteSpacing, kLeastLetterSpacing);
    if (shaping == Shaping::None)
        font.setStyleStrategy(QFont::PreferNoShaping);
    const QFont resolved(font, ReferenceDevice());
    const QFontMetricsF metrics(resolved, ReferenceDevice());
    return *TextLager::Spara(key, FontEntry { resolved, metrics.lineSpacing(), metrics.ascent() }, kFontBytes);
}

// Device units per layout unit for the size asked for (points at 96 dpi).
double ScaleOf(const TextStil& stil)
{
    return double(TextMotor::EffectiveSize(stil.size)) * 96.0 / 72.0 / kLayoutPixels;
}

double WrapAt(double wrapWidth)
{
    return std::isfinite(wrapWidth) && wrapWidth > 1.0 ? wrapWidth : 1.0;
}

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
// is laid out a stretch at a time on a window a few lines long, where Qt
// makes the same breaks it makes on the whole text for every line but the last
// (the window is widened until a line ends inside it); the breaks found are
// made explicit, and the lines are kept apart, so that measuring counts them
// and drawing lays out only those it shows.
constexpr qsizetype kLongestRun = 1000;
constexpr qsizetype kLinesPerProbe = 8;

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

// The text with "\n" as Qt's line separator, without a trailing line break.
QString Prepared(const QString& text)
{
    QString prepared = text;
    if (prepared.endsWith(QLatin1Char('\n')))
        prepared.chop(1);
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return prepared;
}

// A text broken into its lines: each line is text[starts[i], starts[i + 1])
// (the last runs to the end), ending with its line separator where it has one.
struct Brutet {
    QString text;
    QList<qsizetype> starts;
};

Brutet BreakExplicitly(const QString& text, const FontEntry& font, double lineWidth, const QTextOption& option)
{
    Brutet result;
    result.text.reserve(text.size() + text.size() / 8);
    QTextLayout probe(QString(), font.font, const_cast<QPaintDevice*>(ReferenceDevice()));
    probe.setTextOption(option);
    qsizetype pos = 0;
    qsizetype window = 64;
    while (pos < text.size()) {
        const qsizetype take = std::min(window, text.size() - pos);
        const bool toEnd = pos + take == text.size();
        probe.setText(text.mid(pos, take));
        probe.beginLayout();
        for (QTextLine line = probe.createLine(); line.isValid(); line = probe.createLine())
            line.setLineWidth(lineWidth);
        probe.endLayout();
        // The last line may go on past the window; all lines are final at the end.
        const int complete = toEnd ? probe.lineCount() : probe.lineCount() - 1;
        if (complete < 1) {
            window *= 2;
            continue;
        }
        qsizetype longest = 1;
        for (int i = 0; i < complete; ++i) {
            const QTextLine line = probe.lineAt(i);
            const qsizetype length = std::max<qsizetype>(line.textLength(), 1);
            result.starts.append(result.text.size());
            result.text += QStringView(text).mid(pos, length);
            pos += length;
            if (pos < text.size() && result.text.back() != QChar::LineSeparator)
                result.text += QChar::LineSeparator;
            longest = std::max(longest, length);
        }
        window = std::max<qsizetype>(64, kLinesPerProbe * longest + 16);
    }
    if (result.starts.isEmpty())
        result.starts.append(0);
    return result;
}

// Lays the text out in `layout` (layout units): wrapped at wrapWidth, or unwrapped
// when wrapWidth < 0. Lines stand one line spacing apart, the first baseline at
// y = firstLine line spacings. Returns the line count.
int LayOut(QTextLayout& layout, const FontEntry& font, const QString& prepared, double wrapWidth, int firstLine = 0)
{
    layout.setText(prepared);
    layout.setFont(font.font);
    layout.setTextOption(LayoutOption(wrapWidth));
    layout.setCacheEnabled(true);

    const double lineWidth = wrapWidth < 0 ? kWidestLine : std::min(wrapWidth, kWidestLine);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, (firstLine + lines) * font.lineSpacing - line.ascent()));
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

// A text with a long run, broken for a font, size and wrap width (the key's).
std::shared_ptr<const Brutet> Broken(
    const Nyckel& key, const FontEntry& font, const QString& prepared, double wrapWidth)
{
    return TextLager::Hamta<Brutet>(key, [&] {
        Brutet brutet = BreakExplicitly(prepared, font, std::min(wrapWidth, kWidestLine), LayoutOption(wrapWidth));
        const qsizetype bytes = 2 * brutet.text.size() + qsizetype(sizeof(qsizetype)) * brutet.starts.size();
        return std::pair { std::move(brutet), bytes };
    });
}

double HeightOf(const Brutet& brutet, const FontEntry& font, double scale)
{
    return double(brutet.starts.size()) * font.lineSpacing * scale;
}

// The unwrapped width of a text with a long run (layout units): each line in
// pieces short enough for Qt's fixed point, cut where a character ends.
constexpr qsizetype kLongestPiece = 1000;

double WidthInPieces(const FontEntry& font, const QString& prepared)
{
    QTextLayout layout(QString(), font.font, const_cast<QPaintDevice*>(ReferenceDevice()));
    double widest = 0;
    for (const QStringView line : QStringView(prepared).split(QChar::LineSeparator)) {
        double width = 0;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line.data(), line.size());
        for (qsizetype from = 0; from < line.size();) {
            qsizetype to = std::min(from + kLongestPiece, line.size());
            if (to < line.size()) {
                finder.setPosition(to);
                if (!finder.isAtBoundary() && finder.toPreviousBoundary() > from)
                    to = finder.position();
            }
            LayOut(layout, font, line.mid(from, to - from).toString(), -1.0);
            width += layout.lineAt(0).naturalTextWidth();
            from = to;
        }
        widest = std::max(widest, width);
    }
    return widest;
}

void Remember(const Nyckel& key, double result)
{
    TextLager::Spara(key, result, 0);
}

// The unwrapped width when wrap < 0, else the height wrapped at `wrap`.
double Measure(const TextStil& stil, const HashadText& text, double wrap)
{
    const double wrapAt = wrap < 0 ? -1.0 : WrapAt(wrap);
    const Nyckel key = TextNyckel(wrap < 0 ? Slag::Bredd : Slag::Hojd, stil, text, wrapAt);
    if (const auto found = TextLager::Hitta<double>(key))
        return *found;

    const FontEntry font = FontFor(stil, ShapingOf(text.text()));
    const double scale = ScaleOf(stil);
    const QString prepared = Prepared(text.text());
    double result = 0;
    if (wrapAt < 0) {
        if (HasLongRun(prepared)) {
            result = WidthInPieces(font, prepared) * scale;
        } else {
            QTextLayout layout(QString(), font.font, const_cast<QPaintDevice*>(ReferenceDevice()));
            LayOut(layout, font, prepared, -1.0);
            for (int i = 0; i < layout.lineCount(); ++i)
                result = std::max(result, layout.lineAt(i).naturalTextWidth() * scale);
        }
        // Whole units; a width a rounding error above a whole number stays that number.
        result = std::max(std::ceil(result - 1e-7), 0.0);
    } else if (HasLongRun(prepared)) {
        result = HeightOf(
            *Broken(TextNyckel(Slag::Brutet, stil, text, wrapAt), font, prepared, wrapAt / scale), font, scale);
    } else {
        QTextLayout layout(QString(), font.font, const_cast<QPaintDevice*>(ReferenceDevice()));
        result = LayOut(layout, font, prepared, wrapAt / scale) * font.lineSpacing * scale;
    }
    Remember(key, result);
    return result;
}

// The layout's glyph runs at the size asked for. A font at one size keeps one
// font engine, and with it the glyph images Qt has rendered: a repaint draws
// from that cache instead of rendering every glyph's outline again.
QRawFont ScaledFont(const QRawFont& layoutFont, double pixelSize)
{
    const Nyckel key { Slag::SkaladFont, {}, {}, Bits(pixelSize), 0, layoutFont };
    return *TextLager::Hamta<QRawFont>(key, [&] {
        QRawFont scaled = layoutFont;
        scaled.setPixelSize(pixelSize);
        return std::pair { scaled, kFontBytes };
    });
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

// The glyph runs a line of a layout is drawn with.
using LineRuns = std::function<QList<QGlyphRun>(const QTextLayout&, const QTextLine&)>;

QList<QGlyphRun> AsLaidOut(const QTextLayout&, const QTextLine& line)
{
    return line.glyphRuns();
}

// Whether every glyph of the runs is one that its font maps a letter of `text`
// to: a ligature, which stands for two or more, is none.
bool EachGlyphOneOfTheLetters(const QList<QGlyphRun>& runs, const QString& text)
{
    for (const QGlyphRun& run : runs) {
        QList<quint32> letters = run.rawFont().glyphIndexesForString(text);
        std::sort(letters.begin(), letters.end());
        for (const quint32 glyph : run.glyphIndexes())
            if (!std::binary_search(letters.begin(), letters.end(), glyph))
                return false;
    }
    return true;
}

// Qt's PDF writer finds the letters a glyph stands for in the font's character
// map alone, where a ligature has none: a search in the printed page would find
// Carlito's "ti" as a blank and its "fl" as the one letter "ﬂ". So a printed
// line with a ligature is drawn in `plain`, the font without ligatures, laid out
// alone as the measured layout broke it; where that makes it wider, its glyphs
// are brought closer together to the width the measured line has, so that the
// text stays within the box it was measured for.
LineRuns WithoutLigatures(const FontEntry& plain)
{
    return [plain](const QTextLayout& layout, const QTextLine& line) {
        QString text = layout.text().mid(line.textStart(), line.textLength());
        if (text.endsWith(QChar::LineSeparator))
            text.chop(1);
        QList<QGlyphRun> runs = line.glyphRuns();
        if (EachGlyphOneOfTheLetters(runs, text))
            return runs;
        QTextLayout alone(QString(), plain.font, const_cast<QPaintDevice*>(ReferenceDevice()));
        LayOut(alone, plain, text, -1.0);
        if (alone.lineCount() == 0)
            return runs;
        const QTextLine own = alone.lineAt(0);
        const double width = own.naturalTextWidth();
        const double factor = width > line.naturalTextWidth() ? line.naturalTextWidth() / width : 1.0;
        // The line laid out alone has its first baseline at 0.
        const QPointF baseline(line.x(), line.y() + line.ascent());
        runs = own.glyphRuns();
        for (QGlyphRun& run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions)
                p = baseline + QPointF(p.x() * factor, p.y());
            run.setPositions(positions);
        }
        return runs;
    };
}

// (Qt's own merging of the lines' runs copies the runs so far at every line.)
QList<Band> ScaledBands(const QTextLayout& layout, double scale, const LineRuns& runsOf)
{
    struct Samlad {
        QGlyphRun run;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    QList<Band> bands;
    std::vector<Samlad> samlade;
    const auto close = [&](double top, double bottom) {
        Band band { {}, top, bottom };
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
        for (const QGlyphRun& run : runsOf(layout, line)) {
            auto it = std::find_if(samlade.begin(), samlade.end(),
                [&run](const Samlad& s) { return s.run.rawFont() == run.rawFont() && s.run.flags() == run.flags(); });
            if (it == samlade.end())
                it = samlade.insert(samlade.end(), Samlad { run, {}, {} });
            it->glyphs += run.glyphIndexes();
            for (const QPointF& p : run.positions())
                it->positions.append(p * scale);
        }
        if (i % kLinesPerBand == kLinesPerBand - 1 || i == layout.lineCount() - 1)
            close(top, (line.y() + 2.0 * line.height()) * scale);
    }
    return bands;
}

// Glyphs ready to draw, and the height of the text they come from.
struct Ritad {
    QList<Band> bands;
    double height = 0;
};

// What a glyph of a kept drawing holds: its index and position.
constexpr qsizetype kGlyphBytes = qsizetype(sizeof(quint32) + sizeof(QPointF));

// Laying a text out for drawing also gives its wrapped height, which measuring
// the same box asks for.
// `slag` is the kind the drawing is kept as: drawn as laid out, or printed.
std::shared_ptr<const Ritad> LaidOut(const TextStil& stil, const HashadText& text, double wrap, const FontEntry& font,
    double scale, const QString& prepared, Slag slag, const LineRuns& runsOf)
{
    QTextLayout layout(QString(), font.font, const_cast<QPaintDevice*>(ReferenceDevice()));
    const double height = LayOut(layout, font, prepared, wrap / scale) * font.lineSpacing * scale;
    Remember(TextNyckel(Slag::Hojd, stil, text, wrap), height);
    Ritad ritad { ScaledBands(layout, scale, runsOf), height };
    qsizetype bytes = 0;
    for (const Band& band : ritad.bands) {
        for (const QGlyphRun& run : band.runs)
            bytes += kGlyphBytes * run.glyphIndexes().size();
    }
    return TextLager::Spara(TextNyckel(slag, stil, text, wrap), std::move(ritad), bytes);
}

// The lines of a broken text that the area from `top` to `bottom` (device
// units from the first baseline) shows, with a line's margin, laid out alone.
QList<Band> VisibleBands(const Brutet& brutet, const FontEntry& font, double scale, double wrapWidth, double top,
    double bottom, const LineRuns& runsOf)
{
    const double spacing = font.lineSpacing * scale;
    const qsizetype lines = brutet.starts.size();
    const qsizetype first = std::clamp<qsizetype>(SaturateToInt64(std::floor(top / spacing)) - 1, 0, lines);
    const qsizetype last = std::clamp<qsizetype>(SaturateToInt64(std::ceil(bottom / spacing)) + 2, first, lines);
    if (first == last)
        return {};
    const qsizetype from = brutet.starts[first];
    const qsizetype to = last < lines ? brutet.starts[last] : brutet.text.size();
    QTextLayout layout(QString(), font.font, const_cast<QPaintDevice*>(ReferenceDevice()));
    LayOut(layout, font, brutet.text.mid(from, to - from), wrapWidth, int(first));
    return ScaledBands(layout, scale, runsOf);
}

// Qt's PDF writer draws for printing to a file and to a printer alike.
bool ToPdf(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

// How long a start of the line Elided measures first.
constexpr qsizetype kFirstElisionProbe = 64;

} // namespace

namespace TextMotor
{

float EffectiveSize(float size)
{
    if (!(size >= 1.0f)) // also not a number
        return 1.0f;
    return std::min(size, kLargestSize);
}

double Width(const TextStil& stil, const HashadText& text)
{
    return Measure(stil, text, -1.0);
}

double Height(const TextStil& stil, const HashadText& text, double wrapWidth)
{
    return Measure(stil, text, WrapAt(wrapWidth));
}

double Ascent(const TextStil& stil)
{
    return FontFor(stil).ascent * ScaleOf(stil);
}

double Draw(QPainter& painter, const QRectF& area, const QColor& colour, const TextStil& stil, const HashadText& text,
    double x, double y, double wrapWidth)
{
    painter.setPen(colour);
    const QPointF origin(x, y);
    const double wrap = WrapAt(wrapWidth);
    const bool printed = ToPdf(painter);
    const Slag slag = printed ? Slag::Printed : Slag::Ritad;
    std::shared_ptr<const Ritad> ritad = TextLager::Hitta<Ritad>(TextNyckel(slag, stil, text, wrap));
    if (!ritad) {
        const Shaping shaping = ShapingOf(text.text());
        const FontEntry font = FontFor(stil, shaping);
        const LineRuns runsOf
            = printed && shaping == Shaping::Full ? WithoutLigatures(FontFor(stil, Shaping::NoLigatures)) : AsLaidOut;
        const double scale = ScaleOf(stil);
        const Nyckel brutetNyckel = TextNyckel(Slag::Brutet, stil, text, wrap);
        std::shared_ptr<const Brutet> brutet = TextLager::Hitta<Brutet>(brutetNyckel);
        const QString prepared = brutet ? QString() : Prepared(text.text());
        if (!brutet && HasLongRun(prepared))
            brutet = Broken(brutetNyckel, font, prepared, wrap / scale);
        if (brutet) {
            // Only the lines in view are laid out, and not kept.
            ritad = std::make_shared<const Ritad>(
                Ritad { VisibleBands(*brutet, font, scale, wrap / scale, area.top() - y, area.bottom() - y, runsOf),
                    HeightOf(*brutet, font, scale) });
        } else {
            ritad = LaidOut(stil, text, wrap, font, scale, prepared, slag, runsOf);
        }
    }
    for (const Band& band : ritad->bands) {
        if (y + band.bottom < area.top() || y + band.top > area.bottom())
            continue;
        for (const QGlyphRun& run : band.runs)
            painter.drawGlyphRun(origin, run);
    }
    return ritad->height;
}

QString Elided(const TextStil& stil, const QString& text, double width)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Only a start of the line can show: starts twice as long each time are
    // measured until one is too wide, so a title of millions of characters
    // costs what its first few dozen do.
    qsizetype probe = kFirstElisionProbe;
    while (probe < line.size() && Width(stil, HashadText(line.first(probe))) <= width)
        probe *= 2;
    if (probe >= line.size() && Width(stil, HashadText(line)) <= width)
        return line;
    // Cut only where a character ends, never inside a surrogate pair or before a
    // combining mark: the longest such start that fits with the ellipsis.
    const qsizetype shown = std::min(probe, line.size());
    QList<qsizetype> cuts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line.constData(), shown);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < shown; at = finder.toNextBoundary())
        cuts.append(at);
    const QString ellipsis(QChar(0x2026));
    qsizetype low = 0;
    qsizetype high = cuts.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (Width(stil, HashadText(line.left(cuts[mid - 1]) + ellipsis)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return (low == 0 ? QString() : line.left(cuts[low - 1])) + ellipsis;
}

void DrawElided(QPainter& painter, const QRectF& area, const QColor& colour, const TextStil& stil, const QString& text,
    double x, double y, double width)
{
    // Wide enough for the shortened line, so it stays on one line.
    const HashadText line(Elided(stil, text, width));
    Draw(painter, area, colour, stil, line, x, y, Width(stil, line) + 1.0);
}

} // namespace TextMotor
