// The picture's context menu: its entries per selection and what a choice runs.
#include "AnalysisSetup.h"
#include "BildFixtur.h"
#include "editing/widgets/Kommandon.h"
#include "interaction/Bildhandelser.h"

#include <QContextMenuEvent>

namespace
{

// Right-clicks the picture and checks both which entries the popup offers and what a chosen entry
// does to the document. `Hogerklick` queues an answer, sends the mouse and context events and
// hands back the entries of the last popup recorded, so it serves the list tests and the command
// tests alike. The copied element outlives a single test and adds an entry to the menu, so the
// fixture clears it after each one.
const QString E = QStringLiteral("-");

class Kontextmeny : public BildTest
{
protected:
    void TearDown() override
    {
        // A copy left behind would put "Paste Appearance" into the menus of the next test.
        kopieratElement.reset();
        BildTest::TearDown();
    }
    // A right click at the document point; the popup answers with `val`.
    QStringList Hogerklick(qint64 x, qint64 y, const QString& val = {})
    {
        const QPoint p = Pix(x, y);
        QTest::mousePress(bild(), Qt::RightButton, {}, p);
        if (!val.isEmpty())
            script.popupChoices.append(val);
        // sendEvent delivers at once, so the answer has to be queued before this point.
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, bild()->mapToGlobal(p));
        QApplication::sendEvent(bild(), &e);
        QTest::mouseRelease(bild(), Qt::RightButton, {}, p);
        return script.popups().isEmpty() ? QStringList() : script.popups().last();
    }
};

TEST_F(Kontextmeny, EntriesFollowTheSelectionAndTheCopiedElement)
{
    auto o = AddCause(h1);
    o->Xpos = 700;
    o->Ypos = 400;
    // As after every change: the margin pass gathers the boxes the hit search trusts.
    fonster->document().change(AnalysisDocument::Measure, {});
    const QStringList vanliga { QStringLiteral("Reset Size"), E, QStringLiteral("Cut"), QStringLiteral("Copy"),
        QStringLiteral("Paste") };
    const QStringList slut { E, QStringLiteral("Clear") };
    const QStringList handelse
        = QStringList { QStringLiteral("Edit Part…"), E, QStringLiteral("New Event…"), QStringLiteral("New Deviation…"),
              QStringLiteral("New Barrier…"), QStringLiteral("New Cause…"), QStringLiteral("New Text Box…"), E }
        + vanliga;
    const QStringList orsak
        = QStringList { QStringLiteral("Edit Part…"), E, QStringLiteral("New Cause…"), E } + vanliga;
    const QStringList text = QStringList { QStringLiteral("Edit Part…"), E } + vanliga;

    EXPECT_EQ(Hogerklick(h1->Xpos + 10, h1->Ypos + 10), handelse + slut);
    EXPECT_EQ(Hogerklick(710, 410), orsak + slut);
    // A text box keeps its place as an offset from its event, so the event's corner is added to
    // get the document point.
    EXPECT_EQ(Hogerklick(h1->Xpos + this->text->Xpos + 5, h1->Ypos + this->text->Ypos + 5), text + slut);
    kopieratElement = CloneElement(*h1);
    EXPECT_EQ(
        Hogerklick(h1->Xpos + 10, h1->Ypos + 10), handelse + QStringList { QStringLiteral("Paste Appearance") } + slut);
    // The cause's 11 entries (4 + 5 + 2) plus "Paste Appearance".
    EXPECT_EQ(Hogerklick(710, 410).size(), 12);
    EXPECT_EQ(Hogerklick(h1->Xpos + 10, h1->Ypos + 400),
        (QStringList { QStringLiteral("New Event…"), E, QStringLiteral("Paste") }));
    // The last click hit no element, and that cleared the selection.
    EXPECT_EQ(Analysis(*fonster).valtElement, nullptr);
    EXPECT_EQ(NyaSnapshots(), 0);
}

TEST_F(Kontextmeny, ChoicesRunTheirCommandsByCaptionIgnoringCase)
{
    Hogerklick(h1->Xpos + 10, h1->Ypos + 400, QStringLiteral("Paste"));
    EXPECT_EQ(script.messages(), QStringList { QStringLiteral("There is nothing to paste.") });
    EXPECT_EQ(NyaSnapshots(), 0);

    // Puts the event in a state that differs from the reset one, so the checks below can't pass
    // without the command running.
    h1->fastVidd = false;
    h1->w = 300;
    Hogerklick(h1->Xpos + 10, h1->Ypos + 10, QStringLiteral("Reset Size"));
    EXPECT_TRUE(h1->fastVidd);
    EXPECT_EQ(h1->w, h1->minMaxVidd);
    EXPECT_EQ(NyaSnapshots(), 1);

    EXPECT_TRUE(huvudbilden_ContextualMenuAction(*fonster, QStringLiteral("Adjust Everything")));
    // The count runs from the start of the test: still 1 means this caption is accepted without
    // recording a snapshot.
    EXPECT_EQ(NyaSnapshots(), 1);
    h1->fastVidd = false;
    // Only the window and a caption are passed, so the command finds h1 through the window's own
    // state, not through a click.
    EXPECT_TRUE(huvudbilden_ContextualMenuAction(*fonster, QStringLiteral("reset size")));
    EXPECT_TRUE(h1->fastVidd);
}

TEST_F(Kontextmeny, PasteAppearanceTakesTheCopiedLookWithoutLayout)
{
    auto kalla = CloneElement(*h1);
    kalla->backColor = Colour(0x00FF00);
    kopieratElement = kalla;
    // The next event's place shows whether a layout pass ran.
    const qint64 x2 = H(1)->Xpos;
    Hogerklick(h1->Xpos + 10, h1->Ypos + 10, QStringLiteral("Paste Appearance"));
    EXPECT_EQ(h1->backColor, Colour(0x00FF00));
    EXPECT_EQ(H(1)->Xpos, x2);
    EXPECT_EQ(NyaSnapshots(), 1);
}

} // namespace
