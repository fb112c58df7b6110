// Drawing single elements: events, cause trees, text boxes and deviations, on
// the worked numbers, with the order in which their pieces are drawn.
#include "RecordingSurface.h"
#include "RitDokument.h"
#include "platform/Numbers.h"
#include "render/RitaMig.h"
#include "surface/Ankare.h"

#include <gtest/gtest.h>

namespace
{

// Connectors are picked out of a recording by this colour alone, so no box, frame or text in these
// drawings may be given it, or the counts and indexes of the lines shift.
const QColor kRed(255, 0, 0);

// The union starts from a null rectangle, which adds nothing to it. With no text drawn the result
// stays null, so a check such as left() >= 112 fails instead of passing unnoticed.
QRectF TextInk(const QList<Recorded>& items)
{
    QRectF ink;
    for (const Recorded& item : items)
        if (item.text)
            ink |= item.bounds();
    return ink;
}

// Builds the list that tells which text lines an element shows: Flags({ 1 }, 8) is eight entries
// with only index 1 set. Each index in on must be below count, since operator[] does not grow the
// list. The tests here use 8 entries for an event, 5 for a cause or text box and 7 for a
// deviation.
QList<bool> Flags(std::initializer_list<int> on, int count)
{
    QList<bool> flags(count, false);
    for (const int i : on)
        flags[i] = true;
    return flags;
}

// The surface as the view hands it to an event: connector colour and pen.
void ConnectorPen(Grafik& g, double penHeight)
{
    g.setColour(Colour::fromQColor(kRed));
    // The width differs from the height of 3 that most callers pass, and the lines are still
    // expected as 3 by 3. It is the height that decides a connector's thickness and how far its
    // ends are pulled in.
    g.setPenWidth(2);
    g.setPenHeight(penHeight);
}

TEST(HandelseRitaMig, BoxTextAndSelectionFrameAtScale2)
{
    HighlightFixed highlight;
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 50, 40, 100, 30);
    e->namn = QStringLiteral("EEE");
    e->dennaKolumnRitas = Flags({ 1 }, 8);
    // The value is packed as 0x00RRGGBB, so this is yellow, the (255, 255, 0) expected of the fill
    // below.
    e->backColor = Colour(0x00FFFF00);
    e->markeratElement = true;
    Recording r(400, 300);
    RitaMig(*e, r.g, 0, 0, 2.0f, true, true, true, true);

    // An ASSERT rather than an EXPECT: the test must end here if a piece is lacking, because the
    // lines below index the list. The four are fill, outline, at least one run of text, and the
    // selection frame.
    ASSERT_GE(r.items().size(), 4);
    EXPECT_TRUE(r.items()[0].isFill(100, 80, 200, 60));
    EXPECT_EQ(r.items()[0].colour, QColor(255, 255, 0));
    EXPECT_TRUE(r.items()[1].isFrame(100, 80, 200, 60));
    EXPECT_TRUE(r.items()[1].path.contains(QPointF(102, 110))); // pen 4 inside the left edge
    EXPECT_FALSE(r.items()[1].path.contains(QPointF(105, 110)));
    // Text size 20, inset 12, first baseline Y + 32; the title is the bold first line.
    EXPECT_EQ(r.g.textSize(), 20.0f);
    // The title is drawn bold, so this checks that the drawing switches bold off again. Otherwise
    // it would carry over to whatever is drawn next on the same surface.
    EXPECT_FALSE(r.g.bold());
    const QRectF ink = TextInk(r.items());
    // The box starts at 100 and the inset is 6 x 2 = 12, so no ink may lie left of 112. The 4
    // pixels of slack allow for the blank space a font leaves before its first letter.
    EXPECT_GE(ink.left(), 112.0);
    EXPECT_LT(ink.left(), 116.0);
    EXPECT_NEAR(ink.bottom(), 112.0, 0.5);
    // Selection frame: margin 12, pen 8, last.
    const Recorded& frame = r.items().back();
    EXPECT_EQ(frame.colour, QColor::fromRgba(kHighlight));
    // The event's box (100, 80) 200 x 60 grown by 12 on each side: 100 - 12 = 88, 80 - 12 = 68,
    // 200 + 24 = 224 and 60 + 24 = 84. The pen of 8 lies inside that, from 88 to 96, which the two
    // points at 95 and 97 pin down.
    EXPECT_TRUE(frame.isFrame(88, 68, 224, 84));
    EXPECT_TRUE(frame.path.contains(QPointF(95, 110)));
    EXPECT_FALSE(frame.path.contains(QPointF(97, 110)));
}

