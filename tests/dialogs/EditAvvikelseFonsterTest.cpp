// The deviation dialog: its window, loading both boxes into the controls,
// storing them on OK, Cancel and Escape, Reset (also followed by Cancel), and
// the two live previews.
#include "dialogs/EditAvvikelseFonster.h"

#include "DialogHjalp.h"
#include "Dialogfixtur.h"
#include "dialogs/FargValjarRuta.h"
#include "model/Avvikelse.h"
#include "model/Handelse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// A deviation of the third event whose two boxes differ in every edited field.
std::shared_ptr<Avvikelse> Avvikelse3(const std::shared_ptr<Handelse>& e)
{
    auto a = Avvikelse::Create(QStringLiteral("x"), e);
    // The stored id keeps its own letters: H3-A here is what the window title shows as E3-D in the
    // loading test.
    a->IDNRStr = QStringLiteral("H3-A");
    a->namn = QStringLiteral("Pump stopped");
    a->verkligtUtfall = QStringLiteral("Pressure rose");
    a->beskrivning = QStringLiteral("first\nsecond");
    a->lineSize = 3;
    a->fontSize = 14;
    a->rutFont = QStringLiteral("DejaVu Sans");
    // In these colour values the top byte is transparency and 0 is opaque, followed by red, green
    // and blue. 0x40FFE0A0 is thus a light orange about a quarter transparent. Text colours carry
    // 1 in the top byte, the value the dialog stores there, so an untouched text swatch comes back
    // unchanged.
    a->frameColor = Colour(0x00C00000);
    a->backColor = Colour(0x40FFE0A0);
    a->textColor = Colour(0x01102030);
    a->namn2 = QStringLiteral("Valve opens");
    a->forvantatUtfall = QStringLiteral("Pressure held");
    a->beskrivning2 = QStringLiteral("expected");
    // Negative outlines are kept in this dialog, unlike the barrier's: -2 is shown on load and
    // typing "-2.9" stores -2.
    a->lineSize2 = -2;
    a->fontSize2 = 9;
    a->rutFont2 = QStringLiteral("NoSuchFontHere");
    a->frameColor2 = Colour(0x000000FF);
    a->backColor2 = Colour(0x0000FF00);
    a->textColor2 = Colour(0x01FF0000);
    // Fixed width starts off and the width below is 130, so that a Reset, which turns the first on
    // and sets the second to 80, can be seen in both.
    a->fastVidd = false;
    a->autoHojd = true;
    a->automatiskPlacering = false;
    a->Xpos = 40;
    a->Ypos = 200;
    a->w = 130;
    a->h = 55;
    return a;
}

// Holds one event and one deviation, built anew for each test. Kor may run several dialogs in a
// test, and they all work on the same `a`, so what one run stores is what the next one loads,
// unless the test assigns a fresh deviation in between.
class AvvikelseDialog : public DialogTest
{
protected:
    std::shared_ptr<Handelse> e = Handelse::Create(QStringLiteral("E"));
    // Built from `e`, so `e` must stay declared above it: members are initialised in the order of
    // declaration.
    std::shared_ptr<Avvikelse> a = Avvikelse3(e);

    // Runs a new dialog on the deviation with what the user does in it.
    bool Kor(std::function<int(QDialog&)> gor, bool* andrat = nullptr)
    {
        // The script must be queued before DoDialog, which runs the dialog through it. What the
        // script returns counts as the result of the run: Accepted stores the controls even when
        // no button was clicked.
        Anvandaren(std::move(gor));
        EditAvvikelseFonster dialog;
        const bool ok = dialog.DoDialog(a);
        // Asked separately from the return value because the two can differ: after Reset and then
        // Cancel, DoDialog returns false while the deviation has changed.
        if (andrat)
            *andrat = dialog.elementAndrat();
        return ok;
    }
};

// Ends a script as a click on the named button would. click() runs the connected handlers before
// it returns, so result() already holds the outcome when it is read, and it can be passed on as
// the result of the run.
int Tryck(QDialog& d, const char* knapp)
{
    K<QPushButton>(d, knapp)->click();
    return d.result();
}

} // namespace

