// The table control: its painting, widths, keys, double click and context menu.
#include "AnalysisSetup.h"
#include "TabellFixtur.h"
#include "editing/widgets/Kommandon.h"
#include "exchange/widgets/Import.h"
#include "platform/Colour.h"

#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace
{
// Coordinates count the image's own pixels from its top left, so viewport positions can be passed
// straight in only where the grab has one image pixel for each logical one.
QColor Pixel(const QImage& bild, QPoint p)
{
    return bild.pixelColor(p);
}
} // namespace

// The positions checked follow from fixed sizes: the first column is 300 wide and starts at 0, so
// its border is at x 299, and rows are 25 high, so offset 12 is the middle of a row. Even rows
// take the light colour and odd rows white.
TEST_F(TabellTest, RowsArePaintedInStripesWithBordersAndEventLines)
{
    VisaTabellen();
    chpListbox& tabell = Tabell();
    // Row 2 is even and would be light, so a selection painted under the stripe instead of over it
    // would show.
    tabell.SetListIndex(2);
    tabell.setColumnWidth(0, 300);
    // No fill follows, yet the next painting has to use the new colour: 0x00E0F0A0 comes out as
    // red E0, green F0 and blue A0.
    Analysis(*fonster).DokumentParametrar.setValue("tabellRandLight", Colour(0x00E0F0A0));
    QCoreApplication::processEvents();
    const QImage bild = tabell.viewport()->grab().toImage();
    const QColor ljus(0xE0, 0xF0, 0xA0), mork(0xD0, 0xD0, 0xFF), vit(Qt::white);
    // A spot right in the widened id column, clear of any text.
    const int x = 292;
    const int hojd = tabell.rowHeight(0);
    ASSERT_EQ(hojd, 25);
    const auto mitt = [&](int row) { return QPoint(x, tabell.rowViewportPosition(row) + 12); };
    EXPECT_EQ(Pixel(bild, mitt(0)), ljus);
    EXPECT_EQ(Pixel(bild, mitt(1)), vit);
    // The selected row keeps the selection's own look.
    EXPECT_NE(Pixel(bild, mitt(2)), ljus);
    EXPECT_NE(Pixel(bild, mitt(2)), vit);
    EXPECT_EQ(Pixel(bild, mitt(3)), vit);
    // The right border of each cell.
    const int hoger = 299;
    EXPECT_EQ(Pixel(bild, QPoint(hoger, 12)), mork);
    // Event row 0: lines at its top and two pixels down; a part row has none.
    EXPECT_EQ(Pixel(bild, QPoint(x, 0)), mork);
    EXPECT_EQ(Pixel(bild, QPoint(x, 1)), ljus);
    EXPECT_EQ(Pixel(bild, QPoint(x, 2)), mork);
    // y 25 is the top pixel of row 1, where an event row would have its first line.
    EXPECT_EQ(Pixel(bild, QPoint(x, hojd)), vit);
    // Below the last row the stripes and borders go on, without event lines.
    Analysis(*fonster).Handelserna.resize(1);
    // With the second event gone, the ten rows end at y 250. The place of a row 10 runs from there
    // and stays light, checked at y 262, and the next is white, checked at y 287. At y 250 itself
    // the stripe shows, where the second event's top line was.
    FyllTabellen(fonster->tablePane());
    ASSERT_EQ(tabell.rowCount(), 10);
    QCoreApplication::processEvents();
    const QImage kort = tabell.viewport()->grab().toImage();
    const int tom = 10 * hojd;
    EXPECT_EQ(Pixel(kort, QPoint(x, tom + 12)), ljus);
    EXPECT_EQ(Pixel(kort, QPoint(x, tom + hojd + 12)), vit);
    EXPECT_EQ(Pixel(kort, QPoint(x, tom)), ljus);
    EXPECT_EQ(Pixel(kort, QPoint(hoger, tom + 12)), mork);
}

