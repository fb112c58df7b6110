// The cause edit dialog: its window, the factor proposals, loading and storing
// a cause, and the preview of the rounded box.
#include "dialogs/EditOrsakFonster.h"

#include "ElementDialogFixtur.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{
// A cause with every edited field away from its default, numbered H3-O1.2.
std::shared_ptr<Orsak> Orsaken()
{
    // A new cause with the same values is built on every call, so a test can compare the one it
    // ran through the dialog with a second, untouched one.
    auto orsak = Orsak::Create(QStringLiteral("Loose cable"), Handelse::Create(QStringLiteral("E")));
    orsak->IDNRStr = QStringLiteral("H3-O1.2");
    orsak->beskrivning = QStringLiteral("First line\nsecond line");
    orsak->faktor = QStringLiteral("Weather");
    orsak->frameColor = Colour(0x05102030);
    orsak->backColor = Colour(0x00FFE0C0);
    // The top byte 40 is neither 0 nor 1, so a test can see that loading keeps it while OK
    // replaces it with 01.
    orsak->textColor = Colour(0x40800000);
    orsak->autoHojd = false;
    orsak->automatiskPlacering = false;
    orsak->fastVidd = false;
    orsak->lineSize = 3;
    orsak->fontSize = 12;
    orsak->hornRundning = -7;
    // Written in lower case on purpose: the font menu is expected to find the installed "Carlito"
    // all the same.
    orsak->rutFont = QStringLiteral("carlito");
    orsak->Xpos = 40;
    orsak->Ypos = 50;
    orsak->w = 160;
    orsak->h = 44;
    return orsak;
}

// A snapshot of a cause that can be compared in one step. The defaulted comparison covers each
// member, so a field added here is checked wherever snapshots are compared, provided that FaltAv
// fills it too.
struct Falt {
    QString namn, beskrivning, faktor, rutFont;
    Colour textColor, frameColor, backColor;
    qint64 lineSize, fontSize, hornRundning, Xpos, Ypos, w, h;
    bool autoHojd, automatiskPlacering, fastVidd;
    bool operator==(const Falt&) const = default;
};

// The values are matched to the members of Falt by position alone. Swapping two of the same type,
// such as two colours or two sizes, would still compile, so both lists must keep the same order.
Falt FaltAv(const Orsak& o)
{
    return { o.namn, o.beskrivning, o.faktor, o.rutFont, o.textColor, o.frameColor, o.backColor, o.lineSize, o.fontSize,
        o.hornRundning, o.Xpos, o.Ypos, o.w, o.h, o.autoHojd, o.automatiskPlacering, o.fastVidd };
}

// Each call paints the preview anew, so the pixel shows what the controls hold at that moment
// without running the event loop in between.
QColor Pixel(QDialog& dialog, int x, int y)
{
    return Kontroll<QWidget>(dialog, "exempelBild")->grab().toImage().pixelColor(x, y);
}
} // namespace

// Adds nothing to the base fixture, which supplies the script and the helpers that queue what the
// user does; it just gives these tests a suite of their own.
class EditOrsakTest : public ElementDialogTest
{
};

