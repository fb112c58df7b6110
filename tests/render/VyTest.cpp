// Drawing a whole view: background, top edge, page boundaries, arrows between
// events, and the passing over of what lies outside the painted area.
#include "AnalysGenerator.h"
#include "RecordingSurface.h"
#include "RitDokument.h"
#include "render/RitaDennaYta.h"
#include "render/Ritverktyg.h"
#include "render/Utskriftsyta.h"

#include <QPageSize>
#include <gtest/gtest.h>

namespace
{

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

// The grey top edge marks the picture pane alone: an exported picture, the
// clipboard's and a printed page hold the analysis without it.
TEST(RitaDennaYta, EmptyAnalysisDrawsTheBackgroundAndOnThePaneAGreyTopEdge)
{
    auto dok = NyttDokument();
    dok->DokumentParametrar.setValue(QStringLiteral("bakgrundsColor"), Colour(0x00123456));
    for (const Surface surface : { Surface::PicturePane, Surface::PictureOrPage }) {
        const bool pane = surface == Surface::PicturePane;
        SCOPED_TRACE(pane ? "picture pane" : "picture or page");
        Recording r(300, 200);
        RitaDennaYta(*dok, r.g, 0, 0, 1.25f, surface);
        ASSERT_EQ(r.items().size(), pane ? 2 : 1);
        EXPECT_TRUE(r.items()[0].isFill(0, 0, 300, 200));
        EXPECT_EQ(r.items()[0].colour, QColor(0x12, 0x34, 0x56));
        if (pane) {
            EXPECT_TRUE(r.items()[1].isLine(0, 0, 300, 0, 1, 1));
            EXPECT_EQ(r.items()[1].colour, QColor(0x90, 0x90, 0x90));
        }
    }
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
    for (const Case c : { Case { 0, 3 }, Case { 1, 6 }, Case { 2, 0 }, Case { 3, 3 }, Case { -1, 3 } }) {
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

// Thin lines draw a thin shaft but the head of the default line sizes at the
// same zoom, so that the arrow still shows its direction; thicker lines keep
// their own, larger head.
TEST(RitaDennaYta, AnArrowHeadIsNeverSmallerThanAtTheDefaultLineSizes)
{
    for (const float zoom : { 1.0f, 1.25f, 2.0f }) {
        auto standard = TwoEvents(0);
        const QList<Recorded> expected = Arrows(*standard, zoom);
        ASSERT_EQ(expected.size(), 3);
        for (const double huvud : { 0.5, 0.6, 1.0 }) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", line size " << huvud);
            auto thin = TwoEvents(0);
            thin->DokumentParametrar.setValue(QStringLiteral("huvudLinjeStorlek"), huvud);
            thin->DokumentParametrar.setValue(QStringLiteral("annanLinjeStorlek"), huvud - 0.5);
            const QList<Recorded> arrow = Arrows(*thin, zoom);
            ASSERT_EQ(arrow.size(), 3);
            EXPECT_EQ(arrow[0].bounds().height(), LinjePenna(float(huvud - 0.5), zoom));
            EXPECT_EQ(arrow[1].path, expected[1].path);
            EXPECT_EQ(arrow[2].path, expected[2].path);
        }
    }
    // Main size 4 at zoom 1.25: pen 5 x 4, strokes 15 from half a pen right of
    // the tip, which stops a pen short of the head anchor at 296.
    auto thick = TwoEvents(0);
    thick->DokumentParametrar.setValue(QStringLiteral("huvudLinjeStorlek"), 4.0);
    thick->DokumentParametrar.setValue(QStringLiteral("annanLinjeStorlek"), 3.5);
    const QList<Recorded> arrow = Arrows(*thick, 1.25f);
    ASSERT_EQ(arrow.size(), 3);
    EXPECT_TRUE(arrow[0].isLine(222, 50, 291, 50, 5, 4));
    EXPECT_TRUE(arrow[1].isLine(294, 50, 280, 39, 5, 4));
    EXPECT_TRUE(arrow[2].isLine(294, 50, 280, 61, 5, 4));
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
    for (const char* setup : { "nil", "NIL", "Nil", "garbage", "page=0x0pt;orientation=portrait;margins=0,0,0,0pt" })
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
    const QPageLayout layout(
        QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40), QPageLayout::Point);
    const std::optional<QPageLayout> back = PageLayoutFromSetupText(PageSetupText(layout));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(back->margins(QPageLayout::Point), QMarginsF(10, 20, 30, 40));
    EXPECT_EQ(back->paintRectPixels(96), layout.paintRectPixels(96));
}

// What a drawing records within `area`, shifted by (dx, dy), after the
// background: each piece's box (glyph outlines to a tenth of a
// pixel, as glyphs are placed in 1/64 pixel steps relative to the device) and colour.
QStringList InkWithin(const QList<Recorded>& items, const QRectF& area, double dx, double dy)
{
    QStringList ink;
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QRectF b = items[i].bounds().translated(-dx, -dy);
        if (b.intersects(area))
            ink.append(QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(b.x(), 0, 'f', 1)
                           .arg(b.y(), 0, 'f', 1)
                           .arg(b.width(), 0, 'f', 1)
                           .arg(b.height(), 0, 'f', 1)
                           .arg(items[i].colour.name(QColor::HexArgb)));
    }
    return ink;
}

