// The event edit dialog: its window, loading every field and storing it on OK,
// the column values, the arrow styles, fonts, the ways out, and the preview.
#include "dialogs/EditHandelseFonster.h"

#include "DialogHjalp.h"
#include "Dialogfixtur.h"
#include "ScriptedUserInteraction.h"
#include "dialogs/ExempelBild.h"
#include "dialogs/Falttext.h"
#include "dialogs/FargValjarRuta.h"
#include "model/Handelse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace
{

using Fonster = EditHandelseFonster;

// The events made here carry the id H3, which the window title is expected to show as E3. Five
// columns are defined, yet the column popup is expected to offer just the last two. Line size,
// arrow style and the rest stay at what Create gives, and some tests lean on those defaults, such
// as the line size of 2.
std::shared_ptr<Handelse> NyHandelse()
{
    auto h = Handelse::Create(QStringLiteral("Pump stopped"));
    h->IDNRStr = QStringLiteral("H3");
    h->DefineKolumner({ "IDNR", "Title", "Description", "What happened?", "Who was involved?" });
    return h;
}

// The fixture holds the scripted user and installs it for the length of a test. Kor queues an
// answer in it, and DoDialog is then run, so the answer acts on the very dialog that the code
// under test opened.
class EditHandelse : public ::testing::Test
{
protected:
    void SetUp() override { SetUserInteraction(&script); }
    // The pointer must be taken back here, because script is a member and is destroyed with the
    // fixture right after this.
    void TearDown() override { SetUserInteraction(nullptr); }

    // Runs a new dialog on the event; `user` acts on the shown dialog, then OK is
    // pressed unless the user closed the dialog.
    bool Kor(const std::shared_ptr<Handelse>& h, const std::function<void(Fonster&)>& user = {})
    {
        // The captures by reference hold because DoDialog is called further down in the same
        // function, while `user` and `h` still live. Assigning the list, rather than appending to
        // it, drops any answer left from an earlier run in the same test.
        script.dialogs = { [&](QDialog& d) {
            // A cast to a reference throws std::bad_cast when another kind of dialog turns up,
            // which ends the test as a failure instead of going on with a wrong pointer.
            auto& f = dynamic_cast<Fonster&>(d);
            f.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
            if (user)
                user(f);
            // Some callers leave by Cancel, Escape, the close box or Return. The dialog is hidden
            // by then, and its result must stand as it is, so OK is clicked just when the window
            // is still open.
            if (f.isVisible())
                QTest::mouseClick(f.OKButton, Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
            // The dialog's own result becomes the answer of the run: Accepted after OK, Rejected
            // after the other ways out. DoDialog is expected to turn it into true or false.
            return f.result();
        } };
        Fonster f;
        return f.DoDialog(h);
    }

    ScriptedUserInteraction script;
};

} // namespace

// A window that was given no event is compared with a table of its controls. Rows and widgets are
// paired by object name and index, so the order of the rows doesn't matter.
TEST_F(EditHandelse, IsBuiltAsDrawn)
{
    Fonster f;
    EXPECT_EQ(f.objectName(), QStringLiteral("EditHandelseFonster"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Event"));
    EXPECT_EQ(f.size(), QSize(712, 481));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The value -1 stands for no arrow style chosen, in line with the radio buttons, which are
    // expected to be unchecked here.
    EXPECT_EQ(f.tempTyp, -1);
    EXPECT_FALSE(f.changeOK);

    struct Control {
        const char* name;
        // Several controls share one object name, such as the five typRButton, and their dynamic
        // property "index" tells them apart. Controls without that property use -1.
        int index;
        QRect place;
        QString text; // caption, or empty
        // A child that merely lies outside its window still counts as visible in Qt, so false
        // means that the control is hidden explicitly. That goes for xField at y -92 as well as
        // for nastaRadCB, whose place is well inside the window.
        bool shown;
    };
    const QList<Control> controls = {
        { "OKButton", -1, { 612, 439, 80, 22 }, "OK", true },
        { "PushButton2", -1, { 520, 439, 80, 22 }, "Cancel", true },
        { "kolumnNamnPopup", -1, { 130, 48, 220, 22 }, "", true },
        { "Label8", -1, { 20, 191, 98, 20 }, "Arrow to Event:", true },
        { "typRButton", 0, { 130, 191, 220, 20 }, "Solid", true },
        { "typRButton", 2, { 130, 287, 220, 20 }, "None", true },
        { "typRButton", 1, { 130, 223, 220, 20 }, "Dotted", true },
        { "beskrivningField", -1, { 130, 351, 220, 96 }, "", true },
        { "Label1", -1, { 20, 16, 98, 20 }, "Title:", true },
        { "Label2", -1, { 20, 351, 98, 19 }, "Description:", true },
        { "Label9", -1, { 20, 49, 98, 20 }, "Columns:", true },
        { "kolumnDataField", -1, { 130, 82, 220, 96 }, "", true },
        { "namnField", -1, { 130, 14, 220, 22 }, "", true },
        { "yField", -1, { 620, -65, 60, 22 }, "", false },
        { "Label10", -1, { 596, -64, 20, 20 }, "Y:", false },
        { "hField", -1, { 814, 83, 60, 22 }, "", false },
        { "Label11", -1, { 704, 84, 98, 20 }, "Height:", false },
        { "xField", -1, { 620, -92, 60, 22 }, "", false },
        { "Label12", -1, { 596, -91, 20, 20 }, "X:", false },
        { "wField", -1, { 814, 49, 60, 22 }, "", false },
        { "Label13", -1, { 704, 50, 98, 20 }, "Width:", false },
        { "linesizeField", -1, { 472, 82, 60, 22 }, "", true },
        { "exempelBild", -1, { 472, 311, 220, 100 }, "", true },
        { "Label14", -1, { 362, 83, 98, 20 }, "Frame Size:", true },
        { "Label15", -1, { 362, 191, 98, 20 }, "Font:", true },
        { "textsizeField", -1, { 472, 223, 60, 22 }, "", true },
        { "fontMenu", -1, { 472, 190, 220, 22 }, "", true },
        { "Label16", -1, { 362, 158, 98, 20 }, "Fill Color:", true },
        { "Label17", -1, { 362, 224, 98, 20 }, "Size:", true },
        { "Label18", -1, { 362, 262, 98, 20 }, "Color:", true },
        { "Label19", -1, { 362, 121, 98, 20 }, "Color:", true },
        { "fargValjare", 2, { 472, 257, 60, 25 }, "", true },
        { "fargValjare", 1, { 472, 153, 60, 25 }, "", true },
        { "fargValjare", 0, { 472, 116, 60, 25 }, "", true },
        { "nastaRadCB", -1, { 20, 117, 98, 20 }, "Place Event on New Row", false },
        { "autoSizeCheck", -1, { 472, 16, 208, 20 }, "Fixed Width", true },
        { "autoPosCheck", -1, { 741, 16, 208, 20 }, "Automatic Position", false },
        { "typRButton", 3, { 130, 255, 220, 20 }, "Dotted, Event On New Row", true },
        { "typRButton", 4, { 130, 319, 220, 20 }, "None, Event On New Row", true },
        { "autoHeightCheck", -1, { 472, 49, 208, 20 }, "Auto Height", true },
    };
    // Children report themselves as visible only once their window is shown, so the comparison has
    // to wait for this.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The loop checks only widgets that exist, so a control that was gone would go unnoticed.
    // Counting the matches catches that, and also a second widget with the same name and index.
    int found = 0;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        // A property that isn't set comes back as an invalid QVariant, which the comparison below
        // turns into -1.
        const QVariant index = w->property("index");
        for (const Control& c : controls) {
            if (w->objectName() != QLatin1String(c.name) || (index.isValid() ? index.toInt() : -1) != c.index)
                continue;
            ++found;
            SCOPED_TRACE(testing::Message() << c.name << c.index);
            EXPECT_EQ(w->geometry(), c.place);
            EXPECT_EQ(w->isVisible(), c.shown);
            // Stays empty for a widget that is neither a label nor a button, which is why edits,
            // popups and swatches have "" in the table.
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            EXPECT_EQ(text, c.text);
        }
    }
    EXPECT_EQ(found, controls.size());
    for (QRadioButton* b : f.typRButton)
        EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(f.autoSizeCheck->isChecked());
    EXPECT_TRUE(f.autoHeightCheck->isChecked());
    EXPECT_TRUE(f.OKButton->isDefault());
    // The radio buttons are visited from top to bottom and not by index: 0, 1, 3, 2, 4 lie at y
    // 191, 223, 255, 287 and 319. The two check boxes come after OK and Cancel although they stand
    // near the top.
    EXPECT_EQ(TabOrdning(K<QLineEdit>(f, "namnField")),
        QStringList({ "namnField", "kolumnNamnPopup", "kolumnDataField", "typRButton0", "typRButton1", "typRButton3",
            "typRButton2", "typRButton4", "beskrivningField", "linesizeField", "fontMenu", "textsizeField", "OKButton",
            "PushButton2", "autoSizeCheck", "autoHeightCheck" }));
    // Swatches and preview take no focus, so neither Tab nor a click on them pulls it out of a
    // text field.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(K<FargValjarRuta>(f, "fargValjare", i)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.exempelBild->focusPolicy(), Qt::NoFocus);
}

// A null event has to be turned down before the dialog is run: the result is false and the script
// has recorded no shown dialog.
TEST_F(EditHandelse, WithoutAnEventNothingIsShown)
{
    Fonster f;
    EXPECT_FALSE(f.DoDialog(nullptr));
    EXPECT_TRUE(script.shown.isEmpty());
}

// Checks a full round trip: the values loaded differ from those set afterwards, so a control that
// isn't loaded or isn't stored shows up as a wrong value.
TEST_F(EditHandelse, LoadsEveryFieldAndOkStoresWhatTheControlsHold)
{
    auto h = NyHandelse();
    h->namn = QStringLiteral("Pump stopped");
    h->beskrivning = QStringLiteral("First\nsecond\u00a0line");
    h->Xpos = 140, h->Ypos = -20, h->w = 120, h->h = 44;
    h->lineSize = 3, h->fontSize = -2;
    // The top bytes differ (7F, 00 and 01), so a swatch that dropped or replaced that byte on
    // loading would be noticed.
    h->frameColor = Colour(0x7F112233), h->backColor = Colour(0x00FFFFF0), h->textColor = Colour(0x01000000);
    h->fastVidd = false, h->autoHojd = true, h->automatiskPlacering = false;
    h->rutFont = QStringLiteral("Calibri"); // no installed family: a row of its own

    EXPECT_TRUE(Kor(h, [](Fonster& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Edit Event: E3"));
        EXPECT_EQ(K<QLineEdit>(f, "namnField")->text(), QStringLiteral("Pump stopped"));
        // The title opens focused and fully selected, which is why the "A" typed further down
        // replaces it instead of being added to it.
        EXPECT_EQ(K<QLineEdit>(f, "namnField")->selectedText(), QStringLiteral("Pump stopped"));
        EXPECT_TRUE(K<QLineEdit>(f, "namnField")->hasFocus());
        // QPlainTextEdit::toPlainText gives a no-break space back as an ordinary one. The text is
        // read through LasText so that U+00A0 can still be compared.
        EXPECT_EQ(LasText(*K<QPlainTextEdit>(f, "beskrivningField")), QStringLiteral("First\nsecond\u00a0line"));
        EXPECT_EQ(f.xField->text(), "140");
        EXPECT_EQ(f.yField->text(), "-20");
        EXPECT_EQ(f.wField->text(), "120");
        EXPECT_EQ(f.hField->text(), "44");
        EXPECT_EQ(K<QLineEdit>(f, "linesizeField")->text(), "3");
        EXPECT_EQ(K<QLineEdit>(f, "textsizeField")->text(), "-2");
        EXPECT_EQ(K<FargValjarRuta>(f, "fargValjare", 0)->GetFarg(), Colour(0x7F112233));
        EXPECT_EQ(K<FargValjarRuta>(f, "fargValjare", 1)->GetFarg(), Colour(0x00FFFFF0));
        EXPECT_EQ(K<FargValjarRuta>(f, "fargValjare", 2)->GetFarg(), Colour(0x01000000));
        EXPECT_FALSE(f.autoSizeCheck->isChecked());
        EXPECT_TRUE(f.autoHeightCheck->isChecked());
        EXPECT_FALSE(f.autoPosCheck->isChecked());
        EXPECT_EQ(K<QComboBox>(f, "fontMenu")->currentText(), QStringLiteral("Calibri"));

        // Typing replaces the selected title; the rest is set as a user would.
        QTest::keyClicks(K<QLineEdit>(f, "namnField"), "A");
        // The title holds a single line, so breaks become spaces, with \r\n counting as one:
        // "A\r\nB\rC\nD" is stored as "A B C D".
        K<QLineEdit>(f, "namnField")->insert(QStringLiteral("\r\nB\rC\nD"));
        // A lone \r ends up as \n in the stored description, unlike in the title, where a break
        // turns into a space.
        K<QPlainTextEdit>(f, "beskrivningField")->setPlainText(QStringLiteral("one\rtwo"));
        K<QLineEdit>(f, "linesizeField")->setText(QStringLiteral("2.9"));
        K<QLineEdit>(f, "textsizeField")->setText(QStringLiteral("abc"));
        K<FargValjarRuta>(f, "fargValjare", 0)->SetFarg(Colour(0x05010203));
        K<FargValjarRuta>(f, "fargValjare", 1)->SetFarg(Colour(0xFF040506));
        // The top byte 80 is given on purpose: the text colour is expected to be stored as
        // 0x01070809, while the two other colours keep the top byte of their swatch.
        K<FargValjarRuta>(f, "fargValjare", 2)->SetFarg(Colour(0x80070809));
        f.autoSizeCheck->setChecked(true);
        f.autoHeightCheck->setChecked(false);
        K<QComboBox>(f, "fontMenu")->setCurrentText(QStringLiteral("Carlito"));
    }));
    EXPECT_EQ(h->namn, QStringLiteral("A B C D"));
    EXPECT_EQ(h->beskrivning, QStringLiteral("one\ntwo"));
    EXPECT_EQ(h->lineSize, 2);
    EXPECT_EQ(h->fontSize, 0);
    EXPECT_EQ(h->frameColor, Colour(0x05010203));
    EXPECT_EQ(h->backColor, Colour(0xFF040506));
    EXPECT_EQ(h->textColor, Colour(0x01070809)); // always transparency 1
    EXPECT_TRUE(h->fastVidd);
    EXPECT_FALSE(h->autoHojd);
    // The check box for this is hidden and the test leaves it alone, so the loaded false has to
    // come back unchanged.
    EXPECT_FALSE(h->automatiskPlacering);
    EXPECT_EQ(h->rutFont, QStringLiteral("Carlito"));
    // Never changed by the dialog.
    EXPECT_EQ(h->Xpos, 140);
    EXPECT_EQ(h->Ypos, -20);
    EXPECT_EQ(h->w, 120);
    EXPECT_EQ(h->h, 44);
}

TEST_F(EditHandelse, NumbersAreStoredAsTypedTruncatedAndSaturated)
{
    const qint64 kMax = std::numeric_limits<qint64>::max();
    // The leading number of the text counts and its fraction is cut towards zero, so "-7.9" gives
    // -7 and "12abc" gives 12. Too large a number, even "1e999", which is beyond a double, stops
    // at the limit of qint64, while the words "inf" and "nan" give 0. The lowest value is written
    // as -kMax - 1, since +kMax + 1 would overflow.
    const QList<std::pair<QString, qint64>> cases = {
        { "2.9", 2 },
        { "-3", -3 },
        { "-7.9", -7 },
        { "0", 0 },
        { "", 0 },
        { "abc", 0 },
        { "12abc", 12 },
        { "1e30", kMax },
        { "-1e30", -kMax - 1 },
        { "1e999", kMax },
        { "inf", 0 },
        { "nan", 0 },
    };
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text.toStdString());
        auto h = NyHandelse();
        // The init capture gives the lambda a plain reference to the text, as a C++17 lambda can't
        // capture a structured binding by its own name.
        EXPECT_TRUE(Kor(h, [&typed = text](Fonster& f) {
            K<QLineEdit>(f, "linesizeField")->setText(typed);
            K<QLineEdit>(f, "textsizeField")->setText(typed);
            // Grabbing forces a paint while texts such as "nan", "1e30" or "" still stand in the
            // fields, before OK turns them into whole numbers.
            f.exempelBild->grab(); // the preview draws whatever is typed
        }));
        EXPECT_EQ(h->lineSize, stored);
        EXPECT_EQ(h->fontSize, stored);
    }
}

