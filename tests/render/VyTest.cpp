// Drawing a whole view: background, top edge, page boundaries, arrows between
// events, and the passing over of what lies outside the painted area.
#include "RecordingSurface.h"
#include "RitDokument.h"
#include "render/RitaDennaYta.h"
#include "render/Utskriftsyta.h"

#include <QImage>
#include <QPageSize>
#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0);

// Events A and B of the worked numbers: A at (60, 20) 120 x 40, B at (240, 20), 40 high.
std::unique_ptr<Dokument> TwoEvents(qint64 typOfB)
{
    auto dok = NyttDokument();
    LaggTillHandelse(*dok, 60, 20, 120, 40);
    LaggTillHandelse(*dok, 240, 20, 120, 40)->typ = typOfB;
    for (const auto& e : dok->Handelserna)
        e->toppjustering = false;
    return dok;
}

QList<Recorded> Arrows(Dokument& dok, float scale)
{
    dok.DokumentParametrar.setValue(QStringLiteral("linjeColor"), Colour::fromQColor(kRed));
    Recording r(800, 400);
    RitaDennaYta(dok, r.g, 0, 0, scale);
    return r.device.inColour(kRed);
}

TEST(RitaDennaYta, EmptyAnalysisDrawsBackgroundAndGreyTopEdgeOnly)
{
    auto dok = NyttDokument();
    dok->DokumentParametrar.setValue(QStringLiteral("bakgrundsColor"), Colour(0x00123456));
    Recording r(300, 200);
    RitaDennaYta(*dok, r.g, 0, 0, 1.25f);
    ASSERT_EQ(r.items().size(), 2);
    EXPECT_TRUE(r.items()[0].isFill(0, 0, 300, 200));
    EXPECT_EQ(r.items()[0].colour, QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(r.items()[1].isLine(0, 0, 300, 0, 1, 1));
    EXPECT_EQ(r.items()[1].colour, QColor(0x90, 0x90, 0x90));
}

TEST(RitaDennaYta, SolidArrowOnTheWorkedNumbers)
{
    auto dok = TwoEvents(0);
    const QList<Recorded> arrow = Arrows(*dok, 1.0f);
    ASSERT_EQ(arrow.size(), 3);
    EXPECT_TRUE(arrow[0].isLine(179, 40, 235, 40, 2, 2));
    EXPECT_TRUE(arrow[1].isLine(236, 40, 231, 36, 2, 2));
    EXPECT_TRUE(arrow[2].isLine(236, 40, 231, 44, 2, 2));
}

TEST(RitaDennaYta, DottedArrowIsAStubAndThreeDashesEndingAtTheBox)
{
    auto dok = TwoEvents(1);
    const QList<Recorded> arrow = Arrows(*dok, 1.0f);
    ASSERT_EQ(arrow.size(), 6);
    EXPECT_TRUE(arrow[0].isLine(179, 40, 200, 40, 2, 2));
    EXPECT_TRUE(arrow[1].isLine(201, 40, 196, 36, 2, 2));
    EXPECT_TRUE(arrow[2].isLine(201, 40, 196, 44, 2, 2));
    EXPECT_TRUE(arrow[3].isLine(238, 40, 236, 40, 2, 2));
    EXPECT_TRUE(arrow[4].isLine(232, 40, 230, 40, 2, 2));
    EXPECT_TRUE(arrow[5].isLine(226, 40, 224, 40, 2, 2));
}

TEST(RitaDennaYta, ArrowFormFollowsTheTypOfTheEventItLeadsInto)
{
    struct Case {
        qint64 typ;
        qsizetype lines;
    };
    for (const Case c : {Case{0, 3}, Case{1, 6}, Case{2, 0}, Case{3, 3}, Case{-1, 3}}) {
        auto dok = TwoEvents(c.typ);
        dok->Handelserna[0]->typ = 1; // the first event never gets an arrow
        EXPECT_EQ(Arrows(*dok, 1.0f).size(), c.lines) << "typ " << c.typ;
    }
}

TEST(RitaDennaYta, ArrowPenIsTheSingleProductRoundedAndTopAlignedAnchorsSit12Down)
{
    auto dok = TwoEvents(0);
    dok->Handelserna[1]->toppjustering = true; // its head anchor is 12 below its top: a slanted arrow
    const QList<Recorded> arrow = Arrows(*dok, 2.0f);
    ASSERT_EQ(arrow.size(), 3);
    // Tail (180, 40) -> (360, 80); head (237, 32) -> (474, 64); pen 4 wide, 3 high; head strokes 12.
    EXPECT_TRUE(arrow[0].isLine(358, 80, 470, 64, 4, 3));
}

TEST(RitaDennaYta, ArrowsAtZoom125RoundHalvesAwayFromZero)
{
    // Pen Round(2.5) = 3 wide, Round(1.875) = 2 high; head strokes Round(9) = 9.
    auto solid = TwoEvents(0);
    QList<Recorded> arrow = Arrows(*solid, 1.25f);
    ASSERT_EQ(arrow.size(), 3);
    EXPECT_TRUE(arrow[0].isLine(223, 50, 293, 50, 3, 2));
    EXPECT_TRUE(arrow[1].isLine(295, 50, 287, 44, 3, 2));
    EXPECT_TRUE(arrow[2].isLine(295, 50, 287, 56, 3, 2));
    // The stub is Round(20 x 1.25) = 25 long; the dashes end 3 left of the box at 300.
    auto dotted = TwoEvents(1);
    arrow = Arrows(*dotted, 1.25f);
    ASSERT_EQ(arrow.size(), 6);
    EXPECT_TRUE(arrow[0].isLine(223, 50, 250, 50, 3, 2));
    EXPECT_TRUE(arrow[3].isLine(297, 50, 294, 50, 3, 2));
    EXPECT_TRUE(arrow[4].isLine(289, 50, 287, 50, 3, 2));
    EXPECT_TRUE(arrow[5].isLine(282, 50, 279, 50, 3, 2));
}

TEST(RitaDennaYta, OddHeightPutsTheAnchorsOnARoundedHalf)
{
    auto dok = TwoEvents(0);
    for (const auto& e : dok->Handelserna)
        e->h = 31; // Ypos + Round(15.5) = 36
    const QList<Recorded> arrow = Arrows(*dok, 1.0f);
    ASSERT_EQ(arrow.size(), 3);
    EXPECT_TRUE(arrow[0].isLine(179, 36, 235, 36, 2, 2));
}

// A page setup whose printable area is 500 x 400 page units.
QString PageSetup500x400()
{
    const QPageLayout layout(QPageSize(QSizeF(375, 300), QPageSize::Point, QString(), QPageSize::ExactMatch),
                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    return PageSetupText(layout);
}

QList<Recorded> PageLines(const QString& setup, bool shown, qint64 x, float scale = 1.0f)
{
    HighlightFixed highlight;
    auto dok = NyttDokument();
    dok->DokumentParametrar.setValue(QStringLiteral("utskriftsInstallning"), setup);
    dok->DokumentParametrar.setValue(QStringLiteral("visaUtskriftsYta"), BoolToText(shown));
    Recording r(800, 600);
    RitaDennaYta(*dok, r.g, x, 0, scale);
    return r.device.inColour(QColor::fromRgba(kHighlight));
}

TEST(RitaDennaYta, PageBoundariesAtMultiplesOfThePrintableAreaWhateverTheOffset)
{
    ASSERT_EQ(PrintableAreaOf(PageSetup500x400()), QSize(500, 400));
    QList<Recorded> lines = PageLines(PageSetup500x400(), true, 0);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].isLine(500, 0, 500, 600, 1, 1));
    EXPECT_TRUE(lines[1].isLine(1000, 0, 1000, 600, 1, 1)); // past the edge: the test looks before the step
    EXPECT_TRUE(lines[2].isLine(0, 400, 800, 400, 1, 1));
    EXPECT_TRUE(lines[3].isLine(0, 800, 800, 800, 1, 1));

    lines = PageLines(PageSetup500x400(), true, 150);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].isLine(350, 0, 350, 600, 1, 1));
    EXPECT_TRUE(lines[1].isLine(850, 0, 850, 600, 1, 1));
}

