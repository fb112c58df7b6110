// The selection frame: each kind draws it where MarkeringsramFor says, the area
// that the picture brings into view, and a text box's frame leaves its letters alone.
#include "render/Markeringsram.h"

#include "RecordingSurface.h"
#include "RitDokument.h"
#include "render/RitaMig.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{

// The first test marks one part of an event at a time, draws the whole event into a recording
// surface and compares the shape in the highlight colour with the answer of MarkeringsramFor for
// the same offset and scale. The second paints real pixels before and after a text box is marked,
// and requires each pixel that held ink to keep its colour. Both find the frame by kHighlight.
QList<bool> AllaFalt(int antal)
{
    return QList<bool>(antal, true);
}

TEST(Markeringsram, EveryKindDrawsItsFrameWhereMarkeringsramForSaysIt)
{
    HighlightFixed highlight;
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 150, 60, 160, 40);
    e->namn = QStringLiteral("Pump stopped");
    auto orsak = LaggTillOrsak(*e, 160, 10, 120, 30);
    e->Avvikelsen = Avvikelse::Create(QStringLiteral("Deviation"), e);
    Placera(*e->Avvikelsen, 320, 120, 90, 30);
    e->Barriaren = Barriar::Create(QStringLiteral("A barrier label long enough to wrap"), e);
    Placera(*e->Barriaren, 220, 170, 12, 40);
    e->Barriaren->dennaKolumnRitas = AllaFalt(5);
    auto text = Fritext::Create(QStringLiteral("Note"), e);
    Placera(*text, 0, -50, 60, 20);
    e->AddFritext(text);

    struct Fall {
        const char* namn;
        std::shared_ptr<QORSObjekt> element;
        bool fastVidd;
    };
    const Fall fall[] = { { "event", e, false }, { "cause", orsak, false }, { "deviation", e->Avvikelsen, false },
        { "barrier as wide as its event", e->Barriaren, true },
        { "barrier with its own label width", e->Barriaren, false }, { "text box", text, false } };
    for (const Fall& f : fall)
        for (const float s : { 1.0f, 1.25f, 2.0f })
            for (const QPoint o : { QPoint(0, 0), QPoint(37, -13) }) {
                SCOPED_TRACE(testing::Message() << f.namn << " scale " << s << " offset " << o.x() << "," << o.y());
                e->Barriaren->fastVidd = f.fastVidd;
                // Set again for each combination because drawing records the label area, and a
                // case must not start from the width the last one left.
                e->Barriaren->textensYtaW = 70;
                f.element->markeratElement = true;
                Recording r(1000, 700);
                RitaMig(*e, r.g, o.x(), o.y(), s, true, true, true, true);
                // Cleared at once so the next drawing holds a single frame; a part left marked
                // would add a second one to the count.
                f.element->markeratElement = false;
                const QList<Recorded> ramar = r.device.inColour(QColor::fromRgba(kHighlight));
                ASSERT_EQ(ramar.size(), 1);
                // Read after the drawing, which records a barrier's label area.
                const std::optional<Markeringsram> ram = MarkeringsramFor(*f.element, o.x(), o.y(), s);
                ASSERT_TRUE(ram);
                EXPECT_EQ(ramar[0].bounds(), ram->yta);
                // Probes the left stroke at mid height, half a pixel to each side of its inner
                // edge. With left 100 and penna 2, 101.5 must lie in the stroke and 102.5 outside
                // it, which checks the pen's width and that the frame is hollow.
                const QPointF inuti(ram->yta.left() + ram->penna - 0.5, ram->yta.center().y());
                EXPECT_TRUE(ramar[0].path.contains(inuti));
                EXPECT_FALSE(ramar[0].path.contains(inuti + QPointF(1, 0)));
            }
}

QImage Malad(const Dokument& dok, float s)
{
    QImage bild(400, 300, QImage::Format_ARGB32_Premultiplied);
    // On opaque white, the caller can take any other colour as ink, softened letter edges
    // included.
    bild.fill(Qt::white);
    QPainter painter(&bild);
    Grafik g(&painter, bild.width(), bild.height());
    RitaMig(*dok.Handelserna[0], g, 0, 0, s, true, true, true, true);
    return bild;
}

// "N" of "Note" merged into the frame at zoom 1.25: the frame now lies a pixel
// outside the box, whose size and text stay where they were.
TEST(Markeringsram, ASelectedTextBoxsFrameCoversNoneOfItsLetters)
{
    HighlightFixed highlight;
    for (const float s : { 1.0f, 1.25f, 1.5f, 2.0f }) {
        SCOPED_TRACE(s);
        auto dok = NyttDokument();
        auto e = LaggTillHandelse(*dok, 40, 150, 100, 40);
        e->dennaKolumnRitas = QList<bool>(8, false);
        auto text = Fritext::Create(QStringLiteral("Note"), e);
        e->AddFritext(text);
        text->dennaKolumnRitas = AllaFalt(5);
        // Relative to the event, so the box lies at (50, 90); at scale 2 it ends at (180, 220),
        // still inside the 400 by 300 image.
        Placera(*text, 10, -60, 40, 20);
        const QImage fore = Malad(*dok, s);
        text->markeratElement = true;
        const QImage efter = Malad(*dok, s);
        EXPECT_EQ(text->w, 40);
        EXPECT_EQ(text->h, 20);
        int bokstav = 0;
        int ram = 0;
        for (int y = 0; y < fore.height(); ++y)
            for (int x = 0; x < fore.width(); ++x) {
                if (fore.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++bokstav;
                    EXPECT_EQ(efter.pixel(x, y), fore.pixel(x, y)) << "ink covered at " << x << "," << y;
                }
                if (efter.pixel(x, y) == kHighlight)
                    ++ram;
            }
        // Without these two counts the test would also pass on a blank picture or with no frame
        // drawn.
        EXPECT_GT(bokstav, 0);
        EXPECT_GT(ram, 0);
    }
}

} // namespace