// One row of five buttons stands for two stored numbers. With rad 0 the button is typ itself; with
// any other rad, typ 1 and 2 move to buttons 3 and 4. Picking a button is translated back on OK,
// so button 4 stores typ 2 and rad 1.
TEST_F(EditHandelse, ArrowStyles)
{
    struct Case {
        qint64 typ, rad;
        // A typ outside 0 to 2 matches no button, and tempTyp is then -1.
        int selected; // -1: no button
        int chosen; // the button the user picks; -1: none
        qint64 typ2, rad2; // stored by OK
    };
    // Storing also tidies rad: (1, 5) selects button 3 and comes back as (1, 1), and (0, 1) comes
    // back as (0, 0), since Solid has no new-row form. A typ without a button is kept as it was
    // with its rad, so (-1, 1) survives OK until the user picks a style, as the last row does.
    const QList<Case> cases = {
        { 0, 0, 0, -1, 0, 0 },
        { 1, 0, 1, -1, 1, 0 },
        { 2, 0, 2, -1, 2, 0 },
        { 1, 1, 3, -1, 1, 1 },
        { 2, 1, 4, -1, 2, 1 },
        { 0, 1, 0, -1, 0, 0 },
        { 1, 5, 3, -1, 1, 1 },
        { 3, 0, -1, -1, 3, 0 },
        { -1, 1, -1, -1, -1, 1 },
        { 0, 0, 0, 4, 2, 1 },
        { 1, 1, 3, 2, 2, 0 },
        { 7, 7, -1, 3, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typ << "," << c.rad << " pick " << c.chosen);
        auto h = NyHandelse();
        h->typ = c.typ;
        h->rad = c.rad;
        EXPECT_TRUE(Kor(h, [&c](Fonster& f) {
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(f.typRButton[i]->isChecked(), i == c.selected) << i;
            EXPECT_EQ(f.tempTyp, c.selected);
            // The hidden check box follows the loaded rad and not the button: for (0, 1) it is
            // checked while button 0 is selected. The rad of 0 stored in that case therefore can't
            // be a plain copy of it.
            EXPECT_EQ(f.nastaRadCB->isChecked(), c.rad != 0);
            if (c.chosen >= 0) {
                // The click goes 5 pixels in from the left edge. A radio button takes clicks on
                // its indicator and caption, not on its full width of 220, so the default centre
                // at x 110 could miss a short caption such as "None".
                QTest::mouseClick(f.typRButton[c.chosen], Qt::LeftButton, {}, QPoint(5, 10));
                EXPECT_EQ(f.tempTyp, c.chosen);
                // Buttons 3 and 4 are the two with "Event On New Row" in their caption, and
                // picking one updates the hidden check box at once.
                EXPECT_EQ(f.nastaRadCB->isChecked(), c.chosen > 2);
            }
        }));
        EXPECT_EQ(h->typ, c.typ2);
        EXPECT_EQ(h->rad, c.rad2);
    }
}