TEST(RitaDennaYta, NoPageBoundariesWithoutAUsablePageSetup)
{
    EXPECT_TRUE(PageLines(PageSetup500x400(), false, 0).isEmpty());
    for (const char* setup : {"nil", "NIL", "Nil", "garbage", "page=0x0pt;orientation=portrait;margins=0,0,0,0pt"})
        EXPECT_TRUE(PageLines(QString::fromLatin1(setup), true, 0).isEmpty()) << setup;
}

TEST(RitaDennaYta, PagesSmallerThanAPixelDrawAtMostOneLinePerPixel)
{
    // A damaged zoom would otherwise ask for billions of lines.
    const QList<Recorded> lines = PageLines(PageSetup500x400(), true, 0, 1.0e-9f);
    EXPECT_GT(lines.size(), 0);
    EXPECT_LE(lines.size(), 800 + 600 + 4);
}

TEST(PageSetupText, RoundTripsALayout)
{
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40),
                             QPageLayout::Point);
    const std::optional<QPageLayout> back = PageLayoutFromSetupText(PageSetupText(layout));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(back->margins(QPageLayout::Point), QMarginsF(10, 20, 30, 40));
    EXPECT_EQ(back->paintRectPixels(96), layout.paintRectPixels(96));
}

QImage Paint(Dokument& dok, QSize size, qint64 x, qint64 y, float scale, bool clipped = false)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    if (clipped)
        painter.setClipRect(QRect(0, 0, size.width() / 2, size.height()));
    Grafik g(&painter, size.width(), size.height());
    RitaDennaYta(dok, g, x, y, scale);
    return image;
}

