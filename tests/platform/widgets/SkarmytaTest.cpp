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

TEST(Skarmyta, AScrolledWindowOpensWithItsFocusedFieldInSight)
{
    Provdialog p({ -100, 400 });
    QLineEdit* sista = p.falt.last();
    sista->setFocus();
    p.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.dialog));
    EXPECT_EQ(p.dialog.focusWidget(), sista);
    EXPECT_EQ(sista->visibleRegion(), QRegion(sista->rect()));
}