// Each column keeps what was typed in it while the dialog is open, from one
// choice of the column to the next; only OK writes the values into the event,
// and every way out but OK leaves them as they were, byte for byte.
TEST_F(EditHandelse, ColumnValuesTypedAreKeptPerColumnAndOnlyOkWritesThem)
{
    // These steps run before each way out, so OK and the cancelling ways face exactly the same
    // typed values.
    const auto typ = [](Fonster& f) {
        EXPECT_EQ(f.kolumnNamnPopup->count(), 2);
        EXPECT_EQ(f.kolumnNamnPopup->currentText(), QStringLiteral("What happened?"));
        // The event holds "It\r\nstopped\rtwice"; both kinds of break are shown as \n.
        EXPECT_EQ(f.kolumnDataField->toPlainText(), QStringLiteral("It\nstopped\ntwice"));
        f.kolumnNamnPopup->setCurrentIndex(1);
        EXPECT_EQ(f.kolumnDataField->toPlainText(), QStringLiteral("Anna"));
        // The typed text has to land after "Anna", wherever the cursor was left when the text was
        // filled in.
        f.kolumnDataField->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.kolumnDataField, " and Bo");
        // Going away and back makes the area reload its text, so the addition must have been kept
        // per column outside the area itself.
        f.kolumnNamnPopup->setCurrentIndex(0);
        f.kolumnNamnPopup->setCurrentIndex(1);
        EXPECT_EQ(f.kolumnDataField->toPlainText(), QStringLiteral("Anna and Bo"));
    };
    // The empty function at the end is the OK case: Kor gets a callback that leaves the dialog
    // open and then presses OK itself.
    const QList<std::function<void(Fonster&)>> ways = {
        [](Fonster& f) { QTest::mouseClick(f.PushButton2, Qt::LeftButton); },
        [](Fonster& f) { QTest::keyClick(K<QLineEdit>(f, "namnField"), Qt::Key_Escape); },
        [](Fonster& f) { f.close(); }, {}, // OK
    };
    for (qsizetype i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(i);
        auto h = NyHandelse();
        h->Kolumner.setValue("What happened?", QStringLiteral("It\r\nstopped\rtwice"));
        h->Kolumner.setValue("Who was involved?", QStringLiteral("Anna"));
        // The state before the run still holds \r\n and the lone \r. A cancelled run must match
        // it, so even a mere tidying of line breaks would be caught.
        const Dictionary fore = h->Kolumner;
        const bool ok = Kor(h, [&](Fonster& f) {
            typ(f);
            if (ways[i])
                ways[i](f);
        });
        EXPECT_EQ(ok, !ways[i]);
        if (ok) {
            // Shown values are stored with LF, typed ones as typed.
            EXPECT_EQ(h->Kolumner.value("What happened?").toText(), QStringLiteral("It\nstopped\ntwice"));
            EXPECT_EQ(h->Kolumner.value("Who was involved?").toText(), QStringLiteral("Anna and Bo"));
            // The columns that the popup doesn't offer, such as IDNR, must not get a key through
            // OK.
            EXPECT_EQ(h->Kolumner.keys(), QStringList({ "What happened?", "Who was involved?" }));
        } else {
            EXPECT_EQ(h->Kolumner, fore);
        }
    }
}

