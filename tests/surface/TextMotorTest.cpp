// The text engine and the drawing surface: measuring rules, device independence,
// the pen model and the guards against damaged values.
#include "surface/TextMotor.h"

#include "model/Orsak.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

const TextStil kCalibri { QStringLiteral("Calibri"), 10.0f, false };

// The engine's measures of a text made here.
double Width(const TextStil& stil, const QString& text)
{
    return TextMotor::Width(stil, HashadText(text));
}
double Height(const TextStil& stil, const QString& text, double wrap)
{
    return TextMotor::Height(stil, HashadText(text), wrap);
}

// The ink's bounding box on a white image (x0, y0, x1, y1 inclusive), or an empty rect.
QRect InkBox(const QImage& image)
{
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

QImage White(int w, int h, int dotsPerMetre = 3780)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

// A white image with what `draw` puts on it.
template <typename Draw> QImage Drawn(int w, int h, Draw draw, int dotsPerMetre = 3780)
{
    QImage image = White(w, h, dotsPerMetre);
    QPainter painter(&image);
    Grafik g(&painter, w, h);
    g.setColour(Colour(0));
    draw(g);
    return image;
}

} // namespace

TEST(TextMotor, LineRules)
{
    const double one = Height(kCalibri, QStringLiteral("Alpha"), 500);
    ASSERT_GT(one, 10.0);
    EXPECT_LT(one, 20.0); // 10 pt at 96 dpi is 13.3 px; the line spacing a little more
    struct Case {
        const char* text;
        double wrap;
        int lines;
    } const cases[] = {
        { "Alpha\n", 500, 1 }, // a trailing line break adds no line
        { "Alpha\nBeta", 500, 2 }, // "\n" breaks
        { "Alpha\nBeta\n", 500, 2 }, //
        { "Alpha\n\n", 500, 2 }, // only one trailing break is dropped
        { "", 500, 1 }, // an empty text is one line high
        { "Alpha Beta Gamma", 50, 3 }, // wraps at word boundaries
        { "Alpha", 0, 5 }, // 0 wraps at 1: every letter on its own line
        { "Alpha", -20, 5 }, // and so does a negative width
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Height(kCalibri, QString::fromUtf8(c.text), c.wrap), c.lines * one) << c.text;
}

TEST(TextMotor, WidthsAreWholeUnitsOfTheWidestLine)
{
    const double alpha = Width(kCalibri, QStringLiteral("Alpha"));
    const double longer = Width(kCalibri, QStringLiteral("Alpha Beta Gamma"));
    EXPECT_EQ(alpha, std::ceil(alpha));
    EXPECT_GT(longer, alpha);
    EXPECT_EQ(Width(kCalibri, QStringLiteral("Alpha\nAlpha Beta Gamma\nBeta")), longer);
    EXPECT_EQ(Width(kCalibri, QString()), 0.0);

    TextStil bold = kCalibri;
    bold.bold = true;
    EXPECT_GT(Width(bold, QStringLiteral("Alpha Beta Gamma")), longer);
    TextStil big = kCalibri;
    big.size = 20.0f;
    EXPECT_NEAR(Width(big, QStringLiteral("Alpha Beta Gamma")), 2 * longer, 2.0);
    // A text exactly as wide as the wrap width stays on one line.
    EXPECT_EQ(Height(kCalibri, QStringLiteral("Alpha Beta Gamma"), longer), Height(kCalibri, QStringLiteral("x"), 500));
}

TEST(TextMotor, DamagedSizesMeasureAtOnePoint)
{
    const TextStil onePoint { QStringLiteral("Calibri"), 1.0f, false };
    const double expected = Height(onePoint, QStringLiteral("Alpha"), 100);
    for (float size : { 0.0f, -5.0f, std::nanf(""), -INFINITY }) {
        const TextStil damaged { QStringLiteral("Calibri"), size, false };
        EXPECT_EQ(Height(damaged, QStringLiteral("Alpha"), 100), expected) << size;
        const QImage image = Drawn(50, 50, [size](Grafik& g) {
            g.setTextSize(size);
            g.drawText(HashadText(QStringLiteral("Alpha")), 5, 20, 40);
        });
        EXPECT_NE(image, White(50, 50)) << size; // drawn small, not skipped
    }
    const TextStil huge { QStringLiteral("Calibri"), INFINITY, false };
    EXPECT_TRUE(std::isfinite(Width(huge, QStringLiteral("A"))));
}