// The eight widths all differ from each other and from the initial ones, so neither a fallback nor
// a shift between columns can pass for the saved value.
TEST_F(TabellTest, SavedColumnWidthsSurviveOpeningAndSaving)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("widths.qorh");
    const QString vidder = "90, 200, 210, 220, 230, 240, 250, 260";
    Analysis(*fonster).DokumentParametrar.setValue("kolumnVidder", vidder);
    // The control gets the widths as well as the parameter, because after a fill the parameter
    // holds what the control has, as the dragged width in the next test shows.
    Tabell().SetColumnWidths(vidder);
    FyllTabellen(fonster->tablePane());
    ASSERT_EQ(Analysis(*fonster).DokumentParametrar.value("kolumnVidder").toText(), vidder);
    ASSERT_TRUE(fonster->WriteToFile(fil));

    // A second window has never had these widths, so they can only come from the file.
    HandelseFonster oppnat;
    ASSERT_TRUE(oppnat.ReadFile(fil));
    EXPECT_EQ(huvudtabellen(oppnat)->ColumnWidths(), vidder);
    EXPECT_EQ(Analysis(oppnat).DokumentParametrar.value("kolumnVidder").toText(), vidder);
    // A later fill, as any command runs, keeps them too.
    FyllTabellen(oppnat.tablePane());
    const QString igen = mapp.filePath("again.qorh");
    ASSERT_TRUE(oppnat.WriteToFile(igen));
    QFile sparad(igen);
    ASSERT_TRUE(sparad.open(QIODevice::ReadOnly));
    // The bytes on disk are searched, so the check does not depend on reading the file back.
    EXPECT_TRUE(sparad.readAll().contains(vidder.toUtf8()));
    Analysis(oppnat).andrad = false;
    oppnat.close();
}

TEST_F(TabellTest, DraggedWidthsOutliveTheFill)
{
    Tabell().setColumnWidth(2, 333);
    FyllTabellen(fonster->tablePane());
    EXPECT_EQ(Tabell().columnWidth(2), 333);
    EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("kolumnVidder").toText().split(", ").value(2), "333");
    // An analysis without events starts from the initial widths at every fill.
    Analysis(*fonster).Handelserna.clear();
    // The first fill has to drop the dragged 333 in favour of 180, and the second must not carry
    // anything over from the first. Without events the heading of column 1 is a single space, not
    // an empty text.
    FyllTabellen(fonster->tablePane());
    FyllTabellen(fonster->tablePane());
    EXPECT_EQ(
        Analysis(*fonster).DokumentParametrar.value("kolumnVidder").toText(), "80, 180, 180, 180, 180, 180, 180, 180");
    EXPECT_EQ(Tabell().Heading(1), " ");
}

TEST_F(TabellTest, AHeadingClickLeavesTheRowOrder)
{
    VisaTabellen();
    const QString forsta = Tabell().Cell(0, 1);
    QHeaderView* rubriker = Tabell().horizontalHeader();
    // The click lands 20 pixels inside the section, away from its edges, where a press would start
    // a resize. A Qt table with sorting turned on would sort by this column and show the
    // indicator.
    QTest::mouseClick(rubriker->viewport(), Qt::LeftButton, {},
        QPoint(rubriker->sectionViewportPosition(1) + 20, rubriker->height() / 2));
    EXPECT_EQ(Tabell().Cell(0, 1), forsta);
    EXPECT_FALSE(rubriker->isSortIndicatorShown());
}