// This event never had its columns defined, so the popup is empty and the data area is disabled.
TEST_F(EditHandelse, WithoutColumnsTypingCreatesNoKey)
{
    auto h = Handelse::Create(QStringLiteral("E"));
    EXPECT_TRUE(Kor(h, [](Fonster& f) {
        EXPECT_EQ(f.kolumnNamnPopup->count(), 0);
        EXPECT_FALSE(f.kolumnDataField->isEnabled());
        // Setting the text from code works on a disabled area too. With no column selected there
        // is nowhere to keep it, and it must not end up under a made-up or empty key.
        f.kolumnDataField->setPlainText(QStringLiteral("lost?"));
        f.kolumnNamnPopup->clear();
    }));
    EXPECT_TRUE(h->Kolumner.isEmpty());
}

TEST_F(EditHandelse, EveryWayOutButOkLeavesTheEventAsItWas)
{
    const QList<std::function<void(Fonster&)>> ways = {
        [](Fonster& f) { QTest::mouseClick(f.PushButton2, Qt::LeftButton); },
        [](Fonster& f) { QTest::keyClick(K<QLineEdit>(f, "namnField"), Qt::Key_Escape); },
        [](Fonster& f) { f.close(); },
    };
    for (const auto& way : ways) {
        auto h = NyHandelse();
        // Starts as style 1, so that the switch to button 4, which would store typ 2, can be told
        // from an untouched event.
        h->typ = 1;
        EXPECT_FALSE(Kor(h, [&way](Fonster& f) {
            K<QLineEdit>(f, "namnField")->setText(QStringLiteral("other"));
            f.typRButton[4]->setChecked(true);
            K<QLineEdit>(f, "linesizeField")->setText(QStringLiteral("9"));
            way(f);
        }));
        EXPECT_EQ(h->namn, QStringLiteral("Pump stopped"));
        EXPECT_EQ(h->typ, 1);
        // The value 2 is the default of a new event; the typed "9" must not reach it.
        EXPECT_EQ(h->lineSize, 2);
    }
}