// A null cause is refused before any dialog is run, hence the false result and the empty record of
// shown dialogs.
TEST_F(EditOrsakTest, NoCauseShowsNothing)
{
    EXPECT_FALSE(EditOrsakFonster().DoDialog(nullptr));
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(EditOrsakTest, WindowShowsItsControlsAndOffersTheFactorProposals)
{
    EditOrsakFonster dialog;
    EXPECT_EQ(dialog.objectName(), "EditOrsakFonster");
    EXPECT_EQ(dialog.windowTitle(), "Cause");
    EXPECT_EQ(dialog.size(), QSize(712, 420));
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus belongs to the active window, so the test waits for activation and not merely
    // for the window to appear.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The check box autoPosCheck isn't in this set although it is looked up and found checked
    // below: it exists but is hidden.
    EXPECT_EQ(Synliga(dialog),
        (QSet<QString> { "OKButton", "PushButton2", "faktorField", "Label3", "beskrivningField", "namnField",
            "exempelBild", "linesizeField", "Label10", "Label11", "textsizeField", "fontMenu", "Label12", "Label13",
            "Label14", "Label15", "fargValjare[0]", "fargValjare[1]", "fargValjare[2]", "Label1", "Label16",
            "hornrundField", "Label17", "autoSizeCheck", "autoHeightCheck" }));
    for (const char* box : { "autoSizeCheck", "autoPosCheck", "autoHeightCheck" })
        EXPECT_TRUE(Kontroll<QCheckBox>(dialog, box)->isChecked()) << box;
    EXPECT_EQ(Tabbning(dialog, Kontroll<QWidget>(dialog, "namnField")),
        (QStringList { "namnField", "faktorField", "beskrivningField", "OKButton", "PushButton2", "linesizeField",
            "textsizeField", "fontMenu", "hornrundField", "autoSizeCheck", "autoHeightCheck" }));

    // The title and description pop up the Edit menu; the other fields keep their own.
    for (const char* field : { "namnField", "beskrivningField" })
        EXPECT_EQ(Kontroll<QWidget>(dialog, field)->contextMenuPolicy(), Qt::CustomContextMenu) << field;
    for (const char* field : { "faktorField", "linesizeField", "textsizeField", "hornrundField" })
        EXPECT_EQ(Kontroll<QWidget>(dialog, field)->contextMenuPolicy(), Qt::DefaultContextMenu) << field;

    auto* faktor = Kontroll<QComboBox>(dialog, "faktorField");
    QStringList rows;
    for (int i = 0; i < faktor->count(); ++i)
        rows.append(faktor->itemText(i));
    // Compared letter for letter, spelling and the double space in "Work resources  vs demands"
    // included, because a picked proposal is stored as it stands. The box starts on "-", which is
    // row 3 and not the first.
    EXPECT_EQ(rows,
        (QStringList { "Equipment", "Human", "Enviroment", "-", "Contributing factors outside the organisation",
            "Human error", "Governance and management of operations", "Work resources  vs demands",
            "Working Conditions", "Working hours", "Skill", "Work supervision", "Information",
            "Instructions and Procedures", "Equipment related" }));
    EXPECT_EQ(faktor->currentText(), "-");
}

// The box is narrower than its longest proposal; the open list is not.
TEST_F(EditOrsakTest, TheFactorListShowsEachProposalWhole)
{
    EditOrsakFonster dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* faktor = Kontroll<QComboBox>(dialog, "faktorField");
    faktor->showPopup();
    QAbstractItemView* lista = faktor->view();
    // The open list lives in a popup window of its own, so that window is the one to wait for.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista->window()));
    int langsta = 0;
    for (const QString& rad : EditOrsakFonster::FaktorForslag())
        langsta = std::max(langsta, lista->fontMetrics().horizontalAdvance(rad));
    // Makes sure that the test proves something: if the box were as wide as its longest proposal,
    // a list of the same width would pass too.
    EXPECT_GT(langsta, faktor->width());
    EXPECT_GE(lista->viewport()->width(), lista->sizeHintForColumn(0));
    // Strictly wider than the longest text, as the rows need some margin around it to be shown
    // without being cut.
    EXPECT_GT(lista->viewport()->width(), langsta);
    faktor->hidePopup();
}

// The dialog is left without OK, so the run ends as rejected; the checks inside it concern loading
// alone.
TEST_F(EditOrsakTest, LoadsEveryFieldIntoItsControl)
{
    const auto orsak = Orsaken();
    NastaDialog([](QDialog& d) {
        // The id H3-O1.2 is stored with other letters than the title shows: H3 reads E3 and O1.2
        // reads C1.2.
        EXPECT_EQ(d.windowTitle(), "Edit Cause: E3-C1.2");
        EXPECT_EQ(Kontroll<QLineEdit>(d, "namnField")->text(), "Loose cable");
        EXPECT_EQ(Kontroll<QLineEdit>(d, "namnField")->selectedText(), "Loose cable");
        EXPECT_EQ(Kontroll<QPlainTextEdit>(d, "beskrivningField")->toPlainText(), "First line\nsecond line");
        EXPECT_EQ(Kontroll<QComboBox>(d, "faktorField")->currentText(), "Weather");
        // "Weather" isn't one of the 15 proposals. It has to appear as the text of the box without
        // becoming a row.
        EXPECT_EQ(Kontroll<QComboBox>(d, "faktorField")->count(), 15);
        EXPECT_EQ(Farg(d, 0)->GetFarg(), Colour(0x05102030));
        EXPECT_EQ(Farg(d, 1)->GetFarg(), Colour(0x00FFE0C0));
        EXPECT_EQ(Farg(d, 2)->GetFarg(), Colour(0x40800000));
        for (const char* box : { "autoSizeCheck", "autoPosCheck", "autoHeightCheck" })
            EXPECT_FALSE(Kontroll<QCheckBox>(d, box)->isChecked()) << box;
        EXPECT_EQ(Kontroll<QLineEdit>(d, "linesizeField")->text(), "3");
        EXPECT_EQ(Kontroll<QLineEdit>(d, "textsizeField")->text(), "12");
        EXPECT_EQ(Kontroll<QLineEdit>(d, "hornrundField")->text(), "-7");
        // The installed font of that name, whatever its letter case.
        EXPECT_EQ(Kontroll<QComboBox>(d, "fontMenu")->currentText(), "Carlito");
    });
    // The steps are queued before this call, which runs them on the dialog it opens. They don't
    // accept it, so false is expected.
    EXPECT_FALSE(EditOrsakFonster().DoDialog(orsak));
}

TEST_F(EditOrsakTest, OkStoresEveryControlAndLeavesPositionAndSize)
{
    const auto orsak = Orsaken();
    orsak->rutFont = QStringLiteral("Calibri"); // no installed family: a row of its own
    NastaDialogOK([](QDialog& d) {
        Kontroll<QLineEdit>(d, "namnField")->setText("Worn seal");
        Kontroll<QPlainTextEdit>(d, "beskrivningField")->setPlainText("Seen at\nthe inspection");
        // Row 1 is "Human", the factor expected in the stored cause.
        Kontroll<QComboBox>(d, "faktorField")->setCurrentIndex(1);
        Farg(d, 0)->SetFarg(Colour(0x07ABCDEF));
        Farg(d, 1)->SetFarg(Colour(0x0200FF00));
        Farg(d, 2)->SetFarg(Colour(0x00336699));
        Kontroll<QCheckBox>(d, "autoSizeCheck")->setChecked(true);
        // This box is hidden from the user but still belongs to what OK stores, so it is set from
        // code.
        Kontroll<QCheckBox>(d, "autoPosCheck")->setChecked(true);
        Kontroll<QLineEdit>(d, "linesizeField")->setText("4");
        Kontroll<QLineEdit>(d, "textsizeField")->setText("16");
        Kontroll<QLineEdit>(d, "hornrundField")->setText("25");
        Kontroll<QComboBox>(d, "fontMenu")->setCurrentText("Carlito");
    });
    ASSERT_TRUE(EditOrsakFonster().DoDialog(orsak));

    // Starts from an untouched cause and changes just what the steps above changed. What isn't
    // mentioned must have survived OK: the position 40, 50, the size 160 by 44, and autoHojd,
    // whose box stayed unchecked.
    Falt expected = FaltAv(*Orsaken());
    expected.namn = "Worn seal";
    expected.beskrivning = "Seen at\nthe inspection";
    expected.faktor = "Human";
    expected.frameColor = Colour(0x07ABCDEF);
    expected.backColor = Colour(0x0200FF00);
    expected.textColor = Colour(0x01336699); // the text colour always gets the alpha byte 1
    expected.fastVidd = true;
    expected.automatiskPlacering = true;
    expected.lineSize = 4;
    expected.fontSize = 16;
    expected.hornRundning = 25;
    expected.rutFont = "Carlito";
    EXPECT_EQ(FaltAv(*orsak), expected);
}

// The three number fields must follow the same rule: the fraction is cut towards zero, so "-7.9"
// gives -7 and not -8, and text that holds no number gives 0. Negative numbers are stored as they
// are, even for sizes.
TEST_F(EditOrsakTest, NumberFieldsStoreTheirTextTruncated)
{
    const QList<std::pair<QString, qint64>> cases
        = { { "12.9", 12 }, { "-5", -5 }, { "", 0 }, { "abc", 0 }, { "7.9", 7 }, { "-7.9", -7 }, { "0", 0 } };
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text.toStdString());
        const auto orsak = Orsaken();
        NastaDialogOK([text = text](QDialog& d) {
            for (const char* field : { "linesizeField", "textsizeField", "hornrundField" })
                Kontroll<QLineEdit>(d, field)->setText(text);
        });
        ASSERT_TRUE(EditOrsakFonster().DoDialog(orsak));
        EXPECT_EQ(orsak->lineSize, stored);
        EXPECT_EQ(orsak->fontSize, stored);
        EXPECT_EQ(orsak->hornRundning, stored);
    }
}

