// Drawing a barrier: the three forms, the label under the event, and the label
// area that layout records where the drawing puts the label.
#include "RecordingSurface.h"
#include "RitDokument.h"
#include "layout/BarriarEtikett.h"
#include "platform/Numbers.h"
#include "render/RitaMig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

const QColor kFrame(255, 0, 0);
const QColor kBack(0, 0, 255);

// An event at (150, 40) 120 x 40 with a 12 x 40 barrier at (200, 100).
struct Fixture {
    std::unique_ptr<Dokument> dok = NyttDokument();
    std::shared_ptr<Handelse> e = LaggTillHandelse(*dok, 150, 40, 120, 40);
    std::shared_ptr<Barriar> b = Barriar::Create(QStringLiteral("Barrier"), e);
    Fixture()
    {
        Placera(*b, 200, 100, 12, 40);
        b->lineSize = 2;
        b->frameColor = Colour::fromQColor(kFrame);
        b->backColor = Colour::fromQColor(kBack);
        e->Barriaren = b;
    }
    // Laid out first, as every view finds a barrier: its label area recorded.
    std::unique_ptr<Recording> draw(float scale, qint64 typ = 1)
    {
        b->typ = typ;
        SetTextensYta(*b);
        auto r = std::make_unique<Recording>(600, 400);
        RitaMig(*b, r->g, 0, 0, scale);
        return r;
    }
    double unscaledWidth(const QString& text) const
    {
        Grafik g = Grafik::MeasuringSurface();
        g.setTextSize(float(b->fontSize));
        return g.textWidth(HashadText(text));
    }
};

// The ink of every text drawn.
QRectF Ink(const Recording& r)
{
    QRectF ink;
    for (const Recorded& item : r.items())
        if (item.text)
            ink |= item.bounds();
    return ink;
}

// The label area on a surface at the scale, drawn from the document origin.
QRectF Area(const Barriar& b, float s)
{
    return { double(b.textensYtaX) * s, double(b.textensYtaY) * s, double(b.textensYtaW) * s,
        double(b.textensYtaH) * s };
}

TEST(BarriarRitaMig, FunctionalIsAClosedFilledBarWithTheArrowStoppingShortOfIt)
{
    Fixture f;
    auto r = f.draw(1.0f, 0);
    const QList<Recorded> back = r->device.inColour(kBack);
    const QList<Recorded> frame = r->device.inColour(kFrame);
    ASSERT_EQ(back.size(), 1);
    EXPECT_TRUE(back[0].isFill(200, 100, 14, 40));
    ASSERT_EQ(frame.size(), 4);
    EXPECT_TRUE(frame[0].isFrame(200, 100, 14, 40));
    EXPECT_TRUE(frame[1].isLine(175, 120, 198, 120, 2, 2));
    EXPECT_TRUE(frame[2].isLine(199, 120, 194, 116, 2, 2));
    EXPECT_TRUE(frame[3].isLine(199, 120, 194, 124, 2, 2));
}

TEST(BarriarRitaMig, BrokenIsOpenInTheMiddleWithTheArrowPassingThrough)
{
    Fixture f;
    auto r = f.draw(1.0f, 1);
    const QList<Recorded> back = r->device.inColour(kBack);
    const QList<Recorded> frame = r->device.inColour(kFrame);
    ASSERT_EQ(back.size(), 2);
    EXPECT_TRUE(back[0].isFill(200, 100, 12, 11));
    EXPECT_TRUE(back[1].isFill(200, 131, 12, 10));
    ASSERT_EQ(frame.size(), 9);
    EXPECT_TRUE(frame[0].isLine(200, 100, 212, 100, 2, 2));
    EXPECT_TRUE(frame[1].isLine(200, 140, 212, 140, 2, 2));
    EXPECT_TRUE(frame[2].isLine(200, 100, 200, 110, 2, 2));
    EXPECT_TRUE(frame[3].isLine(212, 100, 212, 110, 2, 2));
    EXPECT_TRUE(frame[4].isLine(200, 140, 200, 130, 2, 2));
    EXPECT_TRUE(frame[5].isLine(212, 140, 212, 130, 2, 2));
    EXPECT_TRUE(frame[6].isLine(175, 120, 237, 120, 2, 2));
}

TEST(BarriarRitaMig, FormsAtZoom125)
{
    // Bar (250, 125) 15 x 50, pen Ceil(2.5) = 3, head Round(7.5) = 8, break Round(12.5) = 13.
    Fixture f;
    auto functional = f.draw(1.25f, 0);
    EXPECT_TRUE(functional->device.inColour(kBack)[0].isFill(250, 125, 18, 50));
    EXPECT_TRUE(functional->device.inColour(kFrame)[1].isLine(218, 150, 247, 150, 3, 3));
    auto broken = f.draw(1.25f, 1);
    const QList<Recorded> back = broken->device.inColour(kBack);
    ASSERT_EQ(back.size(), 2);
    EXPECT_TRUE(back[0].isFill(250, 125, 15, 14));
    EXPECT_TRUE(back[1].isFill(250, 165, 15, 12));
    EXPECT_TRUE(broken->device.inColour(kFrame)[6].isLine(218, 150, 296, 150, 3, 3));
}

