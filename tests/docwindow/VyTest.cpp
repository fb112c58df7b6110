// The pane arrangements, the splitter handles and what a resize does to them.
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "SkalaBlack.h"
#include "docwindow/BildYta.h"
#include "docwindow/Placard.h"
#include "table/chpListbox.h"

#include <QBackingStore>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>
#include <utility>

namespace
{
QRect Ruta(const QWidget* w)
{
    return w->isVisibleTo(w->parentWidget()) ? w->geometry() : QRect();
}

// Presses the handle and drags it so that the mouse is at `mus` in content coordinates.
void Dra(Placard* handtag, QPoint mus)
{
    const QPoint start = handtag->rect().center();
    QMouseEvent press(
        QEvent::MouseButtonPress, start, handtag->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handtag, &press);
    const QPoint global = handtag->parentWidget()->mapToGlobal(mus);
    const QPoint lokal = handtag->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, lokal, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handtag, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handtag, &release);
}

// The colours that the window's backing store holds in the picture's last
// device column and row: at a display scale of 1.5 and an odd size, the pixels
// that the pane covers only half.
std::pair<QList<QRgb>, QList<QRgb>> KanterIFonstret(const HandelseFonster& fonster)
{
    QCoreApplication::processEvents();
    const auto* lager = dynamic_cast<const QImage*>(fonster.backingStore()->paintDevice());
    if (!lager)
        return {};
    const double dpr = lager->devicePixelRatio();
    const QRect bild(huvudbilden(fonster)->mapTo(&fonster, QPoint(0, 0)), huvudbilden(fonster)->size());
    const int vanster = int(std::ceil(bild.x() * dpr));
    const int topp = int(std::ceil(bild.y() * dpr));
    const int hoger = int(std::ceil((bild.x() + bild.width()) * dpr)) - 1;
    const int botten = int(std::ceil((bild.y() + bild.height()) * dpr)) - 1;
    std::pair<QList<QRgb>, QList<QRgb>> kanter;
    for (int y = topp; y <= botten; ++y)
        kanter.first.append(lager->pixel(hoger, y));
    for (int x = vanster; x <= hoger; ++x)
        kanter.second.append(lager->pixel(x, botten));
    return kanter;
}
} // namespace

TEST_F(FonsterTest, EachViewModeLaysThePanesOutAt800By600)
{
    const QRect dold;
    struct Fall {
        const char* vy;
        std::function<void()> valj;
        QRect tabell, ostVast, nordSyd, bild, h, v;
        QWidget* fokus;
    };
    const QList<Fall> fall = {
        { "picture", [] {}, dold, dold, dold, { 0, 0, 784, 584 }, { 0, 584, 784, 16 }, { 784, 0, 16, 584 },
            huvudbilden(*fonster) },
        { "table", [this] { fonster->MenyVal("ViewHelSkarm"); }, { 0, 0, 800, 600 }, dold, dold, dold, dold, dold,
            huvudtabellen(*fonster) },
        { "side by side", [this] { fonster->_ViewVSplit_Action(); }, { 0, 0, 390, 600 }, { 390, 0, 6, 584 }, dold,
            { 396, 0, 378, 584 }, { 396, 584, 378, 16 }, { 784, 0, 16, 584 }, huvudtabellen(*fonster) },
        { "above and under", [this] { fonster->_ViewHSplit_Action(); }, { 0, 0, 800, 290 }, dold, { 0, 290, 784, 6 },
            { 0, 296, 784, 278 }, { 0, 584, 784, 16 }, { 784, 296, 16, 278 }, huvudtabellen(*fonster) },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.vy);
        f.valj();
        EXPECT_EQ(Ruta(huvudtabellen(*fonster)), f.tabell);
        EXPECT_EQ(Ruta(eastwestAdjuster(*fonster)), f.ostVast);
        EXPECT_EQ(Ruta(northsouthAdjuster(*fonster)), f.nordSyd);
        EXPECT_EQ(Ruta(huvudbilden(*fonster)), f.bild);
        EXPECT_EQ(Ruta(hScroll(*fonster)), f.h);
        EXPECT_EQ(Ruta(vScroll(*fonster)), f.v);
        EXPECT_EQ(fonster->focusWidget(), f.fokus);
    }
    EXPECT_TRUE(Analysis(*fonster).visaTabell);
    EXPECT_FALSE(Analysis(*fonster).andrad);
}

