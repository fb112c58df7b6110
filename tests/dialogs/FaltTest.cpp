// The pieces every edit dialog shares: the font menu, how text fields give and
// take text, and the fields' own context menu.
#include "dialogs/FaltMeny.h"
#include "dialogs/Falttext.h"
#include "dialogs/FontLista.h"
#include "menubar/HMenuBar.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

int InstalledFamilies()
{
    int n = 0;
    // Private families are left out of the count, so the menu must leave them out too for the row
    // counts to agree.
    for (const QString& family : QFontDatabase::families())
        n += !QFontDatabase::isPrivateFamily(family);
    return n;
}

} // namespace

TEST(FontLista, OffersEveryInstalledFamilyAndSelectsTheElementsFont)
{
    QComboBox menu;
    // The row keeps the installed spelling: "carlito" selects "Carlito", and that is also what
    // ValdFont returns. Its second argument is ignored while a row is selected.
    FyllFontLista(menu, QStringLiteral("carlito")); // letter case ignored
    EXPECT_EQ(menu.count(), InstalledFamilies());
    EXPECT_EQ(menu.currentText(), QStringLiteral("Carlito"));
    EXPECT_EQ(ValdFont(menu, QStringLiteral("Calibri")), QStringLiteral("Carlito"));
    EXPECT_EQ(menu.findText(QStringLiteral("Carlito")), menu.currentIndex());
}

TEST(FontLista, AFontNotInstalledIsARowOfItsOwnSelected)
{
    QComboBox menu;
    FyllFontLista(menu, QStringLiteral("Carlito"));
    // Filled again: the rows are replaced, not added to.
    FyllFontLista(menu, QStringLiteral("Calibri"));
    // Calibri is expected not to be installed here, so it adds one row, placed first. A leftover
    // row from the first fill would break the count.
    ASSERT_EQ(menu.count(), InstalledFamilies() + 1);
    EXPECT_EQ(menu.currentIndex(), 0);
    EXPECT_EQ(menu.itemText(0), QStringLiteral("Calibri"));
    EXPECT_EQ(ValdFont(menu, QStringLiteral("x")), QStringLiteral("Calibri"));
}

TEST(FontLista, AnEmptyFontSelectsNoRowAndIsNeverStored)
{
    QComboBox menu;
    // The spy is attached before the fill because a combo box normally makes its first inserted
    // row current, which would be reported as a change.
    QSignalSpy changes(&menu, &QComboBox::currentIndexChanged);
    FyllFontLista(menu, QString());
    EXPECT_EQ(menu.count(), InstalledFamilies());
    EXPECT_EQ(menu.currentIndex(), -1);
    // With no row selected, ValdFont falls back to its second argument, so an element without a
    // listed font keeps what it had.
    EXPECT_EQ(ValdFont(menu, QStringLiteral("Calibri")), QStringLiteral("Calibri"));
    // The fill itself selects nothing on the way: no change is reported.
    EXPECT_EQ(changes.count(), 0);
}

