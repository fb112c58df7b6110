// Press, drag and release on the picture of a real window at zoom 1.25.
#include "interaction/Gest.h"

#include "AnalysisSetup.h"
#include "BildFixtur.h"
#include "table/chpListbox.h"

#include <QDialog>
#include <functional>

namespace
{

// A click is a press and a release on one pixel. It may change the selection, but it must leave
// neither an undo snapshot nor the changed mark, or looking around in a drawing would fill the
// undo list.
TEST_F(BildTest, PressSelectsAndReleaseOnThePressPixelChangesNothing)
{
    const QPoint p = Pix(h1->Xpos + 20, h1->Ypos + 20);
    QTest::mouseClick(bild(), Qt::LeftButton, {}, p);
    EXPECT_EQ(Analysis(*fonster).valtElement, h1);
    EXPECT_TRUE(h1->markeratElement);
    EXPECT_TRUE(bild()->hasFocus());
    EXPECT_EQ(NyaSnapshots(), 0);
    EXPECT_FALSE(Analysis(*fonster).andrad);

    // The point is far below the event, on empty space. Clearing has to reach both places that
    // hold the selection: valtElement in the analysis and the event's own markeratElement.
    QTest::mouseClick(bild(), Qt::LeftButton, {}, Pix(h1->Xpos + 5, h1->Ypos + 300));
    EXPECT_EQ(Analysis(*fonster).valtElement, nullptr);
    EXPECT_FALSE(h1->markeratElement);
}

TEST_F(BildTest, WidthAndHeightResizeByTheDragInDocumentUnitsWithTheMinimum)
{
    const qint64 w = h1->w;
    const qint64 h = h1->h;
    // The press 2 units inside the right edge falls in the width band. At zoom 1.25 the 50 pixels
    // are 50 / 1.25 = 40 units, and the 7 pixels downwards must not touch the height.
    Dra(Pix(h1->Xpos + h1->w - 2, h1->Ypos + 10), 50, 7);
    EXPECT_EQ(h1->w, w + 40);
    EXPECT_EQ(h1->h, h);
    EXPECT_FALSE(h1->fastVidd);
    EXPECT_EQ(NyaSnapshots(), 1);
    EXPECT_TRUE(Analysis(*fonster).andrad);
    EXPECT_FALSE(Analysis(*fonster).isDragging);

    // The same rule turned round: in the bottom band 25 pixels give 25 / 1.25 = 20 units of
    // height, and the 3 pixels sideways are ignored.
    Dra(Pix(h1->Xpos + 10, h1->Ypos + h1->h - 2), 3, 25);
    EXPECT_EQ(h1->h, h + 20);
    EXPECT_FALSE(h1->autoHojd);

    // The corner lies in both bands and resizes the width; far left clamps at 30.
    Dra(Pix(h1->Xpos + h1->w - 1, h1->Ypos + h1->h - 1), -1000, -1000);
    // The drag of -1000 pixels asks for 800 units less, so the minimum of 30 decides. The height
    // still has the value from the second drag, which shows that the corner press did not resize
    // both ways.
    EXPECT_EQ(h1->w, 30);
    EXPECT_EQ(h1->h, h + 20);
    EXPECT_EQ(NyaSnapshots(), 3);
}

TEST_F(BildTest, TextBoxMovesByTheDragAndSnapsWhileShiftIsHeldAtTheRelease)
{
    // Offsets are compared: the margins may move the whole drawing after a move.
    const qint64 ox = text->Xpos;
    const qint64 oy = text->Ypos;
    // A text box's Xpos and Ypos are offsets from its event, so the press point adds both. The
    // drag of 30 and 25 pixels is 24 and 20 units.
    Dra(Pix(h1->Xpos + ox + 20, h1->Ypos + oy + 10), 30, 25);
    EXPECT_EQ(text->Xpos, ox + 24);
    EXPECT_EQ(text->Ypos, oy + 20);
    EXPECT_EQ(text->parent.lock(), h1);

    // The shift key is simulated, so the test does not depend on the real keyboard. TearDown sets
    // an empty source again, so the held key does not reach the next test.
    SetShiftKeySource([] { return true; });
    // Where the box would land without the grid: 9 pixels are 7.2 units, taken as 7, and -12
    // pixels are -9.6 units, taken as -10. The press point below takes these shifts off again.
    const qint64 nx = h1->Xpos + text->Xpos + 7;
    const qint64 ny = h1->Ypos + text->Ypos - 10;
    // The event's position is saved before the drag because the margins may move the whole drawing
    // afterwards, while the snap was worked out against the old position.
    const qint64 ex = h1->Xpos;
    const qint64 ey = h1->Ypos;
    Dra(Pix(nx - 7 + 20, ny + 10 + 10), 9, -12);
    // The centre onto the grid of 20: width 80, height 30 (a half rounds away from zero).
    EXPECT_EQ(text->Xpos, qint64(std::round((nx + 40.0) / 20.0)) * 20 - 40 - ex);
    // The centre is snapped, not the edge. With a free top at 52, the centre is 67, 67 / 20 = 3.35
    // rounds to 3, the centre goes to 60 and the top to 45. Taking off ey makes it an offset
    // again.
    EXPECT_EQ(text->Ypos, qint64(std::round((ny + 15.0) / 20.0)) * 20 - 15 - ey);
    EXPECT_EQ(NyaSnapshots(), 2);
}

TEST_F(BildTest, EventDroppedOnAnotherTakesItsPlaceByIdentity)
{
    const auto h2 = H(1);
    const auto h3 = H(2);
    // The distance is the difference of two converted points, so the scroll position and the
    // rounding up in Pix are the same as for a real press on h3.
    Dra(Pix(h1->Xpos + 20, h1->Ypos + 20), Pix(h3->Xpos + 20, 0).x() - Pix(h1->Xpos + 20, 0).x(), 0);
    // The list is compared by pointer: the very same events must be there in a new order, not
    // copies. Dropped on the last event, h1 goes after it, and the numbering follows the new
    // order.
    EXPECT_EQ(Analysis(*fonster).Handelserna, (QList<std::shared_ptr<Handelse>> { h2, h3, h1 }));
    EXPECT_EQ(h1->IDNRStr, QStringLiteral("H3"));
    EXPECT_EQ(Analysis(*fonster).valtElement, h1);
    EXPECT_EQ(NyaSnapshots(), 1);

    // Back onto the first event: before it.
    Dra(Pix(h1->Xpos + 20, h1->Ypos + 20), Pix(h2->Xpos + 20, 0).x() - Pix(h1->Xpos + 20, 0).x(), 0);
    EXPECT_EQ(Analysis(*fonster).Handelserna, (QList<std::shared_ptr<Handelse>> { h1, h2, h3 }));
}

TEST_F(BildTest, DragsThatMoveNothingStillRecordASnapshot)
{
    const auto h2 = H(1);
    // On empty space, an event dropped on its own text box, an event's drag to nowhere.
    Dra(Pix(h1->Xpos + 5, h1->Ypos + 300), 40, 0);
    // 300 pixels are 240 units straight down, where no event takes the drop, so h2 must keep its
    // index.
    Dra(Pix(h2->Xpos + 20, h2->Ypos + 20), 0, 300);
    EXPECT_EQ(Analysis(*fonster).Handelserna[1], h2);
    const qint64 tx = text->Xpos;
    // A text box dropped on its own event stays.
    Dra(Pix(h1->Xpos + text->Xpos + 10, h1->Ypos + text->Ypos + 10), 0, Pix(0, 60).y());
    EXPECT_EQ(text->Xpos, tx);
    // One snapshot for each of the three drags, although none moved anything. What counts is that
    // the release was on another pixel than the press; a plain click records none.
    EXPECT_EQ(NyaSnapshots(), 3);
    EXPECT_TRUE(Analysis(*fonster).andrad);
}

TEST_F(BildTest, ASelectionChangedDuringTheDragIsNotResized)
{
    const auto h2 = H(1);
    const qint64 w1 = h1->w;
    const qint64 w2 = h2->w;
    // The press lies in h1's width band, so the 40 pixels would make h1 32 units wider if the
    // selection stayed the same until the release.
    const QPoint p = Pix(h1->Xpos + h1->w - 2, h1->Ypos + 10);
    QTest::mousePress(bild(), Qt::LeftButton, {}, p);
    QTest::mouseMove(bild(), p + QPoint(40, 0));
    Analysis(*fonster).valtElement = h2; // as Tab would, while the button is held
    QTest::mouseRelease(bild(), Qt::LeftButton, {}, p + QPoint(40, 0));
    // Neither the box that was pressed nor the one selected at the release may take the new width.
    // The drag still records its snapshot.
    EXPECT_EQ(h1->w, w1);
    EXPECT_EQ(h2->w, w2);
    EXPECT_EQ(NyaSnapshots(), 1);
}

// A gesture whose release never reaches the picture ends with nothing moved, no
// snapshot and no preview: the next paint is the one without the drag, and a
// late release changes nothing.
TEST_F(BildTest, AGestureCutShortLeavesNothingBehind)
{
    const QPoint p = Pix(h1->Xpos + text->Xpos + 20, h1->Ypos + text->Ypos + 10);
    // The box is selected before the reference picture is taken. Otherwise the presses in the loop
    // would select it and the pictures would differ by the selection marks alone.
    QTest::mouseClick(bild(), Qt::LeftButton, {}, p);
    ASSERT_EQ(Analysis(*fonster).valtElement, text);
    const QImage utanDrag = bild()->grab().toImage();
    const qint64 x = text->Xpos;
    const qint64 y = text->Ypos;
    struct Fall {
        const char* namn;
        std::function<void()> avbryt;
    };
    const Fall fall[] = {
        { "a modal dialog takes the release",
            [] {
                // The dialog lives as long as this lambda, so it is gone before the loop checks
                // the picture. A failed ASSERT in here leaves the lambda, not the test: the loop
                // goes on with the failure recorded.
                QDialog fraga;
                fraga.setWindowModality(Qt::ApplicationModal);
                fraga.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&fraga));
                QTest::mouseRelease(&fraga, Qt::LeftButton, {}, QPoint(5, 5));
            } },
        { "another window is activated",
            [] {
                QWidget annat;
                annat.show();
                annat.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&annat));
                QTest::mouseRelease(&annat, Qt::LeftButton, {}, QPoint(5, 5));
            } },
        { "the next hover finds no button held",
            [this, p] {
                // The event is built by hand to state that no button is held while the gesture is
                // still open. That is how the picture can learn that it missed a release.
                QMouseEvent hover(
                    QEvent::MouseMove, p, bild()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(bild(), &hover);
            } },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        // An earlier case may have left another window active, so each case first gets the window
        // back; otherwise the gesture could be cut short before its own cause is tried.
        fonster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fonster.get()));
        QTest::mousePress(bild(), Qt::LeftButton, {}, p);
        QTest::mouseMove(bild(), p + QPoint(30, 20));
        // Without this check a gesture that never started would pass all the checks below.
        ASSERT_TRUE(Analysis(*fonster).isDragging);
        f.avbryt();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Analysis(*fonster).isDragging);
        EXPECT_FALSE(GestFor(*fonster).tagen);
        EXPECT_EQ(bild()->grab().toImage(), utanDrag);
        // The late release is 30 and 20 pixels from the press. Were the gesture still open, it
        // would move the box by 24 and 16 units and record a snapshot.
        QTest::mouseRelease(bild(), Qt::LeftButton, {}, p + QPoint(30, 20));
        EXPECT_EQ(text->Xpos, x);
        EXPECT_EQ(text->Ypos, y);
        EXPECT_EQ(NyaSnapshots(), 0);
        EXPECT_EQ(Analysis(*fonster).valtElement, text);
    }
    // The next press starts afresh.
    Dra(p, 30, 25);
    EXPECT_EQ(text->Xpos, x + 24);
    EXPECT_EQ(NyaSnapshots(), 1);
}

