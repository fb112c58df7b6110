// The selection stays in view: Tab, Shift+Tab, the arrow keys, a row chosen in
// the table and showing the picture scroll it, as little as needed, to the
// selected element's frame as it is drawn.
#include "../docwindow/FonsterFixtur.h"
#include "../layout/Bygg.h"
#include "AnalysisSetup.h"
#include "docwindow/BildYta.h"
#include "render/Markeringsram.h"
#include "table/TabellModell.h"
#include "table/chpListbox.h"

#include <QScrollBar>
#include <cmath>

namespace
{

constexpr double kZoom = 1.25;

class SynligTest : public FonsterTest
{
protected:
    void SetUp() override
    {
        FonsterTest::SetUp();
        for (int i = 0; i < 40; ++i) {
            auto e = AddEvent(Analysis(*fonster), 100, 60);
            e->fastVidd = false;
            e->autoHojd = false;
        }
        fonster->document().change(AnalysisDocument::Renumber, {});
        FyllTabellen(fonster->tablePane());
        fonster->document().change(AnalysisDocument::Place, {});
        fonster->document().change(AnalysisDocument::Measure, {});
    }

    QWidget* bild() const { return huvudbilden(*fonster); }
    std::shared_ptr<Handelse> H(int i) const { return Analysis(*fonster).Handelserna[i]; }
    int hv() const { return hScroll(*fonster)->value(); }
    int vv() const { return vScroll(*fonster)->value(); }

