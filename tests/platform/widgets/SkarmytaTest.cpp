// A window of controls at fixed places on a screen too small for it: it shrinks
// to the screen, its foot stays in sight and the rest scrolls; one that fits is
// left exactly as it was built.
#include "platform/widgets/Skarmyta.h"

#include "Hjul.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// A dialog `extra` larger than the room its screen leaves: a column of fields
// down to the foot, a hidden box, and OK and Cancel in the bottom right corner.
struct Provdialog {
    QDialog dialog;
    QList<QLineEdit*> falt;
    QCheckBox* dold;
    QPushButton* ok;
    QPushButton* avbryt;

    explicit Provdialog(QSize extra)
    {
        const QSize storlek = Skarmutrymme(dialog) + extra;
        dialog.setFixedSize(storlek);
        for (int y = 14; y + 22 < storlek.height() - 60; y += 40) {
            auto* f = new QLineEdit(&dialog);
            f->setObjectName(QStringLiteral("falt%1").arg(falt.size()));
            f->setGeometry(20, y, 200, 22);
            falt.append(f);
        }
        dold = new QCheckBox(&dialog);
        dold->setGeometry(20, 40, 100, 20);
        dold->hide();
        avbryt = new QPushButton(QStringLiteral("Cancel"), &dialog);
        avbryt->setGeometry(storlek.width() - 192, storlek.height() - 42, 80, 22);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setGeometry(storlek.width() - 100, storlek.height() - 42, 80, 22);
        HallInomSkarmen(dialog, { ok, avbryt });
    }

    QStringList Fokuskedja()
    {
        QStringList namn;
        QWidget* w = falt.first();
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                namn.append(w->objectName());
            w = w->nextInFocusChain();
        } while (w != falt.first());
        return namn;
    }
};

// The room the screen leaves for the shown window's content.
QRect Rum(const QWidget& fonster)
{
    return fonster.screen()->availableGeometry().marginsRemoved(fonster.windowHandle()->frameMargins());
}

QRect PaSkarmen(const QWidget& w)
{
    return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}

// The window's frame, at the size last asked for.
QRect Ramen(const QWidget& fonster)
{
    return QRect(fonster.frameGeometry().topLeft(), fonster.size().grownBy(fonster.windowHandle()->frameMargins()));
}

} // namespace

TEST(Skarmyta, ATallWindowScrollsAboveItsFootWhichStaysInSight)
{
    Provdialog p({ -100, 200 });
    const QStringList kedja = p.Fokuskedja();
    p.falt[1]->setFocus();
    p.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.dialog));

    const QRect rum = Rum(p.dialog);
    EXPECT_TRUE(rum.contains(p.dialog.geometry())) << "the window runs off the screen";
    auto* rullyta = p.dialog.findChild<QScrollArea*>();
    ASSERT_NE(rullyta, nullptr);
    for (QPushButton* knapp : { p.ok, p.avbryt }) {
        EXPECT_EQ(knapp->parentWidget(), &p.dialog) << "a button scrolls";
        EXPECT_TRUE(rum.contains(PaSkarmen(*knapp)));
        EXPECT_GE(knapp->y(), rullyta->geometry().bottom());
        EXPECT_EQ(p.dialog.height() - knapp->y(), 42) << "the foot left the window's bottom";
    }
    // The window widened by the scroll bar, and the buttons kept their distance from its right edge.
    EXPECT_GT(p.dialog.width(), p.falt.first()->parentWidget()->width());
    EXPECT_EQ(p.dialog.width() - p.ok->x(), 100);
    EXPECT_EQ(rullyta->horizontalScrollBar()->maximum(), 0);

    // Every field can be scrolled into sight, and they keep their focus order;
    // the focused one keeps the focus, the hidden box stays hidden.
    EXPECT_EQ(p.Fokuskedja(), kedja);
    EXPECT_EQ(p.dialog.focusWidget(), p.falt[1]);
    EXPECT_TRUE(p.dold->isHidden());
    QLineEdit* sista = p.falt.last();
    EXPECT_TRUE(sista->visibleRegion().isEmpty()) << "nothing was out of sight: the test shows nothing";
    rullyta->ensureWidgetVisible(sista);
    EXPECT_EQ(sista->visibleRegion(), QRegion(sista->rect()));
}

