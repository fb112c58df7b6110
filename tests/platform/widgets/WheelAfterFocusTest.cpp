// In a dialog that does not scroll, the wheel over a list, a number field or a
// slider changes its value only once the user has clicked or tabbed into the
// control; a list of rows still scrolls under the wheel, and outside dialogs
// nothing changes.
#include "platform/widgets/WheelAfterFocus.h"

#include "Hjul.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// The value the wheel moves: a list's chosen row, a number field's or a
// slider's value.
int ValueOf(QWidget& control)
{
    if (auto* list = qobject_cast<QComboBox*>(&control))
        return list->currentIndex();
    if (auto* number = qobject_cast<QSpinBox*>(&control))
        return number->value();
    return qobject_cast<QSlider*>(&control)->value();
}

// Whether one notch of the wheel over `control` moves its value.
bool WheelMoves(QWidget& control)
{
    const int before = ValueOf(control);
    HjuletNer(control);
    return ValueOf(control) != before;
}

// A dialog with a field that has the focus, then a list, a number field and a
// slider, each at a value the wheel can move either way.
struct Provdialog {
    QDialog dialog;
    QLineEdit* falt = new QLineEdit(&dialog);
    QComboBox* lista = new QComboBox(&dialog);
    QSpinBox* tal = new QSpinBox(&dialog);
    QSlider* reglage = new QSlider(Qt::Horizontal, &dialog);
    QListWidget* rader = new QListWidget(&dialog);

    Provdialog()
    {
        WheelOnlyAfterFocusInDialogs(*qApp);
        dialog.setFixedSize(300, 260);
        falt->setGeometry(10, 10, 200, 22);
        lista->addItems({ "Human error", "Technical", "Organisational" });
        lista->setCurrentIndex(1);
        lista->setGeometry(10, 40, 200, 22);
        tal->setRange(0, 10);
        tal->setValue(5);
        tal->setGeometry(10, 70, 200, 22);
        reglage->setRange(0, 10);
        reglage->setValue(5);
        reglage->setGeometry(10, 100, 200, 22);
        for (int i = 0; i < 100; ++i)
            rader->addItem(QStringLiteral("Row %1").arg(i));
        rader->setGeometry(10, 130, 200, 100);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        falt->setFocus();
    }

    QList<QWidget*> Kontroller() const { return { lista, tal, reglage }; }
};

} // namespace

TEST(WheelAfterFocus, ADialogsListNumberFieldAndSliderChangeOnlyOnceClickedOrTabbedInto)
{
    Provdialog d;
    for (QWidget* k : d.Kontroller()) {
        SCOPED_TRACE(k->metaObject()->className());
        EXPECT_FALSE(WheelMoves(*k));
        EXPECT_EQ(QApplication::focusWidget(), d.falt) << "the wheel took the focus";
    }
    // Tabbed into, each takes the wheel; the number field also when clicked.
    QWidget* forra = d.falt;
    for (QWidget* k : d.Kontroller()) {
        SCOPED_TRACE(k->metaObject()->className());
        forra->setFocus();
        QTest::keyClick(forra, Qt::Key_Tab);
        ASSERT_TRUE(k->hasFocus());
        EXPECT_TRUE(WheelMoves(*k));
        forra = k;
    }
    d.falt->setFocus();
    QTest::mouseClick(d.tal->findChild<QLineEdit*>(), Qt::LeftButton);
    ASSERT_TRUE(d.tal->hasFocus());
    EXPECT_TRUE(WheelMoves(*d.tal));
}

// The focus a dialog gives a control, as it opens or by code, is not the user's
// choice: the wheel changes nothing there until the user clicks or tabs into it.
// The choice holds while the window is away and comes back, and ends when the
// dialog closes: it opens again with the focus where it was left, its doing
// (though Qt tells the control it was tabbed into).
TEST(WheelAfterFocus, FocusTheDialogGivesIsNoChoiceOfTheUsers)
{
    Provdialog d;
    for (QWidget* k : d.Kontroller()) {
        SCOPED_TRACE(k->metaObject()->className());
        k->setFocus();
        ASSERT_TRUE(k->hasFocus());
        EXPECT_FALSE(WheelMoves(*k));
    }

    QTest::mouseClick(d.tal->findChild<QLineEdit*>(), Qt::LeftButton);
    ASSERT_TRUE(d.tal->hasFocus());
    QWidget annat;
    annat.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&annat));
    QApplication::setActiveWindow(&annat);
    QApplication::setActiveWindow(&d.dialog);
    ASSERT_TRUE(d.tal->hasFocus());
    EXPECT_TRUE(WheelMoves(*d.tal)) << "the window came back";

    d.dialog.hide();
    d.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));
    QApplication::setActiveWindow(&d.dialog);
    ASSERT_TRUE(d.tal->hasFocus());
    EXPECT_FALSE(WheelMoves(*d.tal)) << "the dialog opened again";
}

// A click on the control the dialog gave the focus to, as Page Setup gives its
// paper size, is the user's choice: Qt tells the control of no focus it gains,
// yet from then on the wheel changes it.
TEST(WheelAfterFocus, AClickOnTheControlTheDialogFocusedLetsTheWheelThrough)
{
    Provdialog d;
    for (QWidget* k : d.Kontroller()) {
        SCOPED_TRACE(k->metaObject()->className());
        k->setFocus();
        ASSERT_TRUE(k->hasFocus());
        auto* text = k->findChild<QLineEdit*>();
        QTest::mouseClick(text ? text : k, Qt::LeftButton);
        d.lista->hidePopup();
        ASSERT_TRUE(k->hasFocus());
        EXPECT_TRUE(WheelMoves(*k));
    }
}

// A list's first drop-down, which Qt focuses as a program would, leaves the
// list the user clicked open to the wheel once it closes.
TEST(WheelAfterFocus, AClickedListTakesTheWheelAfterItsFirstDropDown)
{
    Provdialog d;
    QTest::mouseClick(d.lista, Qt::LeftButton);
    ASSERT_TRUE(d.lista->view()->isVisible());
    d.lista->hidePopup();
    ASSERT_TRUE(d.lista->hasFocus());
    EXPECT_TRUE(WheelMoves(*d.lista));
}

TEST(WheelAfterFocus, AListOfRowsScrollsWithoutTheFocus)
{
    Provdialog d;
    HjuletNer(*d.rader);
    EXPECT_GT(d.rader->verticalScrollBar()->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), d.falt);
}

// A list in a window that is no dialog (a toolbar's) keeps Qt's own ways.
TEST(WheelAfterFocus, ListsOutsideDialogsKeepTheirWays)
{
    WheelOnlyAfterFocusInDialogs(*qApp);
    QWidget fonster;
    fonster.setFixedSize(300, 100);
    auto* lista = new QComboBox(&fonster);
    lista->addItems({ "a", "b", "c" });
    lista->setGeometry(10, 10, 200, 22);
    fonster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fonster));
    HjuletNer(*lista);
    EXPECT_EQ(lista->currentIndex(), 1);
}