    // Whether the element's selection frame, drawn at these scroll values, lies in the view.
    bool IVy(const QORSObjekt& e, qint64 h, qint64 v) const
    {
        const QRectF ram = MarkeringsramFor(e, h, v, float(kZoom))->yta;
        return ram.left() >= 0 && ram.top() >= 0 && ram.right() <= bild()->width() && ram.bottom() <= bild()->height();
    }
    // In view now, and not after one unit less of the scroll that brought it.
    void ArIVy(const QORSObjekt& e, int fore) const
    {
        EXPECT_TRUE(IVy(e, hv(), vv())) << "scrolled to " << hv() << "," << vv();
        if (hv() > fore) {
            EXPECT_FALSE(IVy(e, hv() - 1, vv())) << "scrolled further than needed";
        } else if (hv() < fore) {
            EXPECT_FALSE(IVy(e, hv() + 1, vv())) << "scrolled further than needed";
        }
    }
};

TEST_F(SynligTest, TabAndShiftTabScrollTheSelectionIntoView)
{
    ASSERT_EQ(hv(), 0);
    ASSERT_FALSE(IVy(*H(39), 0, 0));
    QTest::keyClick(bild(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Analysis(*fonster).valtElement, H(39));
    ArIVy(*H(39), 0);

    // Past the last row nothing is selected and the view stays; then the first event.
    const int vid40 = hv();
    QTest::keyClick(bild(), Qt::Key_Tab);
    EXPECT_EQ(Analysis(*fonster).valtElement, nullptr);
    EXPECT_EQ(hv(), vid40);
    QTest::keyClick(bild(), Qt::Key_Tab);
    ASSERT_EQ(Analysis(*fonster).valtElement, H(0));
    ArIVy(*H(0), vid40);

    // A box already in view moves nothing.
    const int vidH0 = hv();
    QTest::keyClick(bild(), Qt::Key_Tab);
    ASSERT_EQ(Analysis(*fonster).valtElement, H(1));
    EXPECT_EQ(hv(), vidH0);
}

TEST_F(SynligTest, TabBringsABarriersWholeFrameIntoView)
{
    // A label narrower than its event, whose width the frame takes, and one that wraps.
    const QStringList etiketter = { QStringLiteral("Bar"), QStringLiteral("A barrier label long enough to wrap") };
    for (int i : { 30, 36 }) {
        auto b = AddBarrier(H(i));
        b->namn = etiketter[i == 30 ? 0 : 1];
        b->dennaKolumnRitas = QList<bool>(5, true);
    }
    fonster->document().change(AnalysisDocument::Renumber, {});
    FyllTabellen(fonster->tablePane());
    fonster->document().change(AnalysisDocument::Place, {});
    fonster->document().change(AnalysisDocument::Measure, {});
    chpListbox& tabell = *huvudtabellen(*fonster);
    for (int i : { 30, 36 }) {
        SCOPED_TRACE(i);
        const auto barriar = H(i)->Barriaren;
        hScroll(*fonster)->setValue(0);
        tabell.SetListIndex(tabell.Modell().Rad(*barriar) - 1);
        QTest::keyClick(bild(), Qt::Key_Tab);
        ASSERT_EQ(Analysis(*fonster).valtElement, barriar);
        ArIVy(*barriar, 0);
    }
}

TEST_F(SynligTest, ArrowKeysKeepAMovedTextBoxInView)
{
    auto text = AddTextBox(H(3), 0, -60, 80, 30);
    fonster->document().change(AnalysisDocument::Renumber, {});
    FyllTabellen(fonster->tablePane());
    fonster->document().change(AnalysisDocument::Measure, {});
    Analysis(*fonster).valtElement = text;
    int fore = hv();
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(bild(), Qt::Key_Right, Qt::ShiftModifier);
        ArIVy(*text, fore);
        fore = hv();
    }
    EXPECT_GT(hv(), 0);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(bild(), Qt::Key_Left, Qt::ShiftModifier);
    ArIVy(*text, fore);
}

TEST_F(SynligTest, ARowChosenInTheTableScrollsThePictureWhenItIsShown)
{
    fonster->SetVy(2);
    QCoreApplication::processEvents();
    chpListbox& tabell = *huvudtabellen(*fonster);
    const auto klicka = [&tabell](const QORSObjekt& e) {
        const QModelIndex index = tabell.model()->index(tabell.Modell().Rad(e), 0);
        tabell.scrollTo(index);
        QTest::mouseClick(tabell.viewport(), Qt::LeftButton, {}, tabell.visualRect(index).center());
    };
    klicka(*H(29));
    ASSERT_EQ(Analysis(*fonster).valtElement, H(29));
    ArIVy(*H(29), 0);

    // A press in the picture on a box only partly in view scrolls nothing.
    hScroll(*fonster)->setValue(int(H(27)->Xpos + 50));
    const int vid = hv();
    QTest::mouseClick(bild(), Qt::LeftButton, {},
        QPoint(int(std::ceil(20 * kZoom)), int(std::ceil((H(27)->Ypos + 10 - vv()) * kZoom))));
    ASSERT_EQ(Analysis(*fonster).valtElement, H(27));
    EXPECT_EQ(hv(), vid);

    // With the picture hidden the table scrolls it not.
    Analysis(*fonster).visaTabell = false;
    fonster->_ViewHelSkarm_Action();
    ASSERT_FALSE(bild()->isVisible());
    klicka(*H(2));
    ASSERT_EQ(Analysis(*fonster).valtElement, H(2));
    EXPECT_EQ(hv(), vid);
}

TEST_F(SynligTest, ARowChosenInTheTableAloneIsInViewWhenThePictureComesBack)
{
    fonster->_ViewHelSkarm_Action();
    chpListbox& tabell = *huvudtabellen(*fonster);
    ASSERT_TRUE(tabell.isVisible());
    QCoreApplication::processEvents();
    const QModelIndex index = tabell.model()->index(tabell.Modell().Rad(*H(8)), 1);
    tabell.scrollTo(index);
    QTest::mouseClick(tabell.viewport(), Qt::LeftButton, {}, tabell.visualRect(index).center());
    ASSERT_EQ(Analysis(*fonster).valtElement, H(8));
    EXPECT_EQ(hv(), 0);
    fonster->MenyPost(QStringLiteral("ViewHelSkarm"))->trigger();
    ASSERT_TRUE(bild()->isVisible());
    ArIVy(*H(8), 0);
}

} // namespace
