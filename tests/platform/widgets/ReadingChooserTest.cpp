#include "platform/widgets/ReadingChooser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

ReadingChoice Reading(const QString& name, const QString& field, qsizetype mark, bool offered, bool preselected)
{
    ReadingChoice choice;
    choice.name = name;
    choice.rows = { { QStringLiteral("Controllo"), field } };
    choice.lines = { 9 };
    choice.marked = { { {}, { mark } } };
    choice.offered = offered;
    choice.preselected = preselected;
    return choice;
}

QList<ReadingChoice> Readings(bool preselected)
{
    return { Reading("ISO-8859-1", QStringLiteral("così"), 3, true, preselected),
        Reading("ISO-8859-4", QStringLiteral("cosė"), 3, true, false),
        Reading("IBM437", QStringLiteral("cosý"), 3, false, false),
        Reading("KOI8-U", QStringLiteral("cosЛ"), 3, false, false) };
}

} // namespace

// The offered readings stand in the list, every other one in the box beneath;
// nothing is selected and OK does nothing until a reading is chosen, in either;
// the grid shows the chosen reading's rows by their line in the file, the
// letters the others read otherwise marked.
TEST(ReadingChooser, OffersReadingsAndEveryOtherCodePageWithTheirRowsMarked)
{
    ReadingChooser chooser(QStringLiteral("Which?"), Readings(false), nullptr);
    auto* list = chooser.findChild<QListWidget*>("readings");
    auto* other = chooser.findChild<QComboBox*>("otherCodePages");
    auto* preview = chooser.findChild<QTableWidget*>("preview");
    auto* ok = chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(list && other && preview && ok);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(other->count(), 2);
    EXPECT_EQ(other->itemText(1), "KOI8-U");
    EXPECT_EQ(chooser.chosen(), -1);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(preview->rowCount(), 0);
    // Focus makes a row of the list current, which chooses nothing.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(list, &focus);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(chooser.chosen(), -1);
    // Space chooses the current row.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(chooser.chosen(), 0);
    EXPECT_EQ(preview->rowCount(), 1);

    list->setCurrentRow(1);
    EXPECT_EQ(chooser.chosen(), 1);
    EXPECT_TRUE(ok->isEnabled());
    ASSERT_EQ(preview->rowCount(), 1);
    EXPECT_EQ(preview->verticalHeaderItem(0)->text(), "9");
    EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("cosė"));
    auto* marked = qobject_cast<QLabel*>(preview->cellWidget(0, 1));
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->text().contains(QStringLiteral(">ė</span>"))) << marked->text().toStdString();
    EXPECT_EQ(preview->cellWidget(0, 0), nullptr);

    other->setCurrentIndex(1);
    emit other->activated(1);
    EXPECT_EQ(chooser.chosen(), 3);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("cosЛ"));

    list->setCurrentRow(0);
    EXPECT_EQ(chooser.chosen(), 0);
    EXPECT_EQ(other->currentIndex(), -1);
}

// A reading the evidence supports is selected at first.
TEST(ReadingChooser, SelectsThePreselectedReading)
{
    ReadingChooser chooser(QStringLiteral("Which?"), Readings(true), nullptr);
    EXPECT_EQ(chooser.chosen(), 0);
    EXPECT_TRUE(chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}