TEST(TextMotor, DrawsFromTheFirstBaselineAsWideAsMeasuredOnAnyDevice)
{
    const QString text = QStringLiteral("Hello World\nHHH");
    const double width = Width(kCalibri, text);
    const double lineHeight = Height(kCalibri, QStringLiteral("H"), 500);
    // A 72-dpi and a 300-dpi image draw the same as the 96-dpi reference.
    for (int dotsPerMetre : { 2835, 3780, 11811 }) {
        const QImage image = Drawn(
            300, 100, [&](Grafik& g) { g.drawText(HashadText(text), 20, 40, 500); }, dotsPerMetre);
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isNull()) << dotsPerMetre;
        EXPECT_NEAR(ink.left(), 20, 2) << dotsPerMetre;
        EXPECT_NEAR(ink.right() + 1, 20 + width, 3) << dotsPerMetre;
        EXPECT_LE(ink.top(), 32) << dotsPerMetre; // "H" rises above the baseline
        EXPECT_NEAR(ink.bottom() + 1, 40 + lineHeight, 2) << dotsPerMetre; // second "HHH" sits on the next
    }
}

// Box drawings place what follows a text by the height its drawing gives back.
TEST(TextMotor, DrawingGivesBackTheMeasuredHeight)
{
    const QString cases[] = { QString(), QStringLiteral("One line"), QStringLiteral("Some words wrapped\ninto lines"),
        QString(1500, QLatin1Char('w')) };
    QImage image = White(200, 100);
    QPainter painter(&image);
    for (const QString& text : cases) {
        const double height = Height(kCalibri, text, 60);
        // Laid out by the first drawing, and from what it kept by the second.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(TextMotor::Draw(painter, image.rect(), Qt::black, kCalibri, HashadText(text), 5, 20, 60), height)
                << text.left(20).toStdString();
        }
        Grafik measuring(nullptr, 200, 100);
        measuring.setTextFont(kCalibri.font);
        measuring.setTextSize(kCalibri.size);
        measuring.setBold(kCalibri.bold);
        EXPECT_EQ(measuring.drawText(HashadText(text), 5, 20, 60), height) << text.left(20).toStdString();
    }
}

TEST(TextMotor, ElidedKeepsOneLineWithinTheWidth)
{
    const QString ellipsis(QChar(0x2026));
    EXPECT_EQ(TextMotor::Elided(kCalibri, QStringLiteral("Pump"), 168), QStringLiteral("Pump"));
    EXPECT_EQ(TextMotor::Elided(kCalibri, QStringLiteral("Pump\nstopped"), 168), QStringLiteral("Pump stopped"));

    const QString lang = QStringLiteral("The pressure relief valve on the second feed pump failed to open in time");
    const QString cut = TextMotor::Elided(kCalibri, lang, 168);
    EXPECT_TRUE(cut.endsWith(ellipsis)) << qPrintable(cut);
    EXPECT_TRUE(lang.startsWith(cut.chopped(1))) << qPrintable(cut);
    EXPECT_LE(Width(kCalibri, cut), 168);
    // One character more would not fit: the cut is the longest that does.
    EXPECT_GT(Width(kCalibri, lang.left(cut.size()) + ellipsis), 168);

    // A character outside the basic plane is never split.
    const QString emoji
        = QString(8, QLatin1Char('W')) + QString::fromUtf8("\xF0\x9F\x94\xA5") + QString(8, QLatin1Char('W'));
    for (double width = 1; width < Width(kCalibri, emoji); width += 3) {
        const QString part = TextMotor::Elided(kCalibri, emoji, width);
        EXPECT_FALSE(part.size() >= 2 && part.at(part.size() - 2).isHighSurrogate()) << width;
    }
    EXPECT_EQ(TextMotor::Elided(kCalibri, lang, 0), ellipsis);

    // Only a start of a long title is measured, however wide the room.
    const QString lange = lang.repeated(40);
    for (const double width : { 168.0, 2000.0 }) {
        const QString start = TextMotor::Elided(kCalibri, lange, width);
        EXPECT_LE(Width(kCalibri, start), width);
        EXPECT_GT(Width(kCalibri, lange.left(start.size()) + ellipsis), width);
    }
    const QString huge = QString(5000000, QLatin1Char('x'));
    EXPECT_EQ(TextMotor::Elided(kCalibri, huge, 168), TextMotor::Elided(kCalibri, huge.left(1000), 168));
}