// Both texts are capitals without descenders, so the bottom of each line's ink is its baseline and
// can be compared directly with the computed one.
TEST(HandelseRitaMig, BoldFirstLineThenTheRestBelowItsRoundedHeight)
{
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 0, 0, 200, 80);
    e->namn = QStringLiteral("HEAD");
    e->beskrivning = QStringLiteral("BEEB");
    e->dennaKolumnRitas = Flags({ 1, 2 }, 8);
    Recording r(300, 200);
    RitaMig(*e, r.g, 0, 0, 1.25f, true, true, true, true);

    QList<QRectF> lines;
    for (const Recorded& item : r.items())
        if (item.text)
            lines.append(item.bounds());
    ASSERT_EQ(lines.size(), 2);
    Grafik measure = Grafik::MeasuringSurface();
    measure.setTextSize(12.5f);
    measure.setBold(true);
    // The height has to be measured in bold and at the wrap width the box leaves: 200 x 1.25 =
    // 250, less an inset of 7.5 on both sides. A plain measure could give another height and so
    // another second baseline.
    const int firstHeight = Round(measure.textHeight(HashadText(QStringLiteral("HEAD")), 250 - 15));
    const double baseline = Round(12.5 + 7.5); // 6 x 1.25 = 7.5 rounds away from zero
    EXPECT_NEAR(lines[0].bottom(), baseline, 0.5);
    EXPECT_NEAR(lines[1].bottom(), baseline + firstHeight, 0.5);
    EXPECT_GT(lines[0].width(), lines[1].width()); // the same letters' width, bold against plain
}

TEST(HandelseRitaMig, RoundedCornersOnlyWhenHornRundningIsSet)
{
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 10, 10, 100, 40);
    for (const qint64 rounding : { 0, 20 }) {
        e->hornRundning = rounding;
        Recording r(200, 100);
        RitaMig(*e, r.g, 0, 0, 1.0f, true, true, true, true);
        // The point lies 0.2 inside the box's top left corner at (10, 10). A square fill covers
        // it, while a rounded corner cuts it away.
        EXPECT_EQ(r.items()[0].path.contains(QPointF(10.2, 10.2)), rounding == 0) << rounding;
    }
}

// An event at (100, 200) 120 x 40 with its top cause 1 unit right of its centre,
// a sub-cause 2 units right of that cause's centre, and a deviation.
struct Fixture {
    // The order of these members matters: they are initialised as declared, and each one is built
    // from an earlier one, the event from the document, the causes from the event and from each
    // other.
    std::unique_ptr<Dokument> dok = NyttDokument();
    std::shared_ptr<Handelse> e = LaggTillHandelse(*dok, 100, 200, 120, 40);
    std::shared_ptr<Orsak> top = LaggTillOrsak(*e, 111, 100, 100, 40);
    std::shared_ptr<Orsak> sub = LaggTillOrsak(*top, 113, 20, 100, 40);
    std::shared_ptr<Avvikelse> a = Avvikelse::Create(QStringLiteral("Deviation"), e);
    Fixture()
    {
        Placera(*a, 170, 260, 80, 30);
        a->Xpos2 = 20;
        a->Ypos2 = 260;
        a->w2 = 80;
        // Index 0, the id line, stays off. The indexes from 1 to 6 show both boxes even with empty
        // outcome texts, so both connectors are drawn.
        a->dennaKolumnRitas = Flags({ 1, 2, 3, 4, 5, 6 }, 7);
        e->Avvikelsen = a;
    }
    QList<Recorded> connectors(bool visaAvvikelser, bool visaOrsaker, float scale = 1.0f)
    {
        Recording r(400, 400);
        ConnectorPen(r.g, 3);
        RitaMig(*e, r.g, 0, 0, scale, visaAvvikelser, true, visaOrsaker, true);
        return r.device.inColour(kRed);
    }
};