// The factor box keeps its proposals: what is picked or typed is stored as it
// stands, and typing never adds, completes or re-cases a row.
TEST_F(EditOrsakTest, FactorIsAProposalOrAnyTypedText)
{
    // The typed cases aim at what an editable QComboBox does by default. Its completer ignores
    // letter case, so "human" could turn into "Human" and "Equip" into "Equipment", and Return
    // would add the typed text as a new row.
    const QList<std::pair<std::function<void(QComboBox&)>, QString>> cases = {
        { [](QComboBox& box) { box.setCurrentIndex(3); }, "-" },
        { [](QComboBox& box) { box.setCurrentIndex(7); }, "Work resources  vs demands" },
        { [](QComboBox& box) { box.clearEditText(); }, "" },
        { [](QComboBox& box) {
             box.clearEditText();
             QTest::keyClicks(&box, "Frost");
         },
            "Frost" },
        { [](QComboBox& box) {
             box.clearEditText();
             QTest::keyClicks(&box, "human");
             QTest::keyClick(&box, Qt::Key_Return);
         },
            "human" },
        { [](QComboBox& box) {
             box.clearEditText();
             QTest::keyClicks(&box, "Equip");
         },
            "Equip" },
    };
    for (const auto& [act, stored] : cases) {
        SCOPED_TRACE(stored.toStdString());
        const auto orsak = Orsaken();
        NastaDialog([act = act](QDialog& d) {
            auto* box = Kontroll<QComboBox>(d, "faktorField");
            act(*box);
            // Still 15 rows after each step, so neither typing nor Return has added one.
            EXPECT_EQ(box->count(), 15);
            // In the case that types Return the dialog is already accepted by that key. Clicking
            // OK is left for the other cases.
            if (d.result() != QDialog::Accepted)
                Kontroll<QAbstractButton>(d, "OKButton")->click();
        });
        ASSERT_TRUE(EditOrsakFonster().DoDialog(orsak));
        EXPECT_EQ(orsak->faktor, stored);
    }
}

