// The picture's paint: the view, and during a drag the orange preview of the
// resize or move the release would apply.
#include "RecordingSurface.h"
#include "RitDokument.h"
#include "layout/BarriarEtikett.h"
#include "platform/Numbers.h"
#include "render/Bildmalning.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Each test sets the document's drag fields directly, paints the picture into a recording surface
// and reads back only the shapes in this colour, which separates the preview from the view under
// it. Expected frames are in view pixels: document units, less the view's offset, times the zoom,
// which is 1.25 unless a test sets bildSkala. Where there are several outlines, their order is
// checked too.
const QColor kOrange(0xFF, 0xA0, 0x20);

struct Fixture {
    std::unique_ptr<Dokument> dok = NyttDokument();
    std::shared_ptr<Handelse> e = LaggTillHandelse(*dok, 100, 40, 120, 30);
    HitTest hit;

    Fixture() { e->autoHojd = false; }
    // dx and dy are view pixels, not document units: the press is put at (300, 200) and the mouse
    // dx, dy away from it. With neither width nor height set, the drag is a move.
    void drag(const std::shared_ptr<QORSObjekt>& selected, int dx, int dy, bool width = false, bool height = false)
    {
        dok->valtElement = selected;
        dok->isDragging = true;
        dok->isChangingWidth = width;
        dok->isChangingHeight = height;
        dok->firstX = 300;
        dok->firstY = 200;
        dok->mPosX = 300 + dx;
        dok->mPosY = 200 + dy;
    }
    // Paints on a fresh surface at each call, so a test can change the document and ask again
    // without counting earlier outlines.
    QList<Recorded> preview(qint64 hv = 0, qint64 vv = 0)
    {
        Recording r(800, 600);
        RitaBilden(*dok, r.g, hv, vv, hit);
        return r.device.inColour(kOrange);
    }
};

double TextHeight(const QString& text, qint64 fontSize, double width)
{
    Grafik g = Grafik::MeasuringSurface();
    g.setTextSize(float(fontSize));
    return g.textHeight(HashadText(text), width);
}

TEST(RitaBilden, WithoutADragOnlyTheView)
{
    Fixture f;
    f.drag(f.e, 10, 0, true);
    f.dok->isDragging = false;
    EXPECT_TRUE(f.preview().isEmpty());
}

TEST(RitaBilden, WidthPreviewAtZoom125)
{
    struct Case {
        int dx;
        double width;
    };
    // 10 px -> 8 units: 128 units, 160 px; 7 px -> 5.6 rounds to 6; far left stops at 30 units.
    for (const Case c : { Case { 10, 160 }, Case { 7, 158 }, Case { -1000, 38 } }) {
        Fixture f;
        f.drag(f.e, c.dx, 5, true);
        const QList<Recorded> outline = f.preview();
        ASSERT_EQ(outline.size(), 1);
        EXPECT_TRUE(outline[0].isFrame(125, 50, c.width, 38)) << c.dx;
    }
}

TEST(RitaBilden, WidthPreviewWithAutomaticHeightMeasuresThePlainTextAtTheNewWidth)
{
    Fixture f;
    f.e->autoHojd = true;
    f.e->namn = QStringLiteral("A title long enough to need several lines at a narrow width");
    f.e->dennaKolumnRitas = QList<bool>(8, false);
    // With only this field on, the text to measure is the name and a line break.
    f.e->dennaKolumnRitas[1] = true;
    f.drag(f.e, -100, 0, true); // 120 - 80 = 40 units
    const QList<Recorded> outline = f.preview(40, 20);
    const QString text = f.e->namn + QStringLiteral("\n");
    // The 12 units are added before the cut to whole units, and the zoom comes last: a measured
    // 60.7 would give 72 units, then 90 px.
    const int height = Trunc(TextHeight(text, 10, 40) + 12.0);
    ASSERT_EQ(outline.size(), 1);
    EXPECT_TRUE(outline[0].isFrame(75, 25, 50, Round(height * 1.25)));
}

