// How far an event's drawing reaches: the measured bottom edge holds every
// pixel the drawing inks (texts that run far below their boxes included) and
// stays close to it, and a view passes over an event only when its edges say so.
#include "render/Reach.h"

#include "AnalysGenerator.h"
#include "RecordingSurface.h"
#include "RitDokument.h"
#include "layout/BarriarEtikett.h"
#include "layout/Placering.h"
#include "render/RitaDennaYta.h"
#include "render/RitaMig.h"

#include <gtest/gtest.h>

namespace
{

QString LongText(const QString& what, int lines)
{
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text.append(QStringLiteral("%1 line %2 runs below its box").arg(what).arg(i));
    return text.join(QLatin1Char('\n'));
}

QList<bool> AllOn(int count)
{
    return QList<bool>(count, true);
}

// One event whose chosen part holds a long text in a short box; every other
// part is left out, so the lowest ink is that part's.
enum class Part { Event, Cause, Deviation, Deviation2, TextBox, Barrier, FixedWidthBarrier };

std::unique_ptr<Dokument> WithLongText(Part part, bool selected)
{
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 100, 300, 140, 40);
    e->dennaKolumnRitas = AllOn(3);
    e->markeratElement = selected;
    switch (part) {
    case Part::Event:
        e->beskrivning = LongText(QStringLiteral("Event"), 14);
        break;
    case Part::Cause: {
        auto o = LaggTillOrsak(*e, 110, 200, 100, 30);
        o->dennaKolumnRitas = AllOn(3);
        o->beskrivning = LongText(QStringLiteral("Cause"), 25);
        o->markeratElement = selected;
        break;
    }
    case Part::Deviation:
    case Part::Deviation2: {
        auto a = Avvikelse::Create(QStringLiteral("Deviation"), e);
        Placera(*a, 100, 380, 90, 30);
        a->Xpos2 = 200;
        a->Ypos2 = 380;
        a->w2 = 90;
        a->h2 = 30;
        a->dennaKolumnRitas = AllOn(7);
        (part == Part::Deviation ? a->verkligtUtfall : a->forvantatUtfall) = LongText(QStringLiteral("Outcome"), 18);
        a->markeratElement = selected;
        a->andraRutanMarkerad = part == Part::Deviation2;
        e->Avvikelsen = a;
        break;
    }
    case Part::TextBox: {
        auto t = Fritext::Create(LongText(QStringLiteral("Text box"), 20), e);
        Placera(*t, 160, 10, 120, 20);
        t->dennaKolumnRitas = AllOn(3);
        t->beskrivning = LongText(QStringLiteral("Text box"), 20);
        t->markeratElement = selected;
        e->Fritexter.append(t);
        break;
    }
    case Part::Barrier:
    case Part::FixedWidthBarrier: {
        auto b = Barriar::Create(QStringLiteral("Barrier"), e);
        Placera(*b, 160, 360, 12, 30);
        b->dennaKolumnRitas = AllOn(3);
        b->namn = LongText(QStringLiteral("Label"), 6).replace(QLatin1Char('\n'), QLatin1Char(' '));
        b->fastVidd = part == Part::FixedWidthBarrier;
        b->textensYtaW = 90;
        b->markeratElement = selected;
        e->Barriaren = b;
        break;
    }
    }
    return dok;
}

double LowestInk(const QList<Recorded>& items)
{
    double lowest = -1e9;
    for (const Recorded& item : items)
        lowest = std::max(lowest, item.bounds().bottom());
    return lowest;
}