TEST_F(EditOrsakTest, ReturnPressesOkOutsideTheDescriptionAndBreaksTheLineInIt)
{
    const auto orsak = Orsaken();
    NastaDialog([](QDialog& d) {
        auto* beskrivning = Kontroll<QPlainTextEdit>(d, "beskrivningField");
        beskrivning->setFocus();
        // The cursor goes to the end so that the break and "third" follow the loaded text instead
        // of splitting it.
        beskrivning->moveCursor(QTextCursor::End);
        QTest::keyClick(beskrivning, Qt::Key_Return);
        QTest::keyClicks(beskrivning, "third");
        EXPECT_TRUE(d.isVisible());
        Kontroll<QComboBox>(d, "faktorField")->setFocus();
        // The factor box is editable and handles Return itself, yet the key must also reach the
        // dialog and accept it.
        QTest::keyClick(Kontroll<QComboBox>(d, "faktorField"), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    ASSERT_TRUE(EditOrsakFonster().DoDialog(orsak));
    EXPECT_EQ(orsak->beskrivning, "First line\nsecond line\nthird");
}

TEST_F(EditOrsakTest, CancelEscapeAndTheCloseBoxLeaveTheCauseAsItWas)
{
    const QList<std::function<void(QDialog&)>> ways = {
        [](QDialog& d) { Kontroll<QAbstractButton>(d, "PushButton2")->click(); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    // Each round makes several kinds of change before leaving (a text, a number, a factor and a
    // colour), so that a field written too early, before the run is accepted, would show.
    for (const auto& leave : ways) {
        const auto orsak = Orsaken();
        NastaDialog([&leave](QDialog& d) {
            Kontroll<QLineEdit>(d, "namnField")->setText("Changed");
            Kontroll<QLineEdit>(d, "hornrundField")->setText("99");
            Kontroll<QComboBox>(d, "faktorField")->setCurrentIndex(0);
            Farg(d, 2)->SetFarg(Colour(0x00FF0000));
            leave(d);
        });
        EXPECT_FALSE(EditOrsakFonster().DoDialog(orsak));
        // Compared with a freshly built cause rather than a saved copy, which works because
        // Orsaken gives the same values each time.
        EXPECT_EQ(FaltAv(*orsak), FaltAv(*Orsaken()));
    }
}

// The sample box at (10, 10, 180, 80) with a frame of 2: square corners when the
// corner text is empty, arcs of the corner text's diameter otherwise.
TEST_F(EditOrsakTest, PreviewDrawsTheCornerTextAsArcDiameters)
{
    // These are the low three bytes of the colours in Orsaken, 0x05102030 and 0x00FFE0C0.
    const QColor frame(0x10, 0x20, 0x30);
    const QColor fill(0xFF, 0xE0, 0xC0);
    const QColor white(Qt::white);
    const auto orsak = Orsaken();
    NastaDialog([&](QDialog& d) {
        Kontroll<QLineEdit>(d, "linesizeField")->setText("2");
        Farg(d, 0)->SetFarg(Colour::fromQColor(frame));
        Kontroll<QLineEdit>(d, "hornrundField")->setText("");
        // The frame of 2 covers the pixels 10 and 11, so with a square corner (11, 11) belongs to
        // it. (5, 5) lies outside the box.
        EXPECT_EQ(Pixel(d, 11, 11), frame);
        EXPECT_EQ(Pixel(d, 100, 70), fill);
        EXPECT_EQ(Pixel(d, 5, 5), white);
        Kontroll<QLineEdit>(d, "hornrundField")->setText("40");
        // A diameter of 40 puts the centre of the arc at (30, 30). The middle of this pixel, 12.5,
        // is 17.5 * 1.41 = 24.7 away from it, beyond the radius of 20.
        EXPECT_EQ(Pixel(d, 12, 12), white); // outside the arc of radius 20
        // The middle of this pixel is 10.5 * 1.41 = 14.8 from the centre, inside the inner edge of
        // the frame at 18. With a radius of 40 around (50, 50) it would be 43 away and white,
        // which tells a diameter from a radius.
        EXPECT_EQ(Pixel(d, 19, 19), fill); // inside it: an arc of radius 40 would leave it white
        // A negative number is a legal entry in this field, so the preview must still draw a frame
        // at the corner.
        Kontroll<QLineEdit>(d, "hornrundField")->setText("-5");
        EXPECT_EQ(Pixel(d, 11, 11), frame);
    });
    // The result doesn't matter here; the checks are made while the dialog runs.
    EditOrsakFonster().DoDialog(orsak);
}

// The title is drawn on one line in the text colour as the swatch holds it,
// from x 16 and no further right than 16 + 168.
TEST_F(EditOrsakTest, PreviewDrawsTheTitleOnOneLineInTheTextColour)
{
    const auto orsak = Orsaken();
    NastaDialog([](QDialog& d) {
        // With a white fill, red pixels can come from the title alone, since the frame is a dark
        // blue.
        Farg(d, 1)->SetFarg(Colour(0xFFFFFF));
        Farg(d, 2)->SetFarg(Colour(0x00FF0000));
        // Sixty wide letters at size 12 need far more than the 168 pixels available, so the text
        // is sure to run into its right limit.
        Kontroll<QLineEdit>(d, "namnField")->setText(QString(60, QLatin1Char('W')));
        const QImage image = Kontroll<QWidget>(d, "exempelBild")->grab().toImage();
        // The starting values lie outside the image, so if no red pixel is found the checks of
        // left and right fail instead of passing by accident.
        int left = image.width(), right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The thresholds take in the solid parts of the letters and leave out the pale
                // pixels along their smoothed edges.
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        EXPECT_GE(left, 16);
        // Allows up to 2 pixels between the start of the text at x 16 and the first solid part of
        // the letter.
        EXPECT_LE(left, 18);
        // The text must be cut near its limit of 184, not dropped or ended far short of it.
        EXPECT_GT(right, 150);
        EXPECT_LE(right, 16 + 168);
        // A second line would reach well below 31, so a title that wraps is caught.
        EXPECT_LE(bottom, 15 + 12 + 4); // one line: baseline 15 + size 12, descent at most a few pixels
    });
    EditOrsakFonster().DoDialog(orsak);
}

TEST_F(EditOrsakTest, PreviewRepaintsOnItsFieldsButNotOnDescriptionOrFactor)
{
    const auto orsak = Orsaken();
    orsak->rutFont = QStringLiteral("Calibri"); // a row of its own: no installed family is called so
    NastaDialog([this](QDialog& d) {
        auto* bild = Kontroll<QWidget>(d, "exempelBild");
        const auto repaints = [bild](const std::function<void()>& change) { return Ommalas(*bild, change); };
        // The text "5" differs from what each of these fields holds after loading. QLineEdit
        // reports no change when the same text is set again, and then no paint would follow.
        for (const char* field : { "namnField", "linesizeField", "textsizeField", "hornrundField" })
            EXPECT_TRUE(repaints([&] { Kontroll<QLineEdit>(d, field)->setText("5"); })) << field;
        // Chosen by name: which family sits in which row depends on the fonts installed.
        EXPECT_TRUE(repaints([&] { Kontroll<QComboBox>(d, "fontMenu")->setCurrentText(QStringLiteral("Carlito")); }));
        // The picker takes its answer from the script, so the colour must be queued before the
        // swatch is clicked.
        script.colours = { Colour(0x0000FF00) };
        EXPECT_TRUE(repaints([&] { QTest::mouseClick(Farg(d, 1), Qt::LeftButton); }));
        EXPECT_TRUE(repaints([&] { QTest::mouseClick(bild, Qt::LeftButton); }));
        EXPECT_FALSE(repaints([&] { Kontroll<QPlainTextEdit>(d, "beskrivningField")->setPlainText("x"); }));
        EXPECT_FALSE(repaints([&] { Kontroll<QComboBox>(d, "faktorField")->setCurrentIndex(5); }));
        // The preview was clicked above and repainted, but it must not have taken the focus.
        EXPECT_NE(d.focusWidget(), bild);
    });
    EditOrsakFonster().DoDialog(orsak);
}

// An answer given for the user that accepts the run stores the controls as OK does.
TEST_F(EditOrsakTest, ARunAcceptedForTheUserStoresAsOkDoes)
{
    const auto orsak = Orsaken();
    // Queued directly in the script, without the helper that presses OK: the answer is a bare
    // Accepted, and the number typed just before it must still be stored.
    script.dialogs.append([](QDialog& d) {
        Kontroll<QLineEdit>(d, "hornrundField")->setText("9");
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(EditOrsakFonster().DoDialog(orsak));
    EXPECT_EQ(orsak->hornRundning, 9);
    // The loaded 0x40800000 gets the top byte 01 here too, though its swatch was left alone, so
    // the whole storing step has run.
    EXPECT_EQ(orsak->textColor, Colour(0x01800000));
}