TEST(TextMotor, DrawsAnElidedTitleInsideItsWidth)
{
    const QString lang(44, QLatin1Char('M'));
    const QImage image = Drawn(400, 40, [&](Grafik& g) { g.drawTextElided(lang, 16, 25, 168); });
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 16);
    EXPECT_LE(ink.right(), 16 + 168);
    EXPECT_GT(ink.right(), 16 + 140); // the line fills the width, not a wrapped first word
    EXPECT_LE(ink.bottom(), 25 + 4); // one line only
}

TEST(Grafik, StateIsReadableAndGuarded)
{
    Grafik g = Grafik::MeasuringSurface();
    EXPECT_EQ(g.width(), 10);
    EXPECT_EQ(g.height(), 10);
    g.setPenWidth(3);
    g.setPenHeight(4);
    g.setTextSize(12.5f);
    g.setTextFont(QStringLiteral("Carlito"));
    g.setBold(true);
    EXPECT_EQ(g.penWidth(), 3);
    EXPECT_EQ(g.penHeight(), 4);
    EXPECT_EQ(g.textSize(), 12.5f);
    EXPECT_EQ(g.textFont(), QStringLiteral("Carlito"));
    EXPECT_TRUE(g.bold());
    g.setPenWidth(std::nan(""));
    g.setPenHeight(-2);
    EXPECT_EQ(g.penWidth(), 0);
    EXPECT_EQ(g.penHeight(), 0);
    g.drawLine(0, 0, 5, 5); // no painter: nothing happens
    EXPECT_GT(g.textWidth(HashadText(QStringLiteral("Alpha"))), 0);
}

TEST(Grafik, PenHangsRightAndBelowAndFramesStayInside)
{
    const QImage line = Drawn(60, 60, [](Grafik& g) {
        g.setPenWidth(3);
        g.setPenHeight(2);
        g.drawLine(10, 10, 30, 10);
    });
    EXPECT_EQ(InkBox(line), QRect(QPoint(10, 10), QPoint(32, 11)));

    const QImage image = Drawn(60, 60, [](Grafik& g) {
        g.setPenWidth(2);
        g.setPenHeight(2);
        g.drawRect(10, 10, 20, 30);
    });
    EXPECT_EQ(InkBox(image), QRect(10, 10, 20, 30));
    EXPECT_EQ(qGray(image.pixel(11, 20)), 0); // the left band is inside
    EXPECT_EQ(qGray(image.pixel(28, 20)), 0); // and so is the right one
    EXPECT_EQ(qGray(image.pixel(20, 20)), 255); // the inside stays empty
}

TEST(InitGraphics, SetsPenFontAndScaledSizeButNotBoldOrColour)
{
    auto orsak = Orsak::Create(QStringLiteral("c"));
    orsak->lineSize = 2;
    orsak->fontSize = 10;
    orsak->rutFont = QStringLiteral("Carlito");
    Grafik g = Grafik::MeasuringSurface();
    g.setBold(true);
    g.setColour(Colour(0x123456));
    struct Case {
        float scale;
        double pen;
        float size;
    } const cases[] = { { 2.0f, 4, 20.0f }, { 1.25f, 3, 12.5f }, { 1.0f, 2, 10.0f } };
    for (const Case& c : cases) {
        InitGraphics(*orsak, g, c.scale);
        EXPECT_EQ(g.penWidth(), c.pen) << c.scale;
        EXPECT_EQ(g.penHeight(), c.pen) << c.scale;
        EXPECT_EQ(g.textSize(), c.size) << c.scale;
        EXPECT_EQ(g.textFont(), QStringLiteral("Carlito"));
        EXPECT_TRUE(g.bold());
        EXPECT_EQ(g.colour(), Colour(0x123456));
    }
}

namespace
{

// Qt's own layout of the whole text in one piece, as the engine sets it up: the
// reference for texts with runs so long that the engine breaks them itself.
struct QtsEgen {
    QImage device = White(10, 10);
    QFont font;
    double scale = 10.0 * 96.0 / 72.0 / 128.0;
    QTextLayout layout;
    int lines = 0;