// An outline of 1 draws a thin shaft with the head of the default outline at
// the same zoom; the functional form's arrow still stops a pen of its head
// short of the bar.
TEST(BarriarRitaMig, AThinOutlineKeepsTheDefaultArrowHead)
{
    struct Form {
        qint64 typ;
        int shaft; // the index of the shaft among the outline's pieces; the head follows it
    };
    for (const float zoom : { 1.0f, 1.25f })
        for (const Form form : { Form { 0, 1 }, Form { 1, 6 }, Form { 2, 12 } }) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", type " << form.typ);
            Fixture standard;
            const QList<Recorded> expected = standard.draw(zoom, form.typ)->device.inColour(kFrame);
            Fixture thin;
            thin.b->lineSize = 1;
            const QList<Recorded> arrow = thin.draw(zoom, form.typ)->device.inColour(kFrame);
            ASSERT_EQ(arrow.size(), expected.size());
            const int i = form.shaft;
            EXPECT_EQ(arrow[i].bounds().height(), std::ceil(zoom));
            EXPECT_EQ(
                arrow[i].bounds().right(), expected[i].bounds().right() - std::ceil(2.0 * zoom) + std::ceil(zoom));
            EXPECT_EQ(arrow[i + 1].path, expected[i + 1].path);
            EXPECT_EQ(arrow[i + 2].path, expected[i + 2].path);
        }
}

TEST(BarriarRitaMig, AnyOtherTypeIsADashedOutlineWithoutFill)
{
    for (const qint64 typ : { 2, 3, -1 }) {
        Fixture f;
        auto r = f.draw(1.0f, typ);
        EXPECT_TRUE(r->device.inColour(kBack).isEmpty());
        const QList<Recorded> frame = r->device.inColour(kFrame);
        ASSERT_EQ(frame.size(), 15) << typ;
        EXPECT_TRUE(frame[0].isLine(200, 100, 203, 100, 2, 2));
        EXPECT_TRUE(frame[1].isLine(209, 100, 212, 100, 2, 2));
        EXPECT_TRUE(frame[4].isLine(200, 100, 200, 105, 2, 2));
        EXPECT_TRUE(frame[5].isLine(200, 110, 200, 115, 2, 2));
        EXPECT_TRUE(frame[6].isLine(200, 125, 200, 130, 2, 2));
        EXPECT_TRUE(frame[7].isLine(200, 135, 200, 140, 2, 2));
        EXPECT_TRUE(frame[12].isLine(175, 120, 237, 120, 2, 2));
    }
}

TEST(BarriarRitaMig, LabelIsCentredUnderTheEventAndItsAreaIsTheSameAtEveryScale)
{
    Fixture f;
    const double width = f.unscaledWidth(QStringLiteral("Barrier"));
    auto r = f.draw(1.0f);
    EXPECT_EQ(f.b->textensYtaW, Trunc(width));
    EXPECT_EQ(f.b->textensYtaX, 210 - Round(Trunc(width) / 2.0));
    const QRectF ink = Ink(*r);
    EXPECT_NEAR(ink.center().x(), 210, 2.0);
    EXPECT_GT(ink.top(), 140);
    // At scale 1 the area is where the text is drawn: its line round the ink.
    const QRectF yta = Area(*f.b, 1.0f);
    EXPECT_TRUE(yta.contains(ink));
    EXPECT_LT(ink.top() - yta.top(), 10.0 * 96 / 72) << "less than the text size above the ink";
    EXPECT_LT(yta.bottom() - ink.bottom(), 10.0 * 96 / 72);

    const qint64 area[4] = { f.b->textensYtaX, f.b->textensYtaY, f.b->textensYtaW, f.b->textensYtaH };
    f.draw(2.0f);
    EXPECT_EQ(f.b->textensYtaX, area[0]);
    EXPECT_EQ(f.b->textensYtaY, area[1]);
    EXPECT_EQ(f.b->textensYtaW, area[2]);
    EXPECT_EQ(f.b->textensYtaH, area[3]);
    // The surface is left at the label's unscaled size.
    EXPECT_EQ(r->g.textSize(), 10.0f);
}