TEST_F(AvvikelseDialog, WindowIsAFixedDialogNamedAfterItsClass)
{
    EditAvvikelseFonster dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("EditAvvikelseFonster"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Deviation"));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(dialog.minimumSize(), QSize(792, 597));
    EXPECT_EQ(dialog.maximumSize(), QSize(792, 597));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    // The six swatches share one object name and are told apart by index: 0, 1 and 2 are frame,
    // fill and text of the box stored in the plain fields, 3, 4 and 5 the same for the box stored
    // in the fields ending in 2.
    EXPECT_EQ(dialog.findChildren<FargValjarRuta*>(QStringLiteral("fargValjare")).size(), 6);
    EXPECT_EQ(K<QWidget>(dialog, "fargValjare", 4)->geometry(), QRect(170, 301, 60, 25));
    EXPECT_EQ(K<QWidget>(dialog, "exempelBild")->geometry(), QRect(552, 409, 220, 100));
    // The check box exists but is hidden. isVisibleTo() is asked because the dialog has not been
    // shown, and isVisible() would be false for every control in it.
    EXPECT_FALSE(K<QCheckBox>(dialog, "autoPosCheck")->isVisibleTo(&dialog));
    // The text fields pop up the field's Edit menu; the size fields keep the platform's.
    for (const char* falt :
        { "namnField", "namnField1", "vUtfallField", "fUtfallField", "beskrivningField", "beskrivningField1" })
        EXPECT_EQ(K<QWidget>(dialog, falt)->contextMenuPolicy(), Qt::CustomContextMenu) << falt;
    for (const char* falt : { "linesizeField", "textsizeField1" })
        EXPECT_EQ(K<QWidget>(dialog, falt)->contextMenuPolicy(), Qt::DefaultContextMenu) << falt;
}

// Names ending in 1 belong to the left column, which edits namn2 and the other fields ending in 2;
// the names without it belong to the right column. The colour swatches are not in the list, so Tab
// passes them by, and autoPosCheck is left out because it is hidden.
TEST_F(AvvikelseDialog, TabRunsThroughTheLeftTextsThenTheRightThenTheLooksAndButtons)
{
    EditAvvikelseFonster dialog;
    EXPECT_EQ(TabOrdning(K<QWidget>(dialog, "namnField1")),
        QStringList({ "namnField1", "fUtfallField", "beskrivningField1", "namnField", "vUtfallField",
            "beskrivningField", "linesizeField1", "fontMenu1", "textsizeField1", "linesizeField", "fontMenu",
            "textsizeField", "OKButton", "CancelButton", "ResetButton", "autoSizeCheck", "autoHeightCheck" }));
}

TEST_F(AvvikelseDialog, NoDeviationShowsNothing)
{
    // Calls the dialog directly, as Kor would queue a script and pass the fixture's deviation.
    // With no script queued, DoDialog has to return before it runs anything.
    EditAvvikelseFonster dialog;
    EXPECT_FALSE(dialog.DoDialog(nullptr));
    EXPECT_FALSE(dialog.elementAndrat());
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(AvvikelseDialog, LoadsBothBoxesIntoTheirColumns)
{
    Kor([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Deviation: E3-D"));
        struct Falt {
            const char* namn;
            QString text;
        } const falt[] = {
            { "namnField", "Pump stopped" },
            { "vUtfallField", "Pressure rose" },
            { "linesizeField", "3" },
            { "textsizeField", "14" },
            { "namnField1", "Valve opens" },
            { "fUtfallField", "Pressure held" },
            { "linesizeField1", "-2" },
            { "textsizeField1", "9" },
        };
        for (const Falt& f : falt)
            EXPECT_EQ(K<QLineEdit>(d, f.namn)->text(), f.text) << f.namn;
        EXPECT_EQ(K<QPlainTextEdit>(d, "beskrivningField")->toPlainText(), QStringLiteral("first\nsecond"));
        EXPECT_EQ(K<QPlainTextEdit>(d, "beskrivningField1")->toPlainText(), QStringLiteral("expected"));
        // In the order of the swatch indices: frame, fill and text of the right column, then the
        // same three of the left one.
        const std::uint32_t farger[] = { 0x00C00000, 0x40FFE0A0, 0x01102030, 0x000000FF, 0x0000FF00, 0x01FF0000 };
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(K<FargValjarRuta>(d, "fargValjare", i)->GetFarg(), Colour(farger[i])) << i;
        EXPECT_FALSE(K<QCheckBox>(d, "autoSizeCheck")->isChecked());
        EXPECT_TRUE(K<QCheckBox>(d, "autoHeightCheck")->isChecked());
        EXPECT_FALSE(K<QCheckBox>(d, "autoPosCheck")->isChecked());
        EXPECT_EQ(K<QComboBox>(d, "fontMenu")->currentText(), QStringLiteral("DejaVu Sans"));
        // A font this system lacks is kept and shown.
        EXPECT_EQ(K<QComboBox>(d, "fontMenu1")->currentText(), QStringLiteral("NoSuchFontHere"));
        // The whole name is selected when the dialog opens, so the first key typed replaces it.
        EXPECT_EQ(K<QLineEdit>(d, "namnField")->selectedText(), QStringLiteral("Pump stopped"));
        return Tryck(d, "CancelButton");
    });
}

TEST_F(AvvikelseDialog, OKStoresEveryControlWithItsConversion)
{
    const bool ok = Kor([](QDialog& d) {
        // A line break in a one-line field is stored as a single space, and \r\n counts as one
        // break: "Pump\r\nstopped" becomes "Pump stopped", not a text with two spaces.
        K<QLineEdit>(d, "namnField")->setText(QStringLiteral("Pump\r\nstopped"));
        K<QLineEdit>(d, "namnField1")->setText(QStringLiteral("Valve\ropens\nlate"));
        // Outer spaces and the tab must survive: only line breaks are replaced, nothing is
        // trimmed.
        K<QLineEdit>(d, "vUtfallField")->setText(QStringLiteral("  rose\tfast "));
        K<QLineEdit>(d, "fUtfallField")->setText(QString());
        K<QPlainTextEdit>(d, "beskrivningField")->setPlainText(QStringLiteral("a\rb"));
        // The no-break space has to come back as it was. QPlainTextEdit::toPlainText() turns it
        // into an ordinary space, so storing through that call alone would fail here.
        K<QPlainTextEdit>(d, "beskrivningField1")->setPlainText(QStringLiteral("c\u00a0d\ne"));
        // Numbers lose their fraction towards zero: "2.9" gives 2 and "-2.9" gives -2, where
        // rounding down would give -3. Text that is no number, and an empty field, give 0.
        K<QLineEdit>(d, "linesizeField")->setText(QStringLiteral("2.9"));
        K<QLineEdit>(d, "textsizeField")->setText(QStringLiteral("abc"));
        K<QLineEdit>(d, "linesizeField1")->setText(QStringLiteral("-2.9"));
        K<QLineEdit>(d, "textsizeField1")->setText(QString());
        K<FargValjarRuta>(d, "fargValjare", 0)->SetFarg(Colour(0x7F112233));
        K<FargValjarRuta>(d, "fargValjare", 2)->SetFarg(Colour(0xFF445566));
        K<FargValjarRuta>(d, "fargValjare", 4)->SetFarg(Colour(0x20ABCDEF));
        K<FargValjarRuta>(d, "fargValjare", 5)->SetFarg(Colour(0x00000000));
        K<QCheckBox>(d, "autoSizeCheck")->setChecked(true);
        K<QCheckBox>(d, "autoHeightCheck")->setChecked(false);
        K<QComboBox>(d, "fontMenu")->setCurrentText(QStringLiteral("Carlito"));
        return Tryck(d, "OKButton");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(a->namn, QStringLiteral("Pump stopped"));
    EXPECT_EQ(a->namn2, QStringLiteral("Valve opens late"));
    EXPECT_EQ(a->verkligtUtfall, QStringLiteral("  rose\tfast "));
    EXPECT_EQ(a->forvantatUtfall, QString());
    EXPECT_EQ(a->beskrivning, QStringLiteral("a\nb"));
    EXPECT_EQ(a->beskrivning2, QStringLiteral("c\u00a0d\ne"));
    EXPECT_EQ(a->lineSize, 2);
    EXPECT_EQ(a->fontSize, 0);
    EXPECT_EQ(a->lineSize2, -2);
    EXPECT_EQ(a->fontSize2, 0);
    EXPECT_EQ(a->frameColor, Colour(0x7F112233)); // frame and fill keep their transparency
    EXPECT_EQ(a->textColor, Colour(0x01445566)); // a text colour is stored with 1
    EXPECT_EQ(a->backColor2, Colour(0x20ABCDEF));
    EXPECT_EQ(a->textColor2, Colour(0x01000000));
    EXPECT_EQ(a->backColor, Colour(0x40FFE0A0)); // untouched swatches store what they showed
    EXPECT_TRUE(a->fastVidd);
    EXPECT_FALSE(a->autoHojd);
    // The hidden check box was loaded as off and is stored as off.
    EXPECT_FALSE(a->automatiskPlacering);
    EXPECT_EQ(a->rutFont, QStringLiteral("Carlito"));
    EXPECT_EQ(a->rutFont2, QStringLiteral("NoSuchFontHere")); // never lost
    // Places and sizes are the layout's, not the dialog's.
    EXPECT_EQ(QList<qint64>({ a->Xpos, a->Ypos, a->w, a->h }), QList<qint64>({ 40, 200, 130, 55 }));
}

TEST_F(AvvikelseDialog, ARunAcceptedWithoutTheButtonStoresAsOKDoes)
{
    bool andrat = false;
    EXPECT_TRUE(Kor(
        [](QDialog& d) {
            // No button is clicked here, so storing cannot depend on the OK button's own handler;
            // it has to follow from the accepted result.
            K<QLineEdit>(d, "fUtfallField")->setText(QStringLiteral("held"));
            return int(QDialog::Accepted);
        },
        &andrat));
    EXPECT_TRUE(andrat);
    EXPECT_EQ(a->forvantatUtfall, QStringLiteral("held"));
    // An ASSERT, since the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].detail, QStringLiteral("EditAvvikelseFonster"));
}

TEST_F(AvvikelseDialog, CancelEscapeAndTheCloseBoxLeaveTheDeviation)
{
    // The three ways out without storing. close() on a QDialog rejects it, just as Escape does.
    const std::function<int(QDialog&)> slut[] = {
        [](QDialog& d) { return Tryck(d, "CancelButton"); },
        [](QDialog& d) {
            QTest::keyClick(K<QWidget>(d, "namnField"), Qt::Key_Escape);
            return d.result();
        },
        [](QDialog& d) {
            d.close();
            return d.result();
        },
    };
    for (const auto& s : slut) {
        // Starts as true, so that the false expected below can only come from the dialog.
        bool andrat = true;
        const bool ok = Kor(
            [&s](QDialog& d) {
                K<QLineEdit>(d, "namnField")->setText(QStringLiteral("typed"));
                // Code can tick the hidden box although a user cannot reach it; the change must
                // still be dropped.
                K<QCheckBox>(d, "autoPosCheck")->setChecked(true);
                return s(d);
            },
            &andrat);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(andrat);
        EXPECT_EQ(a->namn, QStringLiteral("Pump stopped"));
        EXPECT_FALSE(a->automatiskPlacering);
    }
}

TEST_F(AvvikelseDialog, ReturnPressesOKExceptInADescriptionOrOnAnotherButton)
{
    EXPECT_TRUE(Kor([](QDialog& d) {
        // A line edit lets Return through to the dialog, which then presses its default button,
        // here OK.
        QTest::keyClick(K<QWidget>(d, "textsizeField1"), Qt::Key_Return);
        return d.result();
    }));
    EXPECT_FALSE(Kor([](QDialog& d) {
        auto* yta = K<QPlainTextEdit>(d, "beskrivningField");
        yta->setFocus();
        // The cursor starts at the top of the text, so it is moved to the end first; the new line
        // then follows "second".
        QTest::keyClick(yta, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(yta, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(yta->toPlainText(), QStringLiteral("first\nsecond\n"));
        return Tryck(d, "CancelButton");
    }));
    bool andrat = false;
    EXPECT_FALSE(Kor(
        [](QDialog& d) {
            auto* reset = K<QPushButton>(d, "ResetButton");
            reset->setFocus();
            // A push button in a dialog becomes the default while it has the focus, so OK gives up
            // that role and Return goes to Reset.
            EXPECT_FALSE(K<QPushButton>(d, "OKButton")->isDefault());
            QTest::keyClick(reset, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
            return Tryck(d, "CancelButton");
        },
        &andrat));
    EXPECT_TRUE(andrat); // Return pressed Reset
}

TEST_F(AvvikelseDialog, ResetGivesTheDefaultLookAtOnceAndKeepsTheTexts)
{
    for (const bool medOK : { false, true }) {
        // A fresh deviation for each round, because the Reset of the first round has already
        // changed the old one.
        a = Avvikelse3(e);
        bool andrat = false;
        const bool ok = Kor(
            [medOK](QDialog& d) {
                K<QLineEdit>(d, "namnField")->setText(QStringLiteral("typed and lost"));
                K<QPushButton>(d, "ResetButton")->click();
                // Reset writes the default look to the deviation and fills the controls from it
                // again. The typed name had not been stored, so the stored one returns.
                EXPECT_EQ(K<QLineEdit>(d, "namnField")->text(), QStringLiteral("Pump stopped"));
                EXPECT_EQ(K<QLineEdit>(d, "linesizeField1")->text(), QStringLiteral("1"));
                EXPECT_EQ(K<QComboBox>(d, "fontMenu1")->currentText(), QStringLiteral("Calibri"));
                EXPECT_EQ(K<FargValjarRuta>(d, "fargValjare", 4)->GetFarg(), Colour(0xFFFFFF));
                EXPECT_TRUE(K<QCheckBox>(d, "autoSizeCheck")->isChecked());
                return Tryck(d, medOK ? "OKButton" : "CancelButton");
            },
            &andrat);
        EXPECT_EQ(ok, medOK);
        // True in both rounds: Reset changes the deviation at once, and Cancel does not undo it.
        EXPECT_TRUE(andrat);
        for (const auto& [font, storlek, penna, fyllnad, ram, text] :
            { std::tuple(a->rutFont, a->fontSize, a->lineSize, a->backColor, a->frameColor, a->textColor),
                std::tuple(a->rutFont2, a->fontSize2, a->lineSize2, a->backColor2, a->frameColor2, a->textColor2) }) {
            // Both boxes must get the same defaults. The tuples are copies taken after the dialog
            // has closed, so they show what was stored and not what the controls held.
            EXPECT_EQ(font, QStringLiteral("Calibri"));
            EXPECT_EQ(storlek, 10);
            EXPECT_EQ(penna, 1);
            EXPECT_EQ(fyllnad, Colour(0xFFFFFF));
            EXPECT_EQ(ram, Colour(0x000000));
            EXPECT_EQ(text, Colour(0x01000000));
        }
        EXPECT_TRUE(a->fastVidd);
        EXPECT_EQ(a->namn, QStringLiteral("Pump stopped"));
        EXPECT_EQ(a->verkligtUtfall, QStringLiteral("Pressure rose"));
        EXPECT_EQ(a->beskrivning2, QStringLiteral("expected"));
        EXPECT_FALSE(a->automatiskPlacering);
        EXPECT_EQ(a->w, 80); // sized anew: the fixed standard width of a deviation
    }
}

namespace
{

// Tells whether any pixel of `omrade` has exactly the colour `farg`. Smoothed edges of letters are
// blends and do not match, so a hit needs a fully covered pixel. QRect's right() and bottom() are
// the last pixels inside, hence <=. The area must lie within the image.
bool HarFarg(const QImage& bild, const QRect& omrade, QRgb farg)
{
    for (int y = omrade.top(); y <= omrade.bottom(); ++y)
        for (int x = omrade.left(); x <= omrade.right(); ++x)
            if (bild.pixel(x, y) == farg)
                return true;
    return false;
}

} // namespace

TEST_F(AvvikelseDialog, EachPreviewDrawsItsColumnAsTyped)
{
    Kor([](QDialog& d) {
        K<QLineEdit>(d, "linesizeField1")->setText(QStringLiteral("3.5"));
        // Sixty wide letters need far more than the 220 pixels of the canvas, so the title has to
        // be cut short to stay in the box.
        K<QLineEdit>(d, "namnField1")->setText(QString(60, QLatin1Char('W')));
        K<QLineEdit>(d, "textsizeField1")->setText(QStringLiteral("12"));
        // Three pure, opaque colours, so that one pixel is enough to tell frame, fill and text
        // apart.
        K<FargValjarRuta>(d, "fargValjare", 3)->SetFarg(Colour(0x00FF0000)); // frame
        K<FargValjarRuta>(d, "fargValjare", 4)->SetFarg(Colour(0x0000FF00)); // fill
        K<FargValjarRuta>(d, "fargValjare", 5)->SetFarg(Colour(0x000000FF)); // text
        // grab() paints the widget there and then, so the new values show without running the
        // event loop. The coordinates below hold at a device pixel ratio of 1.
        const QImage bild = K<QWidget>(d, "exempelBild1")->grab().toImage();
        EXPECT_EQ(bild.size(), QSize(220, 100));
        EXPECT_EQ(bild.pixel(200, 50), qRgb(255, 255, 255)); // the canvas outside the box
        EXPECT_EQ(bild.pixel(11, 50), qRgb(255, 0, 0)); // a 3.5 pen frames inside the box
        EXPECT_EQ(bild.pixel(12, 70), qRgb(255, 0, 0));
        EXPECT_EQ(bild.pixel(100, 70), qRgb(0, 255, 0));
        // The title on one line ending before the box's right edge, the description never.
        EXPECT_TRUE(HarFarg(bild, QRect(16, 15, 60, 13), qRgb(0, 0, 255)));
        EXPECT_FALSE(HarFarg(bild, QRect(16, 30, 168, 55), qRgb(0, 0, 255)));
        EXPECT_FALSE(HarFarg(bild, QRect(185, 10, 35, 90), qRgb(0, 0, 255)));
        // The other column keeps its own look: its fill, a quarter transparent, over white.
        const QRgb fyllnad = K<QWidget>(d, "exempelBild")->grab().toImage().pixel(100, 70);
        // The fill is 0x40FFE0A0: 64 of 255 transparent leaves 191/255, about 0.75, of the colour
        // over white. Green is 224 * 0.75 + 255 * 0.25, about 232, and blue 160 * 0.75 + 255 *
        // 0.25, about 184. The tolerance of 2 allows for rounding.
        EXPECT_EQ(qRed(fyllnad), 255);
        EXPECT_NEAR(qGreen(fyllnad), 232, 2);
        EXPECT_NEAR(qBlue(fyllnad), 184, 2);
        return Tryck(d, "CancelButton");
    });
}

TEST_F(AvvikelseDialog, ATitleLookOrColourChangeRepaintsOnlyItsColumn)
{
    Kor([this](QDialog& d) {
        QWidget* prov = K<QWidget>(d, "exempelBild");
        QWidget* prov1 = K<QWidget>(d, "exempelBild1");
        // Paints still waiting from the showing of the dialog are delivered first, or they would
        // be counted as the effect of the first change.
        QCoreApplication::processEvents();
        Malningar hoger(prov), vanster(prov1);
        // Runs one change and tells which previews it painted, as (right, left). A widget's
        // update() only schedules a paint, so the events must be processed before the counters are
        // read. Several updates may merge into one paint, so only "some" or "none" is compared.
        const auto efter = [&](const std::function<void()>& gor) {
            hoger.antal = vanster.antal = 0;
            gor();
            QCoreApplication::processEvents();
            return std::pair(hoger.antal > 0, vanster.antal > 0);
        };
        using P = std::pair<bool, bool>;
        EXPECT_EQ(efter([&] { QTest::keyClicks(K<QWidget>(d, "namnField"), "x"); }), P(true, false));
        EXPECT_EQ(efter([&] { QTest::keyClicks(K<QWidget>(d, "textsizeField1"), "1"); }), P(false, true));
        // Chosen by name: which family sits in which row depends on the fonts installed.
        EXPECT_EQ(
            efter([&] { K<QComboBox>(d, "fontMenu1")->setCurrentText(QStringLiteral("Carlito")); }), P(false, true));
        // Outcomes and descriptions are not drawn in the previews, so typing in them must paint
        // neither.
        EXPECT_EQ(efter([&] { QTest::keyClicks(K<QWidget>(d, "vUtfallField"), "x"); }), P(false, false));
        EXPECT_EQ(efter([&] { QTest::keyClicks(K<QWidget>(d, "beskrivningField1"), "x"); }), P(false, false));
        // One colour for each of the two swatch clicks that follow; the click asks the scripted
        // user for it.
        script.colours = { Colour(0x0000FF00), Colour(0x000000FF) };
        EXPECT_EQ(efter([&] { QTest::mouseClick(K<QWidget>(d, "fargValjare", 4), Qt::LeftButton); }), P(false, true));
        EXPECT_EQ(efter([&] { QTest::mouseClick(K<QWidget>(d, "fargValjare", 2), Qt::LeftButton); }), P(true, false));
        EXPECT_EQ(efter([&] { K<QPushButton>(d, "ResetButton")->click(); }), P(true, true));
        return Tryck(d, "CancelButton");
    });
}