TEST_F(BildTest, ContextClickSelectsButStartsNoGesture)
{
    Dra(Pix(h1->Xpos + 5, h1->Ypos + 300), 3, 0); // leaves firstX, firstY
    const qint64 firstX = Analysis(*fonster).firstX;
    const qint64 w = H(1)->w;
    // The point is in the width band, where a left press would begin a resize. With the right
    // button the selection changes, but isChangingWidth and firstX stay as the earlier drag left
    // them.
    const QPoint band = Pix(H(1)->Xpos + H(1)->w - 1, H(1)->Ypos + 10);
    QTest::mousePress(bild(), Qt::RightButton, {}, band);
    EXPECT_EQ(Analysis(*fonster).valtElement, H(1));
    EXPECT_FALSE(Analysis(*fonster).isChangingWidth);
    EXPECT_EQ(Analysis(*fonster).firstX, firstX);
    QTest::mouseRelease(bild(), Qt::RightButton, {}, band + QPoint(60, 0));
    EXPECT_EQ(H(1)->w, w);
    // The one snapshot comes from the left drag on empty space at the start. The right button's 60
    // pixels, 48 units, add none.
    EXPECT_EQ(NyaSnapshots(), 1);
}

TEST_F(BildTest, DragRepaintsOnlyWhenTheMouseMoved)
{
    const QPoint p = Pix(h1->Xpos + 20, h1->Ypos + 20);
    QTest::mousePress(bild(), Qt::LeftButton, {}, p);
    QTest::mouseMove(bild(), p + QPoint(10, 3));
    EXPECT_TRUE(Analysis(*fonster).isDragging);
    // These positions are pixels of the picture, not document units: no division by the zoom and
    // no scroll position added.
    EXPECT_EQ(Analysis(*fonster).mPosX, p.x() + 10);
    EXPECT_EQ(Analysis(*fonster).lastY, p.y() + 3);
    QTest::mouseRelease(bild(), Qt::LeftButton, {}, p + QPoint(10, 3));
    EXPECT_FALSE(Analysis(*fonster).isDragging);
}