TEST(Falttext, ATitleIsOneLine)
{
    // Each line break becomes one space, with CR LF counted as a single break. LF CR is two breaks
    // and gives two spaces, and a no-break space is left alone.
    const QList<std::pair<QString, QString>> cases = {
        { "A\r\nB", "A B" },
        { "A\rB", "A B" },
        { "A\nB", "A B" },
        { "A\r\n\r\nB", "A  B" },
        { "A\n\rB", "A  B" },
        { "A\u00a0B", "A\u00a0B" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TitelText(in), out) << in.toStdString();
}

TEST(Falttext, ATextAreaGivesBackWhatItWasGivenWithLineBreaksAsLF)
{
    // CR, CR LF and the Unicode line and paragraph separators all come back as LF, while markup is
    // kept as literal characters.
    const QList<std::pair<QString, QString>> cases = {
        { "a\r\nb", "a\nb" },
        { "a\rb\r\n", "a\nb\n" },
        { "a\n\nb", "a\n\nb" },
        { "no\u00a0break", "no\u00a0break" },
        { "<b>not</b> &amp; html", "<b>not</b> &amp; html" },
        { "a\u2028b\u2029c", "a\nb\nc" },
        { "\ttab", "\ttab" },
    };
    // One area serves all cases, so every VisaText call must replace the previous text completely.
    QPlainTextEdit area;
    for (const auto& [in, out] : cases) {
        VisaText(area, in);
        EXPECT_EQ(LasText(area), out) << in.toStdString();
    }
}

TEST(Falttext, ATypedLineBreakReadsAsLF)
{
    QPlainTextEdit area;
    area.show();
    QTest::keyClicks(&area, "one");
    QTest::keyClick(&area, Qt::Key_Return);
    QTest::keyClicks(&area, "two");
    EXPECT_EQ(LasText(area), QStringLiteral("one\ntwo"));
}

namespace
{

QAction* Item(QMenu& menu, const char* name)
{
    QAction* action = FindMenuEntry(menu, QLatin1String(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Registers a recording handler for the application's commands, so a field menu item that still
// triggered one would fail the test in TearDown.
class FaltMenyTest : public ::testing::Test
{
protected:
    // If a copied item still ran the application's command, this would tell.
    void SetUp() override
    {
        for (const QString& name : kEditItems)
            SetApplicationMenuHandler(name, [this, name] {
                reached.append(name);
                return true;
            });
    }
    void TearDown() override
    {
        // The handlers capture this fixture, so they are removed before it is destroyed.
        for (const QString& name : kEditItems)
            SetApplicationMenuHandler(name, nullptr);
        EXPECT_TRUE(reached.isEmpty()) << reached.join(",").toStdString();
    }
    const QStringList kEditItems = { "EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear",
        "EditKopieraFonsterBild", "EditPasteUtseende", "Preferences" };
    QStringList reached;
};

} // namespace

TEST_F(FaltMenyTest, ItemsActOnTheLineFieldAlone)
{
    QLineEdit field(QStringLiteral("hello"));
    // Selects "ell", three characters from position 1, so cutting leaves "ho".
    field.setSelection(1, 3);
    std::unique_ptr<QMenu> menu(FaltMeny(&field));
    EXPECT_EQ(menu->objectName(), QStringLiteral("EditMenu"));
    for (const char* name : { "EditKopieraFonsterBild", "EditPasteUtseende", "Preferences", "EditUndo", "EditRedo" })
        EXPECT_FALSE(Item(*menu, name)->isEnabled()) << name;
    for (const char* name : { "EditCut", "EditCopy", "EditClear", "EditSelectAll" })
        EXPECT_TRUE(Item(*menu, name)->isEnabled()) << name;

    Item(*menu, "EditCut")->trigger();
    EXPECT_EQ(field.text(), QStringLiteral("ho"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ell"));

    // The menu is built again after the cut so that its enabled states are checked against the
    // field's new state: there is now an undo step and no selection.
    menu.reset(FaltMeny(&field));
    EXPECT_TRUE(Item(*menu, "EditUndo")->isEnabled());
    EXPECT_FALSE(Item(*menu, "EditCut")->isEnabled()); // nothing selected now
    EXPECT_TRUE(Item(*menu, "EditPaste")->isEnabled());
    Item(*menu, "EditUndo")->trigger();
    EXPECT_EQ(field.text(), QStringLiteral("hello"));
    Item(*menu, "EditSelectAll")->trigger();
    EXPECT_EQ(field.selectedText(), QStringLiteral("hello"));
    menu.reset(FaltMeny(&field));
    Item(*menu, "EditClear")->trigger();
    EXPECT_EQ(field.text(), QString());
    // Pasting gives "ell" from the earlier cut, which shows that EditClear removed the text
    // without putting "hello" on the clipboard.
    Item(*menu, "EditPaste")->trigger();
    EXPECT_EQ(field.text(), QStringLiteral("ell"));
}

TEST_F(FaltMenyTest, ItemsActOnTheTextAreaAlone)
{
    QPlainTextEdit area;
    VisaText(area, QStringLiteral("one\ntwo"));
    // Emptied first, since text left from another test would enable EditPaste.
    QGuiApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(FaltMeny(&area));
    EXPECT_FALSE(Item(*menu, "EditCopy")->isEnabled());
    EXPECT_FALSE(Item(*menu, "EditPaste")->isEnabled());
    Item(*menu, "EditSelectAll")->trigger();
    menu.reset(FaltMeny(&area));
    EXPECT_TRUE(Item(*menu, "EditCopy")->isEnabled());
    Item(*menu, "EditCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one\ntwo"));
    QGuiApplication::clipboard()->setText(QStringLiteral("three"));
    menu.reset(FaltMeny(&area));
    // Everything is still selected, so the paste replaces both lines, and the undo below brings
    // them back in one step.
    Item(*menu, "EditPaste")->trigger();
    EXPECT_EQ(LasText(area), QStringLiteral("three"));
    menu.reset(FaltMeny(&area));
    Item(*menu, "EditUndo")->trigger();
    EXPECT_EQ(LasText(area), QStringLiteral("one\ntwo"));
}

TEST_F(FaltMenyTest, AContextRequestPopsTheMenuUp)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* area = new QPlainTextEdit(&window);
    area->move(0, 40);
    AnvandFaltMeny(field);
    AnvandFaltMeny(area);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A scroll area receives mouse events on its viewport, so the request for the text area is
    // sent there rather than to the area itself.
    for (QWidget* target : { static_cast<QWidget*>(field), area->viewport() }) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(target, &request);
        QMenu* popped = nullptr;
        // The menu must still be open when sendEvent returns, so popping it up may not block. It
        // is found by visibility among the window's descendants.
        for (QMenu* menu : window.findChildren<QMenu*>())
            if (menu->isVisible())
                popped = menu;
        ASSERT_NE(popped, nullptr);
        EXPECT_NE(FindMenuEntry(*popped, QStringLiteral("EditSelectAll")), nullptr);
        // Closed so that the next pass cannot mistake this menu for the one its own request opens.
        popped->close();
    }
}