TEST_F(FonsterTest, ShowTableTogglesTheSinglePaneAndTheItemCaption)
{
    QAction* post = fonster->MenyPost("ViewHelSkarm");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->text(), "Show Table");
    post->trigger();
    EXPECT_TRUE(huvudtabellen(*fonster)->isVisible());
    EXPECT_FALSE(huvudbilden(*fonster)->isVisible());
    EXPECT_EQ(post->text(), "Hide Table");
    post->trigger();
    EXPECT_FALSE(huvudtabellen(*fonster)->isVisible());
    EXPECT_TRUE(huvudbilden(*fonster)->isVisible());
    EXPECT_EQ(post->text(), "Show Table");

    // From a split view the item leads to the picture alone.
    fonster->_ViewVSplit_Action();
    post->trigger();
    EXPECT_FALSE(Analysis(*fonster).visaTabell);
    EXPECT_TRUE(huvudbilden(*fonster)->isVisible());
    EXPECT_FALSE(eastwestAdjuster(*fonster)->isVisible());
    EXPECT_EQ(post->text(), "Show Table");
}

TEST_F(FonsterTest, DraggedHandlesStay150FromTheEdges)
{
    fonster->_ViewVSplit_Action();
    const QList<std::pair<int, int>> ostVast = { { 20, 150 }, { 500, 500 }, { 790, 650 } };
    for (const auto& [mus, vanster] : ostVast) {
        Dra(eastwestAdjuster(*fonster), { mus, 300 });
        EXPECT_EQ(eastwestAdjuster(*fonster)->x(), vanster) << mus;
        EXPECT_EQ(huvudtabellen(*fonster)->width(), vanster);
        EXPECT_EQ(huvudbilden(*fonster)->x(), vanster + 6);
    }
    fonster->_ViewHSplit_Action();
    const QList<std::pair<int, int>> nordSyd = { { 5, 150 }, { 333, 333 }, { 599, 450 } };
    for (const auto& [mus, topp] : nordSyd) {
        Dra(northsouthAdjuster(*fonster), { 300, mus });
        EXPECT_EQ(northsouthAdjuster(*fonster)->y(), topp) << mus;
        EXPECT_EQ(huvudtabellen(*fonster)->height(), topp);
        EXPECT_EQ(vScroll(*fonster)->y(), topp + 6);
    }
}