TEST(RitaBilden, HeightPreviewKeepsTheWidthAndStopsAt30)
{
    for (const auto& [dy, height] : { std::pair { 20, 58.0 }, std::pair { -400, 38.0 } }) {
        Fixture f;
        // Automatic height is on, yet the drag decides: 20 px is 16 units, and 46 x 1.25 = 57.5
        // rounds to 58. The 50 px sideways must not change the width.
        f.e->autoHojd = true;
        f.drag(f.e, 50, dy, false, true);
        const QList<Recorded> outline = f.preview();
        ASSERT_EQ(outline.size(), 1);
        EXPECT_TRUE(outline[0].isFrame(125, 50, 150, height)) << dy;
    }
}

TEST(RitaBilden, ResizePreviewsSitOnThePartTakenHoldOf)
{
    Fixture f;
    auto a = Avvikelse::Create(QStringLiteral("D"), f.e);
    Placera(*a, 200, 100, 80, 30);
    a->Xpos2 = 20;
    a->Ypos2 = 100;
    a->w2 = 60;
    a->h2 = 44;
    a->autoHojd = false;
    // The flag picks the deviation's second box, so 20, 100, 60, 44 become 25, 125, 75, 55. Once
    // cleared, the outline returns to the first box.
    a->andraRutanMarkerad = true;
    f.e->Avvikelsen = a;
    f.drag(a, 0, 0, true);
    EXPECT_TRUE(f.preview()[0].isFrame(25, 125, 75, 55));
    a->andraRutanMarkerad = false;
    EXPECT_TRUE(f.preview()[0].isFrame(250, 125, 100, 38));

    auto t = Fritext::Create(QStringLiteral("Note"), f.e);
    // A text box is placed relative to its event: 100 + 8 and 40 - 32 give (108, 8), which is
    // (135, 10) in pixels.
    Placera(*t, 8, -32, 80, 24);
    t->autoHojd = false;
    f.e->AddFritext(t);
    f.drag(t, 0, 0, false, true);
    EXPECT_TRUE(f.preview()[0].isFrame(135, 10, 100, 38)); // 24 units grow to the least height, 30
}

TEST(RitaBilden, BarrierWidthPreviewSitsOnItsLabelArea)
{
    Fixture f;
    auto b = Barriar::Create(QStringLiteral("Barrier"), f.e);
    Placera(*b, 150, 100, 12, 40);
    f.e->Barriaren = b;
    // Needed before the preview, which is placed from this label area and not from the 12 by 40
    // barrier itself.
    SetTextensYta(*b); // as layout records it
    f.drag(b, 0, 0, true);
    const QList<Recorded> outline = f.preview();
    ASSERT_EQ(outline.size(), 1);
    const int height = Trunc(TextHeight(QStringLiteral("Barrier\n"), 10, b->textensYtaW));
    EXPECT_TRUE(outline[0].isFrame(Round(b->textensYtaX * 1.25), Round(b->textensYtaY * 1.25),
        Round(b->textensYtaW * 1.25), Round(height * 1.25)));
    b->autoHojd = false; // keeps the label's present height
    f.dok->DokumentParametrar.setValue(QStringLiteral("visaBarriarer"), false);
    // The stored height is used without measuring the text: 40 x 1.25 = 50. The outline appears
    // even with visaBarriarer off.
    b->textensYtaH = 40;
    EXPECT_EQ(f.preview()[0].bounds().height(), 50);
}