TEST(BarriarRitaMig, LabelWidthFollowsFastViddAndTheText)
{
    Fixture f;
    f.b->namn = QString(60, QLatin1Char('W'));
    f.draw(1.0f);
    EXPECT_EQ(f.b->textensYtaW, 120); // wider than the event: wraps at its width

    f.b->namn = QStringLiteral("Barrier");
    f.b->fastVidd = false;
    f.b->textensYtaW = 200;
    f.draw(1.0f);
    EXPECT_EQ(f.b->textensYtaW, Trunc(f.unscaledWidth(QStringLiteral("Barrier")))); // shrinks, never grows
    f.b->textensYtaW = 20;
    f.draw(1.0f);
    EXPECT_EQ(f.b->textensYtaW, 20);

    f.b->dennaKolumnRitas = QList<bool>(5, false);
    f.b->fastVidd = true;
    f.draw(1.0f);
    EXPECT_EQ(f.b->textensYtaW, 0);
    EXPECT_EQ(f.b->textensYtaX, 210);
}

TEST(BarriarRitaMig, SelectedAtScale2FramesBarAndLabelOpaqueAndTheLabelAreaInOrangeUnderTheBar)
{
    SetHighlightColourSource([] { return Colour::fromRgb(0, 192, 0, 0x80); });
    Fixture f;
    f.b->markeratElement = true;
    auto r = f.draw(2.0f);
    const qint64 labelHeight = f.b->textensYtaH;
    const QList<Recorded> frames = r->device.inColour(QColor(0, 192, 0));
    ASSERT_EQ(frames.size(), 1);
    EXPECT_TRUE(frames[0].isFrame(300 - 12, 200 - 12, 240 + 24, 80 + 5 + 2 * labelHeight + 24));
    // The label area's frame comes first: the bar goes over it where they meet.
    EXPECT_EQ(r->items().front().colour, QColor(0xFF, 0xA0, 0x20));

    f.b->fastVidd = false;
    f.b->textensYtaW = 30;
    auto narrow = f.draw(2.0f);
    const QList<Recorded> narrowFrames = narrow->device.inColour(QColor(0, 192, 0));
    ASSERT_EQ(narrowFrames.size(), 1);
    EXPECT_EQ(narrowFrames[0].bounds().width(), 2 * f.b->textensYtaW + 24);
    SetHighlightColourSource(nullptr);
}

// The orange frame of a selected barrier's label must not hide its first letter
// ("Interlock" read "nterlock"), at any zoom, on one line or wrapped, with the
// width the event gives or one the user set.
TEST(BarriarRitaMig, LabelFrameLiesOutsideTheTextAndTheAreaIsWhereTheTextIs)
{
    for (const float s : { 0.8f, 1.0f, 1.25f, 2.0f })
        for (const QString& title : { QStringLiteral("Interlock"),
                 QStringLiteral("Interlock of the outer door and the "
                                "inner door, checked every morning") })
            for (const bool fastVidd : { true, false }) {
                SCOPED_TRACE(testing::Message() << "scale " << s << " " << title.toStdString() << " fast " << fastVidd);
                Fixture f;
                f.b->namn = title;
                f.b->dennaKolumnRitas = QList<bool> { false, true, false, false, false };
                f.b->markeratElement = true;
                f.b->fastVidd = fastVidd;
                f.b->textensYtaW = 90;
                auto r = f.draw(s);
                const QRectF ink = Ink(*r);
                ASSERT_FALSE(ink.isEmpty());
                const QList<Recorded> orange = r->device.inColour(QColor(0xFF, 0xA0, 0x20));
                ASSERT_EQ(orange.size(), 1);
                const QRectF inside = orange[0].bounds().adjusted(3, 3, -3, -3);
                EXPECT_TRUE(inside.contains(ink)) << "frame inside " << inside.left() << "," << inside.top() << " ink "
                                                  << ink.left() << "," << ink.top();
                EXPECT_FALSE(orange[0].path.intersects(ink));
                // The area the hit test uses holds the text to within a unit of rounding.
                EXPECT_TRUE(Area(*f.b, s).adjusted(-s, -s, s, s).contains(ink))
                    << Area(*f.b, s).left() << "," << Area(*f.b, s).top() << " " << Area(*f.b, s).width() << "x"
                    << Area(*f.b, s).height() << " ink " << ink.left() << "," << ink.top() << " " << ink.width() << "x"
                    << ink.height();
                EXPECT_LT(double(f.b->textensYtaH) * s, ink.height() + 2.0 * 10.0 * 96 / 72 * s);
            }
}

TEST(BarriarRitaMig, WithoutItsEventNothingIsDrawnAndTheAreaIsKept)
{
    auto b = Barriar::Create(QStringLiteral("Alone"));
    b->textensYtaW = 77;
    Recording r(100, 100);
    RitaMig(*b, r.g, 0, 0, 1.0f);
    EXPECT_TRUE(r.items().isEmpty());
    EXPECT_EQ(b->textensYtaW, 77);
}

} // namespace
