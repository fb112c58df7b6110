// The placement dialog: its rows with and without a selected event, the answer,
// and no way out but OK.
#include "dialogs/SetEventPlaceFonster.h"

#include "DialogHjalp.h"
#include "ScriptedUserInteraction.h"
#include "platform/widgets/Fonstertitel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

// Reads the rows in order, so a position in the list is also the row's index in the popup.
QStringList Rader(const QComboBox& popup)
{
    QStringList rows;
    for (int i = 0; i < popup.count(); ++i)
        rows.append(popup.itemText(i));
    return rows;
}

// Runs the dialog through the scripted seam and keeps what it showed at the start, for the tests
// to check after it has closed.
class Placering : public ::testing::Test
{
protected:
    void SetUp() override { SetUserInteraction(&script); }
    void TearDown() override { SetUserInteraction(nullptr); }

    // Runs a new dialog on n; `user` plays the user on the shown dialog.
    qint64 Kor(qint64 n, const std::function<void(SetEventPlaceFonster&)>& user)
    {
        // Everything is captured by reference, which holds because the step runs inside DoDialog,
        // before Kor returns. The value Kor gives back is DoDialog's own answer, not the result
        // handed to the seam.
        script.dialogs = { [&](QDialog& d) {
            auto& fonster = dynamic_cast<SetEventPlaceFonster&>(d);
            fonster.show();
            // Keys and clicks are sent only once the window is really up.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&fonster));
            // Rows and preselection are read before the user acts, as the user's part may change
            // the selection.
            rader = Rader(*fonster.PopupPlacering);
            valdVidStart = fonster.PopupPlacering->currentIndex();
            user(fonster);
            // The user's part must have ended the dialog by itself; otherwise the step would
            // answer for a dialog still open.
            EXPECT_FALSE(fonster.isVisible());
            return fonster.result();
        } };
        SetEventPlaceFonster fonster;
        return fonster.DoDialog(n);
    }

    ScriptedUserInteraction script;
    QStringList rader;
    // -2 is no index a combo box reports, not even the -1 for no selection, so a dialog that never
    // ran cannot pass for one without a preselected row.
    int valdVidStart = -2;
};

const QStringList kAlla = { "First", "Last", "Before Selected Event", "After Selected Event" };

// The plainest user: presses OK and leaves the selection as it is.
void Ok(SetEventPlaceFonster& f)
{
    QTest::mouseClick(f.PushButton1, Qt::LeftButton);
}

} // namespace

TEST_F(Placering, IsBuiltAsDrawn)
{
    SetEventPlaceFonster f;
    EXPECT_EQ(f.objectName(), QStringLiteral("SetEventPlaceFonster"));
    // Drawn 260 wide, and wider where its title bar needs it to show the title whole.
    const QString titel = QStringLiteral("ELVOR - Tool for Event Analysis");
    // The extra width goes to the label and the popup, while the button moves right by as much. If
    // the title needed 300, wider would be 40: the popup becomes 260 wide and the button starts at
    // 200, still 20 from the right edge.
    const int wider = f.width() - 260;
    EXPECT_EQ(f.width(), std::max(260, WidthForTitle(titel)));
    EXPECT_EQ(f.height(), 161);
    // Equal limits mean the user cannot resize the dialog.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    // The widget's own title stays empty; the text is set on the native window behind it.
    EXPECT_EQ(f.windowTitle(), QString());
    EXPECT_EQ(f.windowHandle()->title(), titel); // in its title bar
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f.Label2->text(), QStringLiteral("Place the Event:"));
    EXPECT_EQ(f.Label2->geometry(), QRect(20, 14, 254 + wider, 20));
    EXPECT_EQ(f.PopupPlacering->geometry(), QRect(20, 46, 220 + wider, 20));
    EXPECT_EQ(f.PushButton1->geometry(), QRect(160 + wider, 121, 80, 20));
    EXPECT_EQ(f.PushButton1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(f.PushButton1->isDefault());
    EXPECT_EQ(Rader(*f.PopupPlacering), kAlla);
    EXPECT_EQ(f.PopupPlacering->currentIndex(), 3);
    EXPECT_EQ(f.placering, 0);
    EXPECT_EQ(TabOrdning(f.PushButton1), QStringList({ "PushButton1", "PopupPlacering" }));
}

TEST_F(Placering, OkAtOnceAnswersThePreselectedRow)
{
    // Of the values tried, only 1 leaves out the two rows that refer to a selected event. The
    // answer is the index of the chosen row: Last is 1 among two rows, After Selected Event is 3
    // among four.
    struct Case {
        qint64 n;
        QStringList rows;
        qint64 answer;
    };
    const QList<Case> cases = {
        { 1, { "First", "Last" }, 1 },
        { 2, kAlla, 3 },
        { 0, kAlla, 3 },
        { -7, kAlla, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Kor(c.n, Ok), c.answer);
        EXPECT_EQ(rader, c.rows);
        EXPECT_EQ(valdVidStart, c.answer);
    }
}

TEST_F(Placering, AnswersTheRowChosenLast)
{
    EXPECT_EQ(Kor(1,
                  [](SetEventPlaceFonster& f) {
                      f.PopupPlacering->setCurrentIndex(0);
                      Ok(f);
                  }),
        0);
    // Passes through rows 0 and 2 before ending on 1, so an answer taken from the first change, or
    // from the preselected row 3, would show.
    EXPECT_EQ(Kor(2,
                  [](SetEventPlaceFonster& f) {
                      f.PopupPlacering->setCurrentIndex(0);
                      f.PopupPlacering->setCurrentIndex(2);
                      f.PopupPlacering->setCurrentIndex(1);
                      Ok(f);
                  }),
        1);
    // A use with all four rows after one with two.
    EXPECT_EQ(Kor(2,
                  [](SetEventPlaceFonster& f) {
                      f.PopupPlacering->setCurrentIndex(2);
                      Ok(f);
                  }),
        2);
    EXPECT_EQ(rader, kAlla);
}

TEST_F(Placering, EscapeAndTheWindowsCloseDoNothingReturnIsOk)
{
    EXPECT_EQ(Kor(2,
                  [](SetEventPlaceFonster& f) {
                      // Both attempts are made on the same open dialog, which must still be
                      // visible and still take input afterwards.
                      QTest::keyClick(&f, Qt::Key_Escape);
                      f.close();
                      EXPECT_TRUE(f.isVisible());
                      // One step up from the preselected row 3 gives row 2, which is the answer
                      // expected.
                      QTest::keyClick(f.PopupPlacering, Qt::Key_Up); // to Before Selected Event
                      // Sent to whichever widget has the focus, as a real keyboard would, instead
                      // of straight to the button.
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                  }),
        2);
}