// The event's centre is x = 160, the causes' are 111 + 50 = 161 and 113 + 50 = 163. The boxes of
// the deviation have theirs at 170 + 40 = 210 and 20 + 40 = 60, and their lines end a pen above
// the event's bottom edge, 240 - 3 = 237.
TEST(HandelseRitaMig, ConnectorsOfCausesAndDeviationBoxes)
{
    Fixture f;
    // The list is in drawing order: the causes from the event upwards, then the first and the
    // second deviation box.
    const QList<Recorded> lines = f.connectors(true, true);
    ASSERT_EQ(lines.size(), 4);
    // 1 unit off the centre: vertical at the cause's x, from Round(140 - 1.5) = 139.
    EXPECT_TRUE(lines[0].isLine(161, 139, 161, 200, 3, 3));
    // 2 units off: slanted to the parent's centre, from 60 - Round(1.5) = 58.
    EXPECT_TRUE(lines[1].isLine(163, 58, 161, 100, 3, 3));
    // The first box's connector ends a pen width left of the centre, the second's at it.
    EXPECT_TRUE(lines[2].isLine(210, 260, 157, 237, 3, 3));
    EXPECT_TRUE(lines[3].isLine(60, 260, 160, 237, 3, 3));
}

// Positions scale but the pen does not: it is the caller's 3 at every zoom. The two roundings must
// stay as they are, since they differ on halves: Round(173.5) is 174, while 175 - Round(1.5) would
// be 173. One unit off the centre is 1.25 pixels here and still gives a vertical line.
TEST(HandelseRitaMig, ConnectorsAtZoom125)
{
    Fixture f;
    const QList<Recorded> lines = f.connectors(true, true, 1.25f);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].isLine(201, 174, 201, 250, 3, 3)); // Round(175 - 1.5) = 174
    EXPECT_TRUE(lines[1].isLine(204, 73, 201, 125, 3, 3)); // 75 - Round(1.5) = 73
    // 210 x 1.25 = 262.5 rounds up to 263. The far end is 160 x 1.25 - 3 = 197 across and 240 x
    // 1.25 - 3 = 297 down.
    EXPECT_TRUE(lines[2].isLine(263, 325, 197, 297, 3, 3));
    EXPECT_TRUE(lines[3].isLine(75, 325, 200, 297, 3, 3));
}

TEST(HandelseRitaMig, ShowFlagsLeaveOutWholeKindsOfPart)
{
    Fixture f;
    // Of the fixture's four connectors two belong to causes and two to deviation boxes, so
    // switching off either kind leaves two.
    EXPECT_EQ(f.connectors(false, true).size(), 2);
    EXPECT_EQ(f.connectors(true, false).size(), 2);
    // A hidden first box loses its connector; the second box is still drawn.
    f.a->dennaKolumnRitas = Flags({ 1, 2, 3, 6 }, 7);
    // A fill colour of its own lets the check below tell that the second box itself is drawn, not
    // just its connector.
    f.a->backColor2 = Colour(0x0000FF00);
    Recording r(400, 400);
    ConnectorPen(r.g, 3);
    RitaMig(*f.e, r.g, 0, 0, 1.0f, true, false, false, false);
    ASSERT_EQ(r.device.inColour(kRed).size(), 1);
    EXPECT_TRUE(r.device.inColour(kRed)[0].isLine(60, 260, 160, 237, 3, 3));
    EXPECT_EQ(r.device.inColour(QColor(0, 255, 0)).size(), 1);

    // Nothing shown: the event's own box and text only.
    Recording bare(400, 400);
    ConnectorPen(bare.g, 3);
    f.e->dennaKolumnRitas = Flags({ 1 }, 8);
    RitaMig(*f.e, bare.g, 0, 0, 1.0f, false, false, false, false);
    // Fill, outline and one run of text. Any part of a cause or deviation that slipped through
    // would raise the count.
    ASSERT_EQ(bare.items().size(), 3);
    EXPECT_TRUE(bare.items()[0].isFill(100, 200, 120, 40));
    EXPECT_TRUE(bare.items()[2].text);
}