// Passing over what lies off the painted area leaves out nothing that reaches
// it: a view draws, in the same order, every piece of the whole picture that
// falls within the view (or within its clip). At scale 2 every device position
// is the whole picture's shifted by whole pixels (at 1.25, halves round away
// from zero on either side of the view's origin).
void ExpectViewHoldsWhatTheWholeShows(Dokument& dok, QSize whole, QSize view, qint64 x, qint64 y, float scale)
{
    Recording all(whole.width(), whole.height());
    RitaDennaYta(dok, all.g, 0, 0, scale);
    Recording part(view.width(), view.height());
    RitaDennaYta(dok, part.g, x, y, scale);
    const QRectF area(0, 0, view.width(), view.height());
    EXPECT_EQ(InkWithin(part.items(), area, 0, 0), InkWithin(all.items(), area, x * scale, y * scale));

    Recording clipped(view.width(), view.height());
    const QRectF clip(0, 0, view.width() / 2.0, view.height());
    clipped.painter.setClipRect(clip);
    RitaDennaYta(dok, clipped.g, x, y, scale);
    EXPECT_EQ(InkWithin(clipped.items(), clip, 0, 0), InkWithin(all.items(), clip, x * scale, y * scale));
    EXPECT_LT(clipped.items().size(), all.items().size());
}

TEST(RitaDennaYta, ViewOfAPartHoldsWhatTheWholePictureShowsThere)
{
    auto dok = NyttDokument();
    for (int i = 0; i < 6; ++i) {
        auto e = LaggTillHandelse(*dok, 60 + 220 * i, 160, 140, 50);
        e->beskrivning = QStringLiteral("Description of an event long enough to wrap onto lines");
        e->markeratElement = i == 3;
        auto o = LaggTillOrsak(*e, 80 + 220 * i, 80, 100, 40);
        LaggTillOrsak(*o, 60 + 220 * i, 20, 100, 40);
        auto b = Barriar::Create(QStringLiteral("Barrier"), e);
        Placera(*b, 120 + 220 * i, 240, 12, 40);
        e->Barriaren = b;
    }
    for (const qint64 x : { 320, 600, 1000 })
        ExpectViewHoldsWhatTheWholeShows(*dok, QSize(2800, 700), QSize(300, 400), x, 0, 2.0f);
}

// A tall cause chain whose texts run below their boxes: causes above the view
// still reach into it with their text.
TEST(RitaDennaYta, ViewOfPartOfACauseChainHoldsWhatTheWholePictureShowsThere)
{
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 100, 2000, 140, 50);
    std::shared_ptr<QORSObjekt> last = e;
    for (int i = 1; i <= 40; ++i) {
        auto o = LaggTillOrsak(*last, 100 + (i % 3) * 4, 2000 - 50 * i, 120, 20);
        o->beskrivning = QStringLiteral("A cause text that runs over many lines below its box, "
                                        "past the causes below it and into the view from above it");
        o->dennaKolumnRitas[2] = true;
        last = o;
    }
    for (const qint64 y : { 400, 1200, 1600 })
        ExpectViewHoldsWhatTheWholeShows(*dok, QSize(600, 4300), QSize(400, 300), 0, y, 2.0f);
}

// An analysis laid out as the window lays it out, over two rows with every
// kind of part: the boxes layout keeps for each event pass over nothing that
// reaches a view, beside, below or above it.
TEST(RitaDennaYta, ViewsOfALaidOutAnalysisHoldWhatTheWholePictureShowsThere)
{
    auto dok = Placerad(GenerateAnalys(14));
    ASSERT_FALSE(dok->Handelserna.last()->boxar.tom());
    const float scale = 2.0f;
    const QSize whole(int(dok->ytterstaPunkten.x * scale) + 200, int(dok->ytterstaPunkten.y * scale) + 200);
    for (const auto& [x, y] : { std::pair<qint64, qint64> { 0, 0 }, { 700, 0 }, { 1500, 150 }, { 300, 500 },
             { dok->ytterstaPunkten.x - 300, dok->ytterstaPunkten.y - 250 } }) {
        SCOPED_TRACE(testing::Message() << "view at " << x << ", " << y);
        ExpectViewHoldsWhatTheWholeShows(*dok, whole, QSize(500, 400), x, y, scale);
    }
}

// An arrow just off a view still reaches into it with its pen and its head's
// strokes: below it, above it and beside it, solid or dotted.
TEST(RitaDennaYta, ArrowsJustOffAViewReachIntoItWithTheirPenAndHead)
{
    const auto expectSame = [](Dokument& dok, QSize view, qint64 x, qint64 y) {
        Recording all(500, 200);
        RitaDennaYta(dok, all.g, 0, 0, 1.0f);
        Recording part(view.width(), view.height());
        RitaDennaYta(dok, part.g, x, y, 1.0f);
        const QRectF area(0, 0, view.width(), view.height());
        EXPECT_EQ(InkWithin(part.items(), area, 0, 0), InkWithin(all.items(), area, x, y)) << x << ", " << y;
    };
    for (const qint64 typ : { 0, 1 }) {
        SCOPED_TRACE(testing::Message() << "typ " << typ);
        auto dok = TwoEvents(typ);
        // The arrow runs along y 40 from x 179; views 30 high end at 36..40 or begin at 41..45.
        for (const qint64 y : { 6, 8, 10, 41, 43, 45 })
            expectSame(*dok, QSize(500, 30), 0, y);
        for (const qint64 x : { 74, 76, 78, 80 })
            expectSame(*dok, QSize(100, 200), x, 0);
    }
}

} // namespace