TEST(BottomEdge, HoldsTheLowestInkOfEveryPartAndStaysCloseToIt)
{
    HighlightFixed highlight;
    for (const Part part : { Part::Event, Part::Cause, Part::Deviation, Part::Deviation2, Part::TextBox, Part::Barrier,
             Part::FixedWidthBarrier })
        for (const bool selected : { false, true })
            for (const float s : { 1.0f, 1.25f, 2.0f })
                for (const qint64 oy : { 0, 137 }) {
                    SCOPED_TRACE(testing::Message()
                        << "part " << int(part) << " selected " << selected << " scale " << s << " offset " << oy);
                    auto dok = WithLongText(part, selected);
                    const Handelse& e = *dok->Handelserna.first();
                    const ViewSettings v = ViewSettings::Of(dok->DokumentParametrar, s);
                    // Measured before the drawing records the barrier's label area.
                    const double edge = BottomEdge(e, v, s).at(oy, s);
                    Recording r(2000, 5000);
                    RitaMig(*dok->Handelserna.first(), r.g, 0, oy, s, true, true, true, true);
                    const double lowest = LowestInk(r.items());
                    // The text runs well below every box.
                    EXPECT_GT(lowest, (430.0 - double(oy)) * s);
                    EXPECT_LE(lowest, edge);
                    // Within a few lines of the text, not a bound on every character.
                    EXPECT_GT(lowest, edge - 80.0 * s - 10.0);
                    EXPECT_EQ(BottomEdge(e, v, s).at(oy, s), edge);
                }
}

// A column of events whose texts run below their boxes, past the events under
// them: every view shows what the whole picture shows there, and an event whose
// text ends above the view is passed over.
TEST(EventOutside, TextRunningBelowItsBoxKeepsItsEventInTheViewsBelow)
{
    auto dok = NyttDokument();
    for (int i = 0; i < 8; ++i) {
        auto e = LaggTillHandelse(*dok, 60, 40 + 150 * i, 140, 40);
        e->dennaKolumnRitas = AllOn(3);
        e->beskrivning = LongText(QStringLiteral("Event %1").arg(i), 4 + 6 * (i % 2));
    }
    const ViewSettings v = ViewSettings::Of(dok->DokumentParametrar, 1.0f);
    const QRectF view(0, 0, 300, 200);
    for (const qint64 y : { 250, 700, 900 }) {
        Recording all(400, 1500);
        RitaDennaYta(*dok, all.g, 0, 0, 1.0f);
        Recording part(300, 200);
        RitaDennaYta(*dok, part.g, 0, y, 1.0f);
        QStringList whole;
        QStringList seen;
        for (const Recorded& item : all.items())
            if (item.bounds().translated(0, -double(y)).intersects(view) && item.text)
                whole.append(QString::number(item.bounds().top() - double(y), 'f', 1));
        for (const Recorded& item : part.items())
            if (item.bounds().intersects(view) && item.text)
                seen.append(QString::number(item.bounds().top(), 'f', 1));
        EXPECT_EQ(seen, whole) << "view at " << y;
    }
    // The long text of event 1 (at 190) reaches the view at 400; the short one of event 0 does not.
    const QRectF below(0, 0, 300, 100);
    EXPECT_FALSE(EventOutside(*dok->Handelserna[1], v, below, 0, 400, 1.0f, nullptr));
    EXPECT_TRUE(EventOutside(*dok->Handelserna[0], v, below, 0, 400, 1.0f, nullptr));
}

// Laid out, an event's bottom edge that a view measured is kept under its
// boxes: a move gives the boxes another generation, so the edge is measured
// afresh where it now lies, and a placement drops it with the boxes.
TEST(EventOutside, TheBottomEdgeKeptWithTheBoxesStaysTheEdgeMeasuredAfresh)
{
    auto dok = NyttDokument();
    for (int i = 0; i < 2; ++i) {
        auto e = LaggTillHandelse(*dok, 60, 40 + 150 * i, 140, 40);
        e->dennaKolumnRitas = AllOn(3);
        e->beskrivning = LongText(QStringLiteral("Event %1").arg(i), 4 + 6 * i);
    }
    AnpassaPositionSetYtterstaPunkten(*dok);
    Handelse& e = *dok->Handelserna[1];
    ASSERT_FALSE(e.boxar.tom());
    const ViewSettings v = ViewSettings::Of(dok->DokumentParametrar, 1.0f);
    const QRectF below(0, 0, 300, 100);
    const qint64 y = e.Ypos + 210; // the long text reaches this far below its event's top
    EXPECT_FALSE(EventOutside(e, v, below, 0, y, 1.0f, nullptr));
    EXPECT_TRUE(EventOutside(*dok->Handelserna[0], v, below, 0, y, 1.0f, nullptr));
    ASSERT_TRUE(KeptBottomEdgeOf(e.boxar).has_value());
    for (const qint64 dy : { -300, 300 }) {
        FlyttaMig(e, e.Xpos, e.Ypos + dy, true);
        EXPECT_EQ(EventOutside(e, v, below, 0, y, 1.0f, nullptr), dy < 0) << dy;
        const std::optional<MeasuredBottomEdge> kept = KeptBottomEdgeOf(e.boxar);
        ASSERT_TRUE(kept.has_value()) << dy;
        EXPECT_EQ(BottomEdge(*kept).at(y, 1.0f), BottomEdge(e, v, 1.0f).at(y, 1.0f));
    }
    JusteraAllasPositioner(*dok);
    EXPECT_FALSE(KeptBottomEdgeOf(e.boxar).has_value());
}