TEST(Skarmyta, AWindowThatFitsKeepsItsSizeAndItsControlsPlaces)
{
    Provdialog p({ -100, -100 });
    const QSize storlek = p.dialog.size();
    const QRect okPlats = p.ok->geometry();
    const QRect faltPlats = p.falt.last()->geometry();
    p.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.dialog));
    EXPECT_EQ(p.dialog.size(), storlek);
    EXPECT_EQ(p.dialog.findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(p.ok->geometry(), okPlats);
    EXPECT_EQ(p.falt.last()->parentWidget(), &p.dialog);
    EXPECT_EQ(p.falt.last()->geometry(), faltPlats);
}

// Wider and taller than the screen, and placed by its program with its centre
// near the screen's top left corner: it lies within the room, OK in sight.
TEST(Skarmyta, APlacedWindowTooLargeEitherWayIsMovedOntoTheScreen)
{
    Provdialog p({ 300, 300 });
    p.dialog.move(
        p.dialog.screen()->availableGeometry().topLeft() - QPoint(p.dialog.width() / 2, p.dialog.height() / 2));
    p.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.dialog));
    const QRect rum = Rum(p.dialog);
    EXPECT_TRUE(rum.contains(p.dialog.geometry()));
    EXPECT_TRUE(rum.contains(PaSkarmen(*p.ok)));
    EXPECT_EQ(p.dialog.width() - p.ok->x(), 100);
    auto* rullyta = p.dialog.findChild<QScrollArea*>();
    ASSERT_NE(rullyta, nullptr);
    EXPECT_GT(rullyta->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(rullyta->verticalScrollBar()->maximum(), 0);
}

// Turning the wheel to reach the lower fields of a scrolled window changes none of
// the values it passes over; a list, a number field and a list box take the
// wheel once the user has clicked or tabbed into them.
TEST(Skarmyta, TheWheelScrollsTheWindowUntilTheControlUnderItHasTheFocus)
{
    Provdialog p({ -100, 400 });
    auto* val = new QComboBox(&p.dialog);
    val->addItems({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    val->setCurrentIndex(1);
    auto* tal = new QSpinBox(&p.dialog);
    tal->setValue(5);
    auto* lista = new QListWidget(&p.dialog);
    for (int i = 0; i < 40; ++i)
        lista->addItem(QString::number(i));
    const QList<std::pair<QWidget*, std::function<int()>>> kontroller = {
        { val, [val] { return val->currentIndex(); } },
        { tal, [tal] { return tal->value(); } },
        { lista, [lista] { return lista->verticalScrollBar()->value(); } },
    };
    int y = 14;
    for (const auto& [kontroll, varde] : kontroller) {
        kontroll->setGeometry(240, y, 120, 60);
        y += 80;
    }
    p.falt.first()->setFocus();
    p.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.dialog));
    QScrollBar* rullning = p.dialog.findChild<QScrollArea*>()->verticalScrollBar();

    for (const auto& [kontroll, varde] : kontroller) {
        SCOPED_TRACE(kontroll->metaObject()->className());
        const int fore = varde();
        const int rulladFore = rullning->value();
        HjuletNer(*kontroll);
        EXPECT_EQ(varde(), fore) << "the wheel changed a control the user had not chosen";
        EXPECT_GT(rullning->value(), rulladFore) << "the window did not scroll";
        EXPECT_FALSE(kontroll->hasFocus()) << "the wheel gave the focus";

        QTest::mouseClick(kontroll, Qt::LeftButton, {}, QPoint(4, 4));
        if (QWidget* uppe = QApplication::activePopupWidget())
            uppe->close(); // the list dropped down: the click chose it all the same
        ASSERT_TRUE(kontroll->hasFocus());
        const int rulladEfter = rullning->value();
        HjuletNer(*kontroll);
        EXPECT_NE(varde(), fore) << "a chosen control did not take the wheel";
        EXPECT_EQ(rullning->value(), rulladEfter);
    }
}