TEST(OrsakRitaMig, TreeIsDrawnBranchByBranchEachConnectorBeforeItsBox)
{
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 300, 400, 120, 40);
    auto o1 = LaggTillOrsak(*e, 200, 300, 100, 40);
    auto o11 = LaggTillOrsak(*o1, 100, 200, 100, 40);
    auto o111 = LaggTillOrsak(*o11, 100, 100, 100, 40);
    auto o12 = LaggTillOrsak(*o1, 220, 200, 100, 40);
    auto o2 = LaggTillOrsak(*e, 400, 300, 100, 40);
    const QList<std::pair<std::shared_ptr<Orsak>, char>> named { { o1, 'a' }, { o11, 'b' }, { o111, 'c' }, { o12, 'd' },
        { o2, 'e' } };
    // Each cause gets its own shade of blue as fill, from 10 to 14, so a recorded piece can be
    // traced back to its cause by colour.
    for (int i = 0; i < named.size(); ++i)
        named[i].first->backColor = Colour::fromRgb(0, 0, 10 + i);
    Recording r(800, 600);
    ConnectorPen(r.g, 2);
    RitaMig(*e, r.g, 0, 0, 1.0f, true, true, true, true);

    QString order;
    for (const Recorded& item : r.items()) {
        if (item.colour == kRed)
            order += QLatin1Char('-');
        for (int i = 0; i < named.size(); ++i)
            if (item.colour == QColor(0, 0, 10 + i))
                order += QLatin1Char(named[i].second);
    }
    // A cause's connector is drawn on the way up the tree and its box only after all its
    // sub-causes. So o1, o11 and o111 give three connectors in a row, then the boxes c and b; o12
    // gives its connector and box d, and only then comes box a. A parent's box thus goes over the
    // ends of the lines that reach it.
    EXPECT_EQ(order, QStringLiteral("---cb-da-e"));
}

TEST(OrsakRitaMig, CauseTextIsPlainAndItsFramePen3TimesScale)
{
    HighlightFixed highlight;
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 0, 100, 100, 30);
    auto o = LaggTillOrsak(*e, 0, 0, 100, 40);
    o->namn = QStringLiteral("Title");
    o->dennaKolumnRitas = Flags({ 0, 1 }, 5);
    o->markeratElement = true;
    Recording r(300, 300);
    RitaMig(*o, r.g, 0, 0, 2.0f);
    EXPECT_FALSE(r.g.bold());
    // Id and title are on, yet one plain run of text.
    EXPECT_EQ(std::count_if(r.items().begin(), r.items().end(), [](const Recorded& i) { return i.text; }), 1);
    // The frame sits 12 outside the 200 x 80 box, as for an event, but the pen is 3 x 2 = 6
    // instead of 8. It covers -12 to -6, so -7 is on it and -5 is not.
    EXPECT_TRUE(r.items().back().isFrame(-12, -12, 224, 104));
    EXPECT_TRUE(r.items().back().path.contains(QPointF(-7, 40)));
    EXPECT_FALSE(r.items().back().path.contains(QPointF(-5, 40)));
}

// A chain 100,000 causes deep is walked to its foot without a call per level
// (the sanitizers' stack would not hold one): the last cause is drawn where it lies.
TEST(OrsakRitaMig, HundredThousandDeepChainIsDrawnToItsFoot)
{
    constexpr int kDepth = 100000;
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 10, 0, 100, 30);
    // The base type is needed because the first parent is the event and the later ones are causes.
    std::shared_ptr<QORSObjekt> last = e;
    for (int i = 1; i <= kDepth; ++i)
        last = LaggTillOrsak(*last, 10, -40 * i, 100, 30);
    last->backColor = Colour::fromRgb(0, 0, 77);
    // The surface shows the foot of the chain 50 pixels below its top edge.
    Recording r(200, 200);
    // The offset is subtracted from the positions: the last cause lies at y = -4,000,000 and the
    // offset is -4,000,050, which puts it at 50 on the surface.
    RitaMig(*e, r.g, 0, -40 * kDepth - 50, 1.0f, true, true, true, true);
    const QList<Recorded> foot = r.device.inColour(QColor(0, 0, 77));
    ASSERT_EQ(foot.size(), 1);
    EXPECT_TRUE(foot[0].isFill(10, 50, 100, 30));
}