TEST_F(TabellTest, CopyWithTheKeyboardCopiesTheElementNotTheCell)
{
    VisaTabellen();
    Tabell().SetListIndex(0);
    // A known text replaces whatever an earlier test left. Qt's item views answer the copy key by
    // putting the current cell's text on the clipboard, and that is what must not happen here.
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(&Tabell(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_NE(QGuiApplication::clipboard()->text(), Tabell().Cell(0, 0));
}

TEST_F(TabellTest, ContextMenuOffersPasteOnlyWithTextOnTheClipboard)
{
    // The copied element is one for the whole program: earlier tests copy.
    kopieratElement.reset();
    VisaTabellen();
    QGuiApplication::clipboard()->clear();
    huvudtabellen_ContextMenu(fonster->tablePane(), QPoint());
    QGuiApplication::clipboard()->setText("text");
    // The choice is scripted only now, so it goes to the second menu. The three things shown are
    // then the two menus and, at index 2, the message that answers Paste.
    script.popupChoices = { QStringLiteral("Paste") };
    huvudtabellen_ContextMenu(fonster->tablePane(), QPoint());
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_EQ(script.popups(), QList<QStringList>({ { "Copy", "-", "Clear" }, { "Copy", "Paste", "-", "Clear" } }));
    // Paste inserts the element copied in the program, and there is none.
    EXPECT_EQ(script.shown[2].text, "There is nothing to paste.");
}

TEST_F(TabellTest, ADoubleClickWithNothingSelectedBeeps)
{
    VisaTabellen();
    Tabell().SetListIndex(-1);
    // Only the double click itself is sent, without the first click that DubbelKlicka makes, so no
    // earlier press can select a row.
    QTest::mouseDClick(Tabell().viewport(), Qt::LeftButton, {}, QPoint(5, Tabell().viewport()->height() - 3));
    EXPECT_EQ(script.beeps(), 1);
    EXPECT_FALSE(Editor());
}

TEST_F(TabellTest, BackspaceAndReturnActOnlyOnASelectedRow)
{
    VisaTabellen();
    QSignalSpy tangenter(&Tabell(), &chpListbox::KeyDown);
    Tabell().SetListIndex(-1);
    QTest::keyClick(&Tabell(), Qt::Key_Backspace);
    QTest::keyClick(&Tabell(), Qt::Key_Return);
    EXPECT_EQ(tangenter.count(), 0);
    Tabell().SetListIndex(3);
    QTest::keyClick(&Tabell(), Qt::Key_Backspace);
    QTest::keyClick(&Tabell(), Qt::Key_Enter);
    // Delete adds no KeyDown, so the count stays at two, and Enter on the keypad is reported as
    // Return. None of the three keys moves the selection: Down then goes from row 3 to row 4.
    QTest::keyClick(&Tabell(), Qt::Key_Delete);
    ASSERT_EQ(tangenter.count(), 2);
    EXPECT_EQ(tangenter[0][0].toInt(), int(Qt::Key_Backspace));
    EXPECT_EQ(tangenter[1][0].toInt(), int(Qt::Key_Return));
    // Arrow keys move the selection through the selection handling.
    QTest::keyClick(&Tabell(), Qt::Key_Down);
    EXPECT_EQ(Tabell().ListIndex(), 4);
    EXPECT_EQ(Analysis(*fonster).valtElement, GetDetta(fonster->tablePane(), 4));
}

TEST_F(TabellTest, ANewWindowFilledByAnImportOrAnOpenShowsTheEventHeadings)
{
    QTemporaryDir mapp;
    const QString tabellfil = mapp.filePath("pump.txt");
    QFile text(tabellfil);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    ASSERT_GT(text.write("Pump stopped;At night;Running;Stopped;Alarm;Filter\nValve shut;By hand\n"), 0);
    text.close();
    // A document saved with the initial column widths, as a new window has them.
    const QString dokument = mapp.filePath("pump.qorh");
    FyllTabellen(fonster->tablePane());
    // Set after the fill, which would otherwise write the control's widths over it.
    Analysis(*fonster).DokumentParametrar.setValue("kolumnVidder", "80, 180, 180, 180, 180, 180, 180, 180");
    ASSERT_TRUE(fonster->WriteToFile(dokument));

    const QStringList rubriker = KolumnRubriker(Analysis(*fonster), "H");
    for (const bool importera : { true, false }) {
        SCOPED_TRACE(importera ? "import" : "open");
        HandelseFonster ny;
        ny.show();
        // The table is brought up before any content arrives, so the headings have to change when
        // the import or the open fills it. Each way gets a fresh window, since headings left by
        // the first would hide a failure in the second.
        ny._ViewHelSkarm_Action();
        if (importera) {
            const std::optional<ImportTabell> tabell = ReadImportFile(tabellfil);
            ASSERT_TRUE(tabell);
            ImportFile(ny, tabellfil, *tabell);
        } else {
            ASSERT_TRUE(ny.ReadFile(dokument));
        }
        ASSERT_GT(huvudtabellen(ny)->rowCount(), 0);
        // With no row selected, the event headings cannot come from a selected event; they are
        // what a filled table starts with.
        EXPECT_EQ(huvudtabellen(ny)->ListIndex(), -1);
        ASSERT_EQ(huvudtabellen(ny)->columnCount(), rubriker.size());
        for (int c = 0; c < rubriker.size(); ++c)
            EXPECT_EQ(huvudtabellen(ny)->Heading(c), rubriker[c]) << c;
        Analysis(ny).andrad = false;
        ny.close();
    }
}