TEST(RitaBilden, MoveWithShiftSnapsTheCentreOntoTheGridAndOutlinesTheTarget)
{
    // Xpos 200, w 120, grid 20, dragged 13 px: at zoom 1 X = 213, at zoom 1.25
    // X = 200 + Round(10.4) = 210; either way Round((60 + X) / 20) x 20 - 60 = 220.
    // Ypos 100, h 30, not dragged: Round(115 / 20) x 20 - 15 = 105.
    struct Case {
        double zoom;
        QRectF moved;
        QRectF target;
    };
    SetShiftKeySource([] { return true; });
    for (const Case& c : { Case { 1.0, { 220, 105, 120, 30 }, { 200, 100, 120, 30 } },
             Case { 1.25, { 275, 131, 150, 38 }, { 250, 125, 150, 38 } } }) {
        Fixture f;
        Placera(*f.e, 200, 100, 120, 30);
        f.dok->DokumentParametrar.setValue(QStringLiteral("bildSkala"), c.zoom);
        // The hit test gets document coordinates: at zoom 1.25 the mouse is at x 325, outside this
        // box until it is divided back to 260.
        f.hit = [&](qint64 x, qint64 y) -> std::shared_ptr<QORSObjekt> {
            return x >= 200 && x <= 320 && y >= 100 && y <= 130 ? f.e : nullptr;
        };
        f.drag(f.e, 13, 0);
        // The mouse ends over the event's own box, at document (260, 115): it is the target.
        f.dok->mPosX = Round(260 * c.zoom);
        // Replaces the press that drag() set, keeping it 13 px from the mouse so the distance
        // moved is unchanged.
        f.dok->firstX = f.dok->mPosX - 13;
        f.dok->mPosY = f.dok->firstY = Round(115 * c.zoom);
        const QList<Recorded> outlines = f.preview();
        ASSERT_EQ(outlines.size(), 2) << c.zoom;
        EXPECT_TRUE(outlines[0].isFrame(c.moved.x(), c.moved.y(), c.moved.width(), c.moved.height())) << c.zoom;
        EXPECT_TRUE(outlines[1].isFrame(c.target.x(), c.target.y(), c.target.width(), c.target.height())) << c.zoom;
    }
    SetShiftKeySource(nullptr);
}

TEST(RitaBilden, MoveWithoutShiftFollowsTheMouse)
{
    SetShiftKeySource([] { return false; });
    Fixture f;
    f.drag(f.e, 10, -5); // 8 and -4 units at zoom 1.25
    const QList<Recorded> outlines = f.preview();
    // Reset before the assertion below, which leaves the test at once when it fails.
    SetShiftKeySource(nullptr);
    ASSERT_EQ(outlines.size(), 1);
    EXPECT_TRUE(outlines[0].isFrame(135, 45, 150, 38));
}

TEST(RitaBilden, MovingATextBoxOutlinesItsEventAndATargetOnlyOverAnEventsOwnBox)
{
    SetShiftKeySource([] { return false; });
    Fixture f;
    auto other = LaggTillHandelse(*f.dok, 400, 40, 120, 30);
    auto cause = LaggTillOrsak(*other, 400, 0, 100, 30);
    auto t = Fritext::Create(QStringLiteral("Note"), f.e);
    Placera(*t, 0, -40, 80, 24);
    f.e->AddFritext(t);
    std::shared_ptr<QORSObjekt> under = other;
    f.hit = [&](qint64, qint64) { return under; };
    f.drag(t, 0, 0);
    QList<Recorded> outlines = f.preview();
    ASSERT_EQ(outlines.size(), 3);
    EXPECT_TRUE(outlines[0].isFrame(125, 50, 150, 38)); // its event
    EXPECT_TRUE(outlines[1].isFrame(125, 0, 100, 30)); // the moved box
    EXPECT_TRUE(outlines[2].isFrame(500, 50, 150, 38)); // the event under the mouse
    // The hit test reads this variable by reference, so its answer changes. A cause is no target,
    // even though it belongs to an event, and the third outline goes.
    under = cause;
    EXPECT_EQ(f.preview().size(), 2);
    SetShiftKeySource(nullptr);
}

TEST(RitaBilden, NoPreviewForPartsThatDoNotMoveOrForAResizeWhoseSelectionHasGone)
{
    Fixture f;
    auto cause = LaggTillOrsak(*f.e, 100, 0, 100, 30);
    f.drag(cause, 30, 30);
    EXPECT_TRUE(f.preview().isEmpty());
    // The drag flags can outlive the selection; a resize and a move must then both draw nothing.
    f.drag(nullptr, 30, 30, true);
    EXPECT_TRUE(f.preview().isEmpty());
    f.drag(nullptr, 30, 30);
    EXPECT_TRUE(f.preview().isEmpty());
}

TEST(RitaBilden, AFailureDuringThePaintEndsItQuietly)
{
    Fixture f;
    f.hit = [](qint64, qint64) -> std::shared_ptr<QORSObjekt> { throw std::runtime_error("hit test failed"); };
    // A move is used because it asks the hit test for a target. What was painted before the
    // exception stays on the surface.
    f.drag(f.e, 10, 0);
    Recording r(800, 600);
    EXPECT_NO_THROW(RitaBilden(*f.dok, r.g, 0, 0, f.hit));
    EXPECT_FALSE(r.items().isEmpty());
}

} // namespace