TEST_F(BildTest, HoverShowsWhatLiesUnderTheMouseAndChangesNoSelection)
{
    h1->Avvikelsen = Avvikelse::Create(QStringLiteral("a"), h1);
    struct Fall {
        QPoint p;
        Qt::CursorShape cursor;
    };
    // The bands lie inside the box: 1 unit in from the right or bottom edge already gives a sizing
    // cursor, while the inside gives the hand and empty space the arrow.
    const Fall fall[] = {
        { Pix(h1->Xpos + 20, h1->Ypos + 20), Qt::OpenHandCursor },
        { Pix(h1->Xpos + h1->w - 1, h1->Ypos + 20), Qt::SizeHorCursor },
        { Pix(h1->Xpos + 20, h1->Ypos + h1->h - 1), Qt::SizeVerCursor },
        { Pix(h1->Xpos + 20, h1->Ypos + 400), Qt::ArrowCursor },
    };
    for (const Fall& f : fall) {
        QMouseEvent move(QEvent::MouseMove, f.p, bild()->mapToGlobal(f.p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bild(), &move);
        EXPECT_EQ(bild()->cursor().shape(), f.cursor);
    }
    EXPECT_EQ(Analysis(*fonster).valtElement, nullptr);
}

TEST_F(BildTest, DeviationPressDecidesWhichBoxIsSelected)
{
    auto a = AddDeviation(h1);
    a->dennaKolumnRitas = QList<bool>(7, true);
    // The deviation has two boxes, placed 200 units apart so that a press 10 units into one cannot
    // hit the other. andraRutanMarkerad tells which of them is selected.
    a->Xpos = 600;
    a->Ypos = 400;
    a->Xpos2 = 800;
    a->Ypos2 = 400;
    // As after every change: the margin pass gathers the boxes the hit search trusts.
    fonster->document().change(AnalysisDocument::Measure, {});
    QTest::mouseClick(bild(), Qt::LeftButton, {}, Pix(810, 410));
    EXPECT_EQ(Analysis(*fonster).valtElement, a);
    EXPECT_TRUE(a->andraRutanMarkerad);
    // The hover over empty space leaves the selected box alone.
    QMouseEvent move(QEvent::MouseMove, Pix(700, 700), bild()->mapToGlobal(Pix(700, 700)), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(bild(), &move);
    EXPECT_TRUE(a->andraRutanMarkerad);
    QTest::mouseClick(bild(), Qt::LeftButton, {}, Pix(610, 410));
    EXPECT_FALSE(a->andraRutanMarkerad);
}

TEST_F(BildTest, DoubleClickOnEmptySpaceClearsAndBeepsAfterItsRelease)
{
    QTest::mouseClick(bild(), Qt::LeftButton, {}, Pix(h1->Xpos + 20, h1->Ypos + 20));
    const QPoint leer = Pix(h1->Xpos + 20, h1->Ypos + 400);
    QTest::mouseClick(bild(), Qt::LeftButton, {}, leer);
    QTest::mouseDClick(bild(), Qt::LeftButton, {}, leer);
    // The double-click itself must stay silent; the beep belongs to the release that follows it.
    EXPECT_EQ(script.beeps(), 0);
    QTest::mouseRelease(bild(), Qt::LeftButton, {}, leer);
    EXPECT_EQ(Analysis(*fonster).valtElement, nullptr);
    EXPECT_EQ(script.beeps(), 1);
}

TEST_F(BildTest, WheelScrollsLinesOfTwentyPixelsANotchAndTouchpadPixelsAtAnyZoom)
{
    // The far box stretches the drawing so that the scroll bars have room. With a short range the
    // values below would be cut off at its end.
    AddTextBox(h1, 6000, 6000);
    fonster->document().change(AnalysisDocument::Measure, {});
    const auto hjul = [this](QPoint pixlar, QPoint vinkel) {
        QWheelEvent e(QPointF(10, 10), bild()->mapToGlobal(QPointF(10, 10)), pixlar, vinkel, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bild(), &e);
    };
    // The number of lines a notch is a setting of the platform, so the expected values are built
    // from it. With 3 lines a notch is 3 * 16 = 48 units.
    const int rader = QApplication::wheelScrollLines();
    ASSERT_GT(rader, 0);
    // One notch: the lines of 20 screen pixels, 16 document units each at zoom 1.25.
    hjul({}, { 0, -120 });
    EXPECT_EQ(vScroll(*fonster)->value(), rader * 16);
    EXPECT_EQ(hScroll(*fonster)->value(), 0);
    hjul({}, { -120, 0 });
    EXPECT_EQ(hScroll(*fonster)->value(), rader * 16);
    hjul({}, { 0, 120 });
    EXPECT_EQ(vScroll(*fonster)->value(), 0);
    // A touchpad's 25 pixels are 20 units; its pixels win over its angle.
    hjul({ 0, -25 }, { 0, -3 });
    EXPECT_EQ(vScroll(*fonster)->value(), 20);
    // A part of a unit waits for the next event.
    hjul({ 0, -1 }, {});
    // One pixel is 0.8 units, less than a whole one, so the bar stays. The second pixel makes 1.6,
    // and the bar moves by 1.
    EXPECT_EQ(vScroll(*fonster)->value(), 20);
    hjul({ 0, -1 }, {});
    EXPECT_EQ(vScroll(*fonster)->value(), 21);

    // At zoom 2 a notch is the same distance on screen: 10 units a line.
    Analysis(*fonster).DokumentParametrar.setValue(QStringLiteral("bildSkala"), 2.0);
    fonster->document().change(AnalysisDocument::Measure, {});
    hjul({}, { 0, -120 });
    // 20 screen pixels at zoom 2 are 10 units, so with 3 lines the bar goes from 21 to 51.
    EXPECT_EQ(vScroll(*fonster)->value(), 21 + rader * 10);
    hjul({}, { 0, 120 * 1000 });
    EXPECT_EQ(vScroll(*fonster)->value(), 0) << "the range's limit holds";
}

} // namespace

namespace
{

TEST_F(BildTest, ResizeTakesTheBoxThePressFound)
{
    auto a = AddDeviation(h1);
    a->dennaKolumnRitas = QList<bool>(7, true);
    a->fastVidd = false;
    a->autoHojd = false;
    auto b = AddBarrier(h1);
    fonster->document().change(AnalysisDocument::Place, {});
    fonster->document().change(AnalysisDocument::Measure, {});
    // The widths are read after the layout passes, which may set them, so that the comparison sees
    // the drag alone.
    const qint64 w = a->w;
    const qint64 w2 = a->w2;
    // The second box's right band, 40 units wider.
    Dra(Pix(a->Xpos2 + a->w2 - 1, a->Ypos2 + 5), 50, 0);
    EXPECT_EQ(a->w2, w2 + 40);
    EXPECT_EQ(a->w, w);
    EXPECT_FALSE(a->fastVidd);

    // A barrier's width band resizes its label only (narrower than its text, so
    // the label keeps the width).
    b->namn = QStringLiteral("A barrier whose title is far wider than its event");
    b->SetFlag(1, true);
    fonster->document().change(AnalysisDocument::Place, {}); // layout records the label area
    fonster->document().change(AnalysisDocument::Measure, {});
    const qint64 label = b->textensYtaW;
    const qint64 barW = b->w;
    Dra(Pix(b->textensYtaX + b->textensYtaW - 2, b->textensYtaY + 2), -25, 0);
    // -25 pixels are -20 units, taken from the label. The barrier's own w is a separate width and
    // must stay.
    EXPECT_EQ(b->textensYtaW, label - 20);
    EXPECT_EQ(b->w, barW);
    EXPECT_FALSE(b->fastVidd);
}

} // namespace

namespace
{

TEST_F(BildTest, TextBoxDroppedOnAnotherEventMovesThereWithoutAQuestion)
{
    const auto h2 = H(1);
    const qint64 ax = h1->Xpos + text->Xpos;
    const qint64 ay = h1->Ypos + text->Ypos;
    const QByteArray fore = Analysis(*fonster).undoStates.at(Analysis(*fonster).undoPoint);
    // Warnings have to be on, or the missing question further down would prove nothing.
    ASSERT_TRUE(Analysis(*fonster).DokumentParametrar.value(QStringLiteral("visaVarningar")).toBoolean());
    const QPoint fran = Pix(ax + 10, ay + 10);
    Dra(fran, Pix(h2->Xpos + 30, h2->Ypos + 20).x() - fran.x(), Pix(h2->Xpos + 30, h2->Ypos + 20).y() - fran.y());

    EXPECT_TRUE(h1->Fritexter.isEmpty());
    ASSERT_EQ(h2->Fritexter.size(), 1);
    const auto kopia = h2->Fritexter[0];
    EXPECT_EQ(kopia->parent.lock(), h2);
    // The box changes owner but keeps its place in the drawing; its offset is worked out anew. If
    // h2 lies 150 units to the right of h1, an offset of 10 becomes -140.
    EXPECT_EQ(h2->Xpos + kopia->Xpos, ax);
    EXPECT_EQ(h2->Ypos + kopia->Ypos, ay);
    EXPECT_EQ(kopia->IDNRStr, QStringLiteral("H2-T1"));
    EXPECT_TRUE(script.shown.isEmpty()) << "no question, no message";
    EXPECT_TRUE(Analysis(*fonster).DokumentParametrar.value(QStringLiteral("visaVarningar")).toBoolean());
    EXPECT_EQ(Analysis(*fonster).valtElement, nullptr);
    EXPECT_FALSE(kopia->markeratElement);
    EXPECT_EQ(NyaSnapshots(), 1) << "one move, one undo step";

    // The first Undo brings the box back to its event.
    fonster->UndoPrevState();
    EXPECT_EQ(Analysis(*fonster).undoStates.at(Analysis(*fonster).undoPoint), fore);
    // The events are fetched from the list again instead of through h1 and h2, so the check holds
    // even if Undo rebuilt them from the saved bytes.
    EXPECT_EQ(Analysis(*fonster).Handelserna[0]->Fritexter.size(), 1);
    EXPECT_TRUE(Analysis(*fonster).Handelserna[1]->Fritexter.isEmpty());
}

TEST_F(BildTest, PressSelectsTheTableRowAndDoubleClickEditsAfterItsRelease)
{
    QTest::mouseClick(bild(), Qt::LeftButton, {}, Pix(H(1)->Xpos + 20, H(1)->Ypos + 20));
    EXPECT_EQ(Analysis(*fonster).valtElement, H(1));
    // Rows count from 0 and text boxes have rows of their own: h1 is row 0, its text box row 1 and
    // the second event row 2.
    EXPECT_EQ(huvudtabellen(*fonster)->ListIndex(), 2) << "after the first event and its text box";
    const QPoint p = Pix(h1->Xpos + text->Xpos + 20, h1->Ypos + text->Ypos + 10);
    QTest::mouseClick(bild(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(bild(), Qt::LeftButton, {}, p);
    // No dialog may open while the button is still down; it comes with the release, and exactly
    // once.
    EXPECT_TRUE(script.shown.isEmpty());
    QTest::mouseRelease(bild(), Qt::LeftButton, {}, p);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Dialog);
}

} // namespace