// A text that grows below a box which keeps its place: the placement gathers
// the same boxes again, and the next paint measures the new text's reach, not
// the edge kept for the boxes before.
TEST(EventOutside, ABottomEdgeKeptBeforeAPlacementIsNotUsedAfterIt)
{
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 60, 40, 140, 40);
    e->dennaKolumnRitas = AllOn(3);
    e->beskrivning = LongText(QStringLiteral("Event"), 2);
    AnpassaPositionSetYtterstaPunkten(*dok);
    const Boxar before = e->boxar;
    const ViewSettings v = ViewSettings::Of(dok->DokumentParametrar, 1.0f);
    const QRectF below(0, 0, 300, 100);
    const qint64 y = e->Ypos + 300; // below the short text, above the long one's end
    EXPECT_TRUE(EventOutside(*e, v, below, 0, y, 1.0f, nullptr));
    ASSERT_TRUE(KeptBottomEdgeOf(e->boxar).has_value());

    e->beskrivning = LongText(QStringLiteral("Event"), 30);
    AnpassaPositionSetYtterstaPunkten(*dok);
    ASSERT_EQ(QList<qint64>({ e->boxar.left, e->boxar.top, e->boxar.right, e->boxar.bottom }),
        QList<qint64>({ before.left, before.top, before.right, before.bottom }));
    EXPECT_FALSE(EventOutside(*e, v, below, 0, y, 1.0f, nullptr));
}

// What a drawing records: each piece's box and colour, in drawing order.
QStringList Ink(const Recording& r)
{
    QStringList ink;
    for (const Recorded& item : r.items()) {
        const QRectF b = item.bounds();
        ink.append(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(b.x(), 0, 'f', 1)
                       .arg(b.y(), 0, 'f', 1)
                       .arg(b.width(), 0, 'f', 1)
                       .arg(b.height(), 0, 'f', 1)
                       .arg(item.colour.name(QColor::HexArgb)));
    }
    return ink;
}