    QtsEgen(const QString& text, double wrap, bool shaped = true)
    {
        QFont f(QStringLiteral("Calibri"));
        f.setPixelSize(128);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(true);
        if (!shaped)
            f.setStyleStrategy(QFont::PreferNoShaping);
        font = QFont(f, &device);
        layout.setText(text);
        layout.setFont(font);
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const double spacing = QFontMetricsF(font, &device).lineSpacing();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrap / scale);
            line.setPosition(QPointF(0, lines * spacing - line.ascent()));
            ++lines;
        }
        layout.endLayout();
    }

    // The area from `top` down of Qt's drawing, the first baseline's left end at (5, 20).
    QImage Bild(int top, int width, int height) const
    {
        QImage image = White(width, height);
        QPainter painter(&image);
        painter.translate(0, -top);
        painter.setPen(Qt::black);
        // Line by line, only those near the area: Qt's merging of all the
        // lines' runs costs the square of a huge text's length.
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const double y = 20 + line.y() * scale;
            if (y + 2 * line.height() * scale < top || y - line.height() * scale > top + height)
                continue;
            for (QGlyphRun run : line.glyphRuns()) {
                QRawFont raw = run.rawFont();
                raw.setPixelSize(raw.pixelSize() * scale);
                QList<QPointF> positions = run.positions();
                for (QPointF& p : positions)
                    p *= scale;
                run.setRawFont(raw);
                run.setPositions(positions);
                painter.drawGlyphRun(QPointF(5, 20), run);
            }
        }
        return image;
    }
};

// The same area of the engine's drawing.
QImage MotorBild(const QString& text, double wrap, int top, int width, int height)
{
    QImage image = White(width, height);
    QPainter painter(&image);
    painter.translate(0, -top);
    TextMotor::Draw(painter, image.rect().translated(0, top), Qt::black, kCalibri, HashadText(text), 5, 20, wrap);
    return image;
}

TEST(TextMotor, LongUnbrokenRunsBreakWhereQtBreaksThemWhole)
{
    const QString text = QStringLiteral("Before the long word ") + QString(2500, QLatin1Char('m'))
        + QStringLiteral(" and after it some ordinary words ") + QString(1200, QLatin1Char('i'));
    const double wrap = 150;
    const QtsEgen egen(text, wrap);
    const double spacing = QFontMetricsF(egen.font, &egen.device).lineSpacing();
    EXPECT_EQ(Height(kCalibri, text, wrap), egen.lines * spacing * egen.scale);
    ASSERT_GT(egen.lines, 40);

    // The whole text, and a view of lines in its middle (only those are laid out).
    for (const int top : { 0, 1500 }) {
        SCOPED_TRACE(top);
        const int height = top == 0 ? 2200 : 200;
        const QImage motor = MotorBild(text, wrap, top, 220, height);
        EXPECT_EQ(motor, egen.Bild(top, 220, height));
        EXPECT_NE(motor, White(220, height));
    }
}

// A text of 100,000 characters or more is laid out without shaping, measured
// and drawn alike: its lines are those Qt makes of it unshaped.
TEST(TextMotor, AHugeTextIsLaidOutUnshapedForMeasuringAndDrawing)
{
    QString text;
    while (text.size() < 100000)
        text += QStringLiteral("AVAV To Wa Ty office ");
    text += QString(1500, QLatin1Char('W'));
    const double wrap = 150;
    const QtsEgen unshaped(text, wrap, false);
    const double spacing = QFontMetricsF(unshaped.font, &unshaped.device).lineSpacing();
    EXPECT_EQ(Height(kCalibri, text, wrap), unshaped.lines * spacing * unshaped.scale);

    // The text's kerning pairs and ligature set shaped text apart.
    const QImage top = MotorBild(text, wrap, 0, 220, 400);
    EXPECT_EQ(top, unshaped.Bild(0, 220, 400));
    EXPECT_NE(top, QtsEgen(text.left(2000), wrap).Bild(0, 220, 400));
    // Lines deep in the text, where only the view is laid out.
    const int deep = int(unshaped.lines * spacing * unshaped.scale) - 300;
    EXPECT_EQ(MotorBild(text, wrap, deep, 220, 300), unshaped.Bild(deep, 220, 300));
}

// A run too long for one piece is measured in pieces; the sum is what Qt
// measures for the whole line (no kerning pair of Carlito spans "mm").
TEST(TextMotor, TheWidthOfALongRunIsThatOfTheWholeLine)
{
    const QString text = QStringLiteral("Short line\n") + QString(9000, QLatin1Char('m')) + QStringLiteral(" end");
    QtsEgen egen(QString(9000, QLatin1Char('m')) + QStringLiteral(" end"), 1.0e9);
    ASSERT_EQ(egen.lines, 1);
    EXPECT_EQ(Width(kCalibri, text), std::ceil(egen.layout.lineAt(0).naturalTextWidth() * egen.scale));
}

} // namespace