// Passing over what lies off the painted area changes no pixel: a small view
// equals the same part of a picture of the whole drawing (away from the view's
// edges, where the rasteriser's own clipping shades slanted ink a little differently).
TEST(RitaDennaYta, ViewOfAPartEqualsThatPartOfTheWholePicture)
{
    auto dok = NyttDokument();
    for (int i = 0; i < 6; ++i) {
        auto e = LaggTillHandelse(*dok, 60 + 220 * i, 120, 140, 50);
        e->beskrivning = QStringLiteral("Description of an event long enough to wrap onto lines");
        e->markeratElement = i == 3;
        auto o = LaggTillOrsak(*e, 80 + 220 * i, 40, 100, 40);
        LaggTillOrsak(*o, 60 + 220 * i, -20, 100, 40);
        auto b = Barriar::Create(QStringLiteral("Barrier"), e);
        Placera(*b, 120 + 220 * i, 200, 12, 40);
        e->Barriaren = b;
    }
    const float scale = 1.25f;
    const QImage whole = Paint(*dok, QSize(1800, 400), 0, -40, scale);
    for (const qint64 x : {320, 600, 1000}) {
        // x x 1.25 is whole, so the view is the whole picture shifted by whole pixels.
        const int shift = int(x * 5 / 4);
        const QImage part = Paint(*dok, QSize(300, 400), x, -40, scale);
        EXPECT_EQ(part.copy(16, 2, 268, 398), whole.copy(shift + 16, 2, 268, 398)) << "offset " << x;
        const QImage clipped = Paint(*dok, QSize(300, 400), x, -40, scale, true);
        EXPECT_EQ(clipped.copy(16, 2, 118, 398), whole.copy(shift + 16, 2, 118, 398)) << "clipped, offset " << x;
    }
}

} // namespace