// Measured once for many drawings, the reach draws what measuring each time
// draws and leaves the same label areas; an event that the list no longer
// holds where it was measured is measured anew.
TEST(Reaches, DrawWhatMeasuringEachDrawingDraws)
{
    const auto analysis = [] {
        auto dok = WithLongText(Part::Event, false);
        auto second = LaggTillHandelse(*dok, 300, 300, 140, 40);
        second->beskrivning = LongText(QStringLiteral("Second"), 10);
        auto b = Barriar::Create(QStringLiteral("A barrier label wider than the event"), second);
        Placera(*b, 360, 360, 12, 30);
        b->textensYtaW = 5000;
        second->Barriaren = b;
        SetTextensYta(*b); // as layout records it: the label's own width
        return dok;
    };
    auto each = analysis();
    auto once = analysis();
    const qint64 recorded = each->Handelserna[1]->Barriaren->textensYtaW;
    ASSERT_LT(recorded, 5000);
    const Reaches measured(*once, 1.0f);
    const auto drawBoth = [&] {
        for (const qint64 y : { 0, 400, 500, 700 }) {
            Recording a(600, 150);
            RitaDennaYta(*each, a.g, 0, y, 1.0f);
            Recording b(600, 150);
            RitaDennaYta(*once, b.g, 0, y, 1.0f, measured);
            EXPECT_EQ(Ink(b), Ink(a)) << "view at " << y;
            if (y == 500) {
                EXPECT_GT(a.items().size(), 2); // the texts reach 200 units below their boxes
            }
            const Barriar& ea = *each->Handelserna[1]->Barriaren;
            const Barriar& oa = *once->Handelserna[1]->Barriaren;
            EXPECT_EQ(QList<qint64>({ oa.textensYtaX, oa.textensYtaY, oa.textensYtaW, oa.textensYtaH }),
                QList<qint64>({ ea.textensYtaX, ea.textensYtaY, ea.textensYtaW, ea.textensYtaH }));
            EXPECT_EQ(ea.textensYtaW, recorded); // drawings leave the label area to layout
        }
    };
    drawBoth();

    // Another event in the first place: its text is measured, not the old one's.
    for (auto* dok : { each.get(), once.get() }) {
        auto other = Handelse::Create(QStringLiteral("Other"));
        Placera(*other, 100, 300, 140, 40);
        other->dennaKolumnRitas = AllOn(3);
        other->beskrivning = LongText(QStringLiteral("Other"), 30);
        dok->Handelserna[0] = other;
    }
    const ViewSettings v = ViewSettings::Of(once->DokumentParametrar, 1.0f);
    EXPECT_EQ(measured.find(0, *once->Handelserna[0], v, 1.0f), nullptr);
    EXPECT_EQ(measured.find(1, *once->Handelserna[1], v, 2.0f), nullptr);
    EXPECT_NE(measured.find(1, *once->Handelserna[1], v, 1.0f), nullptr);
    drawBoth();
}

} // namespace

// A view of a laid-out analysis of many rows walks only the events that can reach
// it, and draws exactly what the walk over the whole list draws (the pages of a
// print job, measured beforehand, walk it all): the arrow from a row's last event
// down to the next row's first, a text left running far below its box into the
// rows under it, the same views again over the kept measure, and views after an
// event was moved and laid out anew.
TEST(EventsReaching, AViewWalksWhatReachesItAndDrawsWhatTheWholeWalkDraws)
{
    auto dok = Placerad(GenerateAnalys(60)); // six rows of ten
    Handelse& spiller = *dok->Handelserna[13];
    spiller.autoHojd = false;
    spiller.h = 20;
    spiller.beskrivning = LongText(QStringLiteral("Spilling"), 120);
    AnpassaPositionSetYtterstaPunkten(*dok);
    const float s = 1.25f;
    const int bredd = int(double(dok->ytterstaPunkten.x) * s) + 50;
    const qint64 hojd = dok->ytterstaPunkten.y;
    const auto jamfor = [&](const char* when) {
        const Reaches hela(*dok, s);
        for (int k = 0; k <= 12; ++k) {
            const qint64 y = hojd * k / 12 - 100;
            SCOPED_TRACE(testing::Message() << when << ", view at " << y);
            Recording vy(bredd, 300);
            RitaDennaYta(*dok, vy.g, 0, y, s);
            Recording allt(bredd, 300);
            RitaDennaYta(*dok, allt.g, 0, y, s, hela);
            EXPECT_EQ(Ink(vy), Ink(allt));
        }
    };
    jamfor("first paints");
    jamfor("again over the kept measure");

    // A view of the fourth row walks the fourth row and no row above or below
    // it but the second, whose spilling text reaches down past the third.
    const ViewSettings v = ViewSettings::Of(dok->DokumentParametrar, s);
    const Handelse& fjarde = *dok->Handelserna[30];
    const QRectF area(0, 0, bredd, 100);
    const EventRange range = EventsReaching(*dok, v, area, fjarde.Ypos, s, 40.0);
    EXPECT_EQ(range.first, 13);
    EXPECT_GE(range.end, 31);
    EXPECT_LE(range.end, 40);
    spiller.h = 2000; // the text now within its box, which reaches far down
    spiller.autoHojd = false;
    FlyttaMig(*dok->Handelserna[45], dok->Handelserna[45]->Xpos, dok->Handelserna[45]->Ypos - 400, true);
    AnpassaPositionSetYtterstaPunkten(*dok);
    jamfor("after a change");
}