// A text box's position is relative to its event: (100, 200) plus (0, -40) gives (100, 160). Its
// text has no inset, unlike an event's, so the ink starts at the box's left edge.
TEST(FritextRitaMig, AtItsEventPlusOffsetWithTheFrameAPixelOutsideItsBounds)
{
    HighlightFixed highlight;
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 100, 200, 120, 40);
    auto t = Fritext::Create(QStringLiteral("Note"), e);
    Placera(*t, 0, -40, 80, 24);
    e->AddFritext(t);
    t->dennaKolumnRitas = Flags({ 2 }, 5);

    Recording plain(400, 400);
    RitaMig(*t, plain.g, 0, 0, 1.0f);
    ASSERT_EQ(plain.items().size(), 1); // no fill, no frame
    EXPECT_GE(plain.items()[0].bounds().left(), 100.0);
    EXPECT_LT(plain.items()[0].bounds().left(), 102.0);

    t->markeratElement = true;
    Recording selected(400, 400);
    RitaMig(*t, selected.g, 0, 0, 1.25f);
    ASSERT_EQ(selected.items().size(), 2);
    EXPECT_TRUE(selected.items()[0].text);
    // The box is (125, 200, 100, 30); the pen, Round(3.75) = 4, and a pixel lie outside it.
    EXPECT_TRUE(selected.items()[1].isFrame(120, 195, 110, 40));
    EXPECT_TRUE(selected.items()[1].path.contains(QPointF(123.5, 215)));
    EXPECT_FALSE(selected.items()[1].path.contains(QPointF(124.5, 215)));

    // Without its event a text box is passed over.
    auto orphan = Fritext::Create(QStringLiteral("Lost"));
    Recording none(100, 100);
    RitaMig(*orphan, none.g, 0, 0, 1.0f);
    EXPECT_TRUE(none.items().isEmpty());
}

// The first box shows the actual outcome and the second the expected one. An outcome's flag, 6 or
// 3, does not show its box while the text is empty, but the id flag shows both boxes whatever they
// hold.
TEST(Avvikelse, BoxVisibilityAndAnchors)
{
    struct Case {
        QList<bool> flags;
        const char* verkligt;
        const char* forvantat;
        bool first;
        bool second;
    };
    const QList<Case> cases {
        { Flags({ 1, 2, 3, 4, 5, 6 }, 7), "", "", true, true }, // the document's default flags
        { Flags({ 6 }, 7), "", "", false, false }, // outcome alone, empty: hidden
        { Flags({ 6 }, 7), "real", "", true, false },
        { Flags({ 3 }, 7), "", "expected", false, true },
        { Flags({ 0 }, 7), "", "", true, true }, // the id line shows both
        { Flags({}, 7), "real", "expected", false, false },
    };
    auto a = Avvikelse::Create(QStringLiteral("D"));
    for (const Case& c : cases) {
        a->dennaKolumnRitas = c.flags;
        a->verkligtUtfall = QString::fromLatin1(c.verkligt);
        a->forvantatUtfall = QString::fromLatin1(c.forvantat);
        EXPECT_EQ(RitaForstaRutan(*a), c.first);
        EXPECT_EQ(RitaAndraRutan(*a), c.second);
    }
    Placera(*a, 100, 200, 100, 30);
    a->Xpos2 = 7;
    a->Ypos2 = 9;
    a->w2 = 31;
    // A link point is the middle of a box's top edge, in unscaled units: 100 + 50 = 150 at y =
    // 200. This is where the connector to the event starts.
    EXPECT_EQ(GetLinkPunkt(*a), (Point { 150, 200 }));
    EXPECT_EQ(GetLinkPunkt2(*a), (Point { 23, 9 })); // 7 + Round(15.5)
}