// The script answers Accepted without showing the dialog or clicking OK, and the controls must
// still be stored. Storing therefore has to hang on the result of the run, not on the button's
// click. The text colour shows that it happened: 0x00123456 comes back with the top byte 01.
TEST_F(EditHandelse, ARunAcceptedForTheUserCountsAsOk)
{
    auto h = NyHandelse();
    h->typ = 2;
    h->textColor = Colour(0x00123456);
    script.dialogs = { [](QDialog&) { return int(QDialog::Accepted); } };
    Fonster f;
    EXPECT_TRUE(f.DoDialog(h));
    EXPECT_EQ(h->namn, QStringLiteral("Pump stopped"));
    EXPECT_EQ(h->typ, 2);
    EXPECT_EQ(h->textColor, Colour(0x01123456));
}

TEST_F(EditHandelse, ReturnTypesALineBreakInTheTextAreasAndIsOkElsewhere)
{
    auto h = NyHandelse();
    EXPECT_TRUE(Kor(h, [](Fonster& f) {
        for (QPlainTextEdit* area : { K<QPlainTextEdit>(f, "beskrivningField"), f.kolumnDataField }) {
            area->setFocus();
            // While a text area has the focus OK isn't the default button, so Return stays with
            // the area and breaks the line.
            EXPECT_FALSE(f.OKButton->isDefault());
            QTest::keyClicks(area, "a");
            QTest::keyClick(area, Qt::Key_Return);
            QTest::keyClicks(area, "b");
            EXPECT_TRUE(f.isVisible());
        }
        K<QLineEdit>(f, "namnField")->setFocus();
        EXPECT_TRUE(f.OKButton->isDefault());
        // Return in the title accepts the dialog, so it is hidden when Kor gets control back and
        // OK isn't clicked a second time.
        QTest::keyClick(K<QLineEdit>(f, "namnField"), Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    }));
    EXPECT_EQ(h->beskrivning, QStringLiteral("a\nb"));
    // The first offered column is selected on opening, so text typed without touching the popup
    // belongs to "What happened?".
    EXPECT_EQ(h->Kolumner.value("What happened?").toText(), QStringLiteral("a\nb"));
}

TEST_F(EditHandelse, FontsNotInstalledAreKeptAndNeverStoredEmpty)
{
    struct Case {
        QString font;
        QString row; // selected row, empty: none
        QString stored;
    };
    // A family that isn't installed gets its own row and is stored unchanged. An installed one is
    // found whatever its letter case and stored in the spelling of the list, so "carlito" becomes
    // "Carlito". An empty name selects no row and stays empty after OK.
    const QList<Case> cases = {
        { "Calibri", "Calibri", "Calibri" },
        { "carlito", "Carlito", "Carlito" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.toStdString());
        auto h = NyHandelse();
        h->rutFont = c.font;
        EXPECT_TRUE(Kor(h, [&c](Fonster& f) {
            const QComboBox* fontMenu = K<QComboBox>(f, "fontMenu");
            EXPECT_EQ(fontMenu->currentIndex() >= 0 ? fontMenu->currentText() : QString(), c.row);
        }));
        EXPECT_EQ(h->rutFont, c.stored);
    }
}

TEST_F(EditHandelse, TheTextFieldsOfferTheirOwnMenuTheNumberFieldsTheirs)
{
    Fonster f;
    // The list type is spelled out because the pointers have different types, from which the loop
    // couldn't deduce a common one. With the custom policy a widget emits a signal for its menu
    // instead of opening its built-in one.
    for (QWidget* w : std::initializer_list<QWidget*> {
             K<QLineEdit>(f, "namnField"), K<QPlainTextEdit>(f, "beskrivningField"), f.kolumnDataField })
        EXPECT_EQ(w->contextMenuPolicy(), Qt::CustomContextMenu) << w->objectName().toStdString();
    for (QLineEdit* w : { K<QLineEdit>(f, "linesizeField"), K<QLineEdit>(f, "textsizeField") })
        EXPECT_EQ(w->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(EditHandelse, ThePreviewDrawsTheControlsNotTheEvent)
{
    auto h = NyHandelse();
    h->backColor = Colour(0x00FFFFF0);
    h->frameColor = Colour(0x00000000);
    EXPECT_TRUE(Kor(h, [](Fonster& f) {
        QImage bild = f.exempelBild->grab().toImage();
        EXPECT_EQ(bild.size(), QSize(220, 100));
        // The corner of the image lies outside the sample box and stays white. (10, 10) is the
        // corner of its frame and (100, 70) lies in the fill below the title.
        EXPECT_EQ(bild.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(bild.pixel(10, 10), qRgb(0, 0, 0));
        EXPECT_EQ(bild.pixel(100, 70), qRgb(255, 255, 240));

        // From here on the controls differ from the event, which isn't written until OK, so the
        // new colours can come only from the controls.
        K<FargValjarRuta>(f, "fargValjare", 1)->SetFarg(Colour(0x0000FF00));
        K<FargValjarRuta>(f, "fargValjare", 0)->SetFarg(Colour(0x00FF0000));
        K<QLineEdit>(f, "linesizeField")->setText(QStringLiteral("4.9"));
        bild = f.exempelBild->grab().toImage();
        EXPECT_EQ(bild.pixel(100, 70), qRgb(0, 255, 0));
        EXPECT_EQ(bild.pixel(13, 50), qRgb(255, 0, 0));
        // The frame grows inwards from x 10, so a pen of 4.9 reaches 14.9 and covers nine tenths
        // of pixel 14: red is about 0.9 * 255 = 229. With a pen of 4 the pixel would be plain
        // green, with red 0.
        EXPECT_GT(qRed(bild.pixel(14, 50)), 200); // a pen of 4.9, not 4
        EXPECT_EQ(bild.pixel(16, 50), qRgb(0, 255, 0));
    }));
}

TEST_F(EditHandelse, ThePreviewFollowsTheTitleSizesFontAndAPickedColour)
{
    auto h = NyHandelse();
    EXPECT_TRUE(Kor(h, [this](Fonster& f) {
        Malningar malningar(f.exempelBild);
        // Paints still pending from earlier steps are let through before the counter is reset, so
        // that just those caused by `act` count. The second round is needed because Qt delivers
        // update() through the event loop.
        auto repaints = [&](const std::function<void()>& act) {
            QCoreApplication::processEvents();
            malningar.antal = 0;
            act();
            QCoreApplication::processEvents();
            return malningar.antal > 0;
        };
        EXPECT_TRUE(repaints([&] { QTest::keyClicks(K<QLineEdit>(f, "namnField"), "x"); }));
        EXPECT_TRUE(repaints([&] { K<QLineEdit>(f, "linesizeField")->setText("5"); }));
        EXPECT_TRUE(repaints([&] { K<QLineEdit>(f, "textsizeField")->setText("14"); }));
        // Chosen by name: which family sits in which row depends on the fonts installed.
        EXPECT_TRUE(repaints([&] { K<QComboBox>(f, "fontMenu")->setCurrentText(QStringLiteral("Carlito")); }));
        EXPECT_TRUE(repaints([&] { QTest::mouseClick(f.exempelBild, Qt::LeftButton); }));
        // The description and the fixed width aren't part of the sample, so changing them must
        // cause no paint.
        EXPECT_FALSE(repaints([&] { QTest::keyClicks(K<QPlainTextEdit>(f, "beskrivningField"), "x"); }));
        EXPECT_FALSE(repaints([&] { f.autoSizeCheck->click(); }));
        // The answer has to be queued before the click, since the click opens the picker, which
        // takes its colour from the script.
        script.colours = { Colour(0x0000FF00) };
        EXPECT_TRUE(repaints([&] { QTest::mouseClick(K<FargValjarRuta>(f, "fargValjare", 1), Qt::LeftButton); }));
        EXPECT_EQ(K<FargValjarRuta>(f, "fargValjare", 1)->GetFarg(), Colour(0x0000FF00));
        // A cancelled picker changes no colour: the preview stays as it is.
        script.colours = { std::nullopt };
        EXPECT_FALSE(repaints([&] { QTest::mouseClick(K<FargValjarRuta>(f, "fargValjare", 0), Qt::LeftButton); }));
        EXPECT_EQ(f.exempelBild->grab().toImage().pixel(100, 70), qRgb(0, 255, 0));
    }));
    EXPECT_EQ(h->backColor, Colour(0x0000FF00));
}