TEST_F(FonsterTest, HandleCursorsFollowTheMouse)
{
    QEnterEvent in(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QEvent ut(QEvent::Leave);
    QApplication::sendEvent(eastwestAdjuster(*fonster), &in);
    EXPECT_EQ(eastwestAdjuster(*fonster)->cursor().shape(), Qt::SplitHCursor);
    QApplication::sendEvent(northsouthAdjuster(*fonster), &in);
    EXPECT_EQ(northsouthAdjuster(*fonster)->cursor().shape(), Qt::SplitVCursor);
    QApplication::sendEvent(eastwestAdjuster(*fonster), &ut);
    EXPECT_EQ(eastwestAdjuster(*fonster)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FonsterTest, ResizeKeepsTheSplitAndPullsHandlesInsideTheFarEdge)
{
    fonster->_ViewHSplit_Action();
    Dra(northsouthAdjuster(*fonster), { 300, 450 });
    fonster->_ViewVSplit_Action();
    Dra(eastwestAdjuster(*fonster), { 600, 300 });
    ASSERT_EQ(eastwestAdjuster(*fonster)->x(), 600);

    // Wider: the table keeps its width, the picture takes the change.
    SattInnehall(1000, 700);
    EXPECT_EQ(huvudtabellen(*fonster)->geometry(), QRect(0, 0, 600, 700));
    EXPECT_EQ(huvudbilden(*fonster)->geometry(), QRect(606, 0, 368, 684));
    EXPECT_EQ(vScroll(*fonster)->geometry(), QRect(984, 0, 16, 684));

    // Narrower than handle + 150: the visible handle moves back and the view is laid out again.
    SattInnehall(700, 600);
    EXPECT_EQ(eastwestAdjuster(*fonster)->x(), 550);
    EXPECT_EQ(huvudtabellen(*fonster)->geometry(), QRect(0, 0, 550, 600));
    EXPECT_EQ(huvudbilden(*fonster)->geometry(), QRect(556, 0, 118, 584));
    // The hidden handle moves back too, and the view stays side by side.
    EXPECT_EQ(northsouthAdjuster(*fonster)->y(), 450);
    SattInnehall(700, 480);
    EXPECT_EQ(northsouthAdjuster(*fonster)->y(), 330);
    EXPECT_FALSE(northsouthAdjuster(*fonster)->isVisible());
    EXPECT_TRUE(eastwestAdjuster(*fonster)->isVisible());
}

TEST_F(FonsterTest, AboveAndUnderKeepsTheTableHeightThroughAResize)
{
    fonster->_ViewHSplit_Action();
    SattInnehall(1000, 700);
    EXPECT_EQ(huvudtabellen(*fonster)->geometry(), QRect(0, 0, 1000, 290));
    EXPECT_EQ(northsouthAdjuster(*fonster)->geometry(), QRect(0, 290, 984, 6));
    EXPECT_EQ(huvudbilden(*fonster)->geometry(), QRect(0, 296, 984, 378));
    EXPECT_EQ(hScroll(*fonster)->geometry(), QRect(0, 684, 984, 16));
    EXPECT_EQ(vScroll(*fonster)->geometry(), QRect(984, 296, 16, 378));
}

TEST_F(FonsterTest, ThePictureAloneFollowsAResize)
{
    SattInnehall(900, 650);
    EXPECT_EQ(huvudbilden(*fonster)->geometry(), QRect(0, 0, 884, 634));
    EXPECT_EQ(hScroll(*fonster)->geometry(), QRect(0, 634, 884, 16));
    EXPECT_EQ(vScroll(*fonster)->geometry(), QRect(884, 0, 16, 634));
}

TEST_F(FonsterTest, AViewChangeEndsARunningCellEdit)
{
    fonster->_ViewVSplit_Action();
    chpListbox& tabell = *huvudtabellen(*fonster);
    const auto handelse = NyHandelse("before");
    tabell.SetListIndex(0);
    RedigeraDennaCell(fonster->tablePane(), 0, 1);
    auto* editor = qobject_cast<QLineEdit*>(tabell.AktivCellEditor());
    ASSERT_TRUE(editor);
    editor->setText("after");
    fonster->_ViewHSplit_Action();
    EXPECT_FALSE(tabell.AktivCellEditor());
    // The edit ended by writing what was typed.
    EXPECT_EQ(handelse->namn, "after");
}

// At a display scale of 1.5 or 2 the picture pane shows what it shows at 1, the
// text boxes down to its bottom included.
TEST_F(FonsterTest, ThePictureShowsTheSameAtEveryDisplayScale)
{
    const QSize yta = huvudbilden(*fonster)->size();
    const auto dok = TextrutorNedat(yta.height(), 40);
    Analysis(*fonster).Handelserna = dok->Handelserna;
    fonster->document().change(AnalysisDocument::Renumber, {});
    ExpectSameInkAtEveryRatio(yta, 8, [&](QImage& image) { huvudbilden(*fonster)->render(&image); });
}

// The picture paints the whole of its area at every display scale: after the
// table and back, nothing of the table stays at its right or bottom edge, not even
// where a display scale of 1.5 ends it halfway into a device pixel (tests/CMakeLists.txt
// runs this test at that scale too).
TEST_F(FonsterTest, ThePicturesEdgesAreTheSameAfterTheTable)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(fonster->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    SattInnehall(801, 601);
    for (const char* titel : { "Pump stopped", "Alarm", "Valve closed" })
        NyHandelse(titel);
    const auto fore = KanterIFonstret(*fonster);
    ASSERT_FALSE(fore.first.isEmpty());
    fonster->MenyVal("ViewHelSkarm");
    ASSERT_NE(KanterIFonstret(*fonster), fore) << "the table paints where the picture's edges were";
    fonster->MenyVal("ViewHelSkarm");
    EXPECT_EQ(KanterIFonstret(*fonster), fore);
}