TEST(Avvikelse, FirstBoxAtScale2WithItsSelectionFrame)
{
    HighlightFixed highlight;
    auto a = Avvikelse::Create(QStringLiteral("D"));
    Placera(*a, 100, 50, 100, 30);
    a->dennaKolumnRitas = Flags({ 6 }, 7);
    a->verkligtUtfall = QStringLiteral("EEE");
    a->markeratElement = true;
    Recording r(500, 300);
    // The offset is in document units and is taken off before scaling: (100 - 40) x 2 = 120. Taken
    // off afterwards it would give 160.
    RitaMig(*a, r.g, 40, 0, 2.0f);
    ASSERT_EQ(r.items().size(), 4);
    EXPECT_TRUE(r.items()[0].isFill(120, 100, 200, 60));
    EXPECT_TRUE(r.items()[1].isFrame(120, 100, 200, 60));
    EXPECT_TRUE(r.items()[1].path.contains(QPointF(121.5, 130)));
    EXPECT_FALSE(r.items()[1].path.contains(QPointF(122.5, 130)));
    EXPECT_GE(r.items()[2].bounds().left(), 132.0);
    EXPECT_LT(r.items()[2].bounds().left(), 136.0);
    EXPECT_NEAR(r.items()[2].bounds().bottom(), 132.0, 0.5);
    // The same margin of 12 as an event's frame, with a cause's pen of 3 x 2 = 6, so the frame
    // covers 108 to 114.
    EXPECT_TRUE(r.items()[3].isFrame(108, 88, 224, 84));
    EXPECT_TRUE(r.items()[3].path.contains(QPointF(113.5, 130)));
    EXPECT_FALSE(r.items()[3].path.contains(QPointF(114.5, 130)));
}

TEST(Avvikelse, OneFrameAtMostAndOnlyAroundAShownSelectedBox)
{
    HighlightFixed highlight;
    auto a = Avvikelse::Create(QStringLiteral("D"));
    Placera(*a, 100, 50, 100, 30);
    a->Xpos2 = 300;
    a->Ypos2 = 50;
    a->markeratElement = true;
    struct Case {
        QList<bool> flags;
        bool second;
        qsizetype frames;
        double frameX;
    };
    // Flag 4 shows the first box and flag 1 the second, while andraRutanMarkerad picks which one
    // is selected. When the selected box is hidden no frame is drawn, and it does not move to the
    // other box. The left edge is the box's x less 6: 94 or 294.
    for (const Case& c : { Case { Flags({ 1, 4 }, 7), false, 1, 94 }, Case { Flags({ 1, 4 }, 7), true, 1, 294 },
             Case { Flags({ 4 }, 7), true, 0, 0 }, Case { Flags({ 1 }, 7), false, 0, 0 },
             Case { Flags({}, 7), false, 0, 0 } }) {
        a->dennaKolumnRitas = c.flags;
        a->andraRutanMarkerad = c.second;
        Recording r(600, 200);
        RitaMig(*a, r.g, 0, 0, 1.0f);
        const QList<Recorded> frames = r.device.inColour(QColor::fromRgba(kHighlight));
        ASSERT_EQ(frames.size(), c.frames);
        if (c.frames) {
            EXPECT_EQ(frames[0].bounds().left(), c.frameX);
        }
    }
    a->dennaKolumnRitas = Flags({}, 7);
    Recording r(600, 200);
    RitaMig(*a, r.g, 0, 0, 1.0f);
    EXPECT_TRUE(r.items().isEmpty());
}

TEST(Avvikelse, SecondBoxInItsOwnLookAlsoWithTheFirstHidden)
{
    auto a = Avvikelse::Create(QStringLiteral("D"));
    // Only the second box is shown, so its fill has to be the very first piece recorded. Anything
    // drawn for the hidden first box would take that place.
    a->dennaKolumnRitas = Flags({ 1 }, 7);
    a->namn2 = QStringLiteral("Expected");
    a->Xpos2 = 10;
    a->Ypos2 = 20;
    a->w2 = 90;
    a->h2 = 40;
    a->lineSize2 = 3;
    a->fontSize2 = 16;
    a->backColor2 = Colour(0x00FFEE00);
    a->frameColor2 = Colour(0x000000FF);
    Recording r(300, 200);
    RitaMig(*a, r.g, 0, 0, 1.0f);
    ASSERT_GE(r.items().size(), 3);
    EXPECT_TRUE(r.items()[0].isFill(10, 20, 90, 40));
    EXPECT_EQ(r.items()[0].colour, QColor(255, 238, 0));
    EXPECT_TRUE(r.items()[1].isFrame(10, 20, 90, 40));
    EXPECT_EQ(r.items()[1].colour, QColor(0, 0, 255));
    // With an outline of 3 the left edge covers 10 to 13. The point at 12.5 would miss a thinner
    // pen, so it shows that lineSize2 is used.
    EXPECT_TRUE(r.items()[1].path.contains(QPointF(12.5, 40)));
    EXPECT_EQ(r.g.textSize(), 16.0f);
}

} // namespace