// The focused field is in sight when the window opens, and when Tab or Shift+Tab
// leaves the foot's buttons for the scrolled fields, whichever end they are at.
TEST(Skarmyta, AScrolledWindowOpensWithItsFocusedFieldInSight)
{
    Provdialog p({ -100, 400 });
    QLineEdit* sista = p.falt.last();
    sista->setFocus();
    p.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.dialog));
    EXPECT_EQ(p.dialog.focusWidget(), sista);
    EXPECT_EQ(sista->visibleRegion(), QRegion(sista->rect()));

    QScrollBar* rullning = p.dialog.findChild<QScrollArea*>()->verticalScrollBar();
    const struct {
        QPushButton* fran;
        Qt::Key tangent;
        QLineEdit* till;
        int rullad; // where the window stands before the key
    } fall[] = {
        { p.ok, Qt::Key_Tab, p.falt.first(), rullning->maximum() },
        { p.avbryt, Qt::Key_Backtab, sista, 0 },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.till->objectName().toStdString());
        f.fran->setFocus(Qt::TabFocusReason);
        rullning->setValue(f.rullad);
        QTest::keyClick(f.fran, f.tangent, f.tangent == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(QApplication::focusWidget(), f.till);
        EXPECT_EQ(f.till->visibleRegion(), QRegion(f.till->rect())) << "the focused field is out of sight";
    }
}

// A frame that runs off the area moves back onto it, as little as it needs; one
// larger than the area keeps its top left corner on it. The area here leaves a
// panel of 30 pixels at the screen's top.
TEST(Skarmyta, AFrameOffTheAreaMovesOntoItAsLittleAsItNeeds)
{
    const QRect yta(0, 30, 1920, 1050);
    const struct {
        const char* fall;
        QRect ram;
        QPoint plats;
    } fall[] = {
        { "within", { 100, 200, 802, 701 }, { 100, 200 } },
        { "15 below the foot", { 0, 394, 802, 701 }, { 0, 379 } },
        { "past the right edge", { 1200, 100, 824, 746 }, { 1096, 100 } },
        { "above and left", { -26, 7, 852, 765 }, { 0, 30 } },
        { "past both far edges", { 1500, 900, 500, 400 }, { 1420, 680 } },
        { "wider and taller", { 50, 60, 2000, 1100 }, { 0, 30 } },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fall);
        const QRect plats = InomYtan(f.ram, yta);
        EXPECT_EQ(plats.topLeft(), f.plats);
        EXPECT_EQ(plats.size(), f.ram.size());
    }
}

// A window manager places the window after it is shown, and its frame, thicker
// than assumed, runs off the screen's foot: once framed, the window is fitted
// again and moves up just onto the area. The window manager's next move (one the
// user asked for) stays; the next show fits and places the window again.
TEST(Skarmyta, AWindowFramedOffTheScreenIsFittedAndMovedOntoItOnEachShow)
{
    QWidget fonster;
    // Low enough for its frame to fit the smallest screen the tests run on (512 x 300).
    fonster.resize(400, 200);
    int passad = 0;
    PassaEfterRamen(fonster, [&] {
        ++passad;
        fonster.resize(400, 200 - passad);
    });
    const QRect yta = fonster.screen()->availableGeometry();
    // At a fractional display scale the frame keeps two pixels for rounding.
    const int avrundning = fonster.devicePixelRatio() == std::floor(fonster.devicePixelRatio()) ? 0 : 2;
    // Where the window system puts the frame: 15 below the area's foot.
    const auto placeraUtanfor = [&](int x) {
        fonster.windowHandle()->setFramePosition(QPoint(x, yta.bottom() + 1 - Ramen(fonster).height() + 15));
        QCoreApplication::processEvents();
    };

    for (int visning = 1; visning <= 2; ++visning) {
        SCOPED_TRACE(visning);
        fonster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fonster));
        EXPECT_EQ(passad, visning - 1) << "fitted before the window system placed it";
        placeraUtanfor(yta.left() + 10 * visning);
        EXPECT_EQ(passad, visning);
        EXPECT_EQ(fonster.size(), QSize(400, 200 - visning)) << "not fitted before it was placed";
        const QRect ram = Ramen(fonster);
        EXPECT_TRUE(yta.contains(ram)) << "the frame ends at " << ram.bottom();
        EXPECT_EQ(ram.bottom(), yta.bottom() - avrundning) << "moved further than it needs";
        EXPECT_EQ(ram.x(), yta.left() + 10 * visning);

        placeraUtanfor(yta.left() + 50);
        EXPECT_EQ(passad, visning);
        EXPECT_GT(Ramen(fonster).bottom(), yta.bottom()) << "the move the user asked for was undone";
        fonster.hide();
    }
}
