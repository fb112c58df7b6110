// The barrier dialog: its window, loading and storing with the outline held to
// 1-5, the type choice (also for a stored type that no button stands for), Return
// and Escape, and the preview that draws a sample barrier as the picture does.
#include "dialogs/EditBarriarFonster.h"

#include "DialogHjalp.h"
#include "Dialogfixtur.h"
#include "SkalaBlack.h"
#include "dialogs/FargValjarRuta.h"
#include "model/Barriar.h"
#include "model/Handelse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace
{

// Holds one barrier on an event, built anew for each test, of type 1 unless a test assigns another
// from Ny. Kor loads whatever `b` points to when it is called, so a test that needs a different
// barrier must replace `b` first.
class BarriarDialog : public DialogTest
{
protected:
    std::shared_ptr<Handelse> e = Handelse::Create(QStringLiteral("E"));
    std::shared_ptr<Barriar> b = Ny(1);

    // Gives a barrier with every value set away from what a test later stores, so a change shows.
    // `typ` is stored as given and may be a number no button stands for, such as 7 or -3. It reads
    // `e`, which therefore has to be declared before `b`.
    std::shared_ptr<Barriar> Ny(qint64 typ)
    {
        auto barriar = Barriar::Create(QStringLiteral("Pressure alarm"), e);
        barriar->IDNRStr = QStringLiteral("H12-B");
        barriar->typ = typ;
        barriar->beskrivning = QStringLiteral("sounds at 8 bar");
        barriar->lineSize = 4;
        barriar->fontSize = 11;
        barriar->frameColor = Colour(0x10203040);
        barriar->backColor = Colour(0x0080C0FF);
        barriar->textColor = Colour(0x01600000);
        barriar->fastVidd = false;
        barriar->autoHojd = false;
        barriar->Xpos = 300;
        return barriar;
    }

    bool Kor(std::function<int(QDialog&)> gor)
    {
        Anvandaren(std::move(gor));
        EditBarriarFonster dialog;
        return dialog.DoDialog(b);
    }
};

int Tryck(QDialog& d, const char* knapp)
{
    K<QPushButton>(d, knapp)->click();
    return d.result();
}

// The box round the blue ink within `ruta`: the label, drawn in blue.
QRect Blatt(const QImage& bild, const QRect& ruta)
{
    // Starts as a null rectangle, which |= replaces with the first pixel found; without any blue
    // ink it stays null and isValid() is false.
    QRect blatt;
    for (int y = ruta.top(); y <= ruta.bottom(); ++y)
        for (int x = ruta.left(); x <= ruta.right(); ++x)
            if (qBlue(bild.pixel(x, y)) > 200 && qRed(bild.pixel(x, y)) < 100)
                blatt |= QRect(x, y, 1, 1);
    return blatt;
}

// The index of a button is the type it stands for. The result is -1 when none is checked, which is
// the state before a barrier is loaded and for a stored type outside 0 to 2.
int ValdTyp(const QDialog& d)
{
    for (int i = 0; i < 3; ++i)
        if (K<QRadioButton>(d, "typeRadioB", i)->isChecked())
            return i;
    return -1;
}

} // namespace

TEST_F(BarriarDialog, WindowHasOneColumnAndNoTypeChosenWhenBuilt)
{
    EditBarriarFonster dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("EditBarriarFonster"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Barrier"));
    EXPECT_EQ(dialog.minimumSize(), QSize(370, 680));
    EXPECT_EQ(dialog.maximumSize(), QSize(370, 680));
    const char* const texter[] = { "Functional", "Broken", "Lacking/Potential" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(K<QRadioButton>(dialog, "typeRadioB", i)->text(), QLatin1String(texter[i]));
        // The buttons stand 32 pixels apart, with their tops at 80, 112 and 144.
        EXPECT_EQ(K<QRadioButton>(dialog, "typeRadioB", i)->geometry(), QRect(130, 80 + 32 * i, 220, 20));
    }
    EXPECT_EQ(ValdTyp(dialog), -1);
    EXPECT_EQ(K<QLabel>(dialog, "Label16")->text(), QStringLiteral("(1\u20135)"));
    EXPECT_EQ(K<QWidget>(dialog, "fargValjare", 2)->geometry(), QRect(130, 484, 60, 25));
    EXPECT_EQ(K<QWidget>(dialog, "exempelBild")->geometry(), QRect(130, 521, 220, 100));
    EXPECT_EQ(K<QWidget>(dialog, "namnField")->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(K<QWidget>(dialog, "beskrivningField")->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(K<QWidget>(dialog, "linesizeField")->contextMenuPolicy(), Qt::DefaultContextMenu);
    // TabOrdning adds the index to the name of a set member, so typeRadioB0 to typeRadioB2 are the
    // three buttons of one set. The colour swatches are not in the list here either.
    EXPECT_EQ(TabOrdning(K<QWidget>(dialog, "namnField")),
        QStringList({ "namnField", "typeRadioB0", "typeRadioB1", "typeRadioB2", "beskrivningField", "OKButton",
            "PushButton2", "linesizeField", "fontMenu", "textsizeField", "autoSizeCheck" }));
}

TEST_F(BarriarDialog, NoBarrierShowsNothing)
{
    EditBarriarFonster dialog;
    EXPECT_FALSE(dialog.DoDialog(nullptr));
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(BarriarDialog, ARunAcceptedWithoutTheButtonStoresAsOKDoes)
{
    EXPECT_TRUE(Kor([](QDialog& d) {
        // Out of range on purpose of the check below: 7 must arrive as 5, so this way of accepting
        // goes through the same limits as the button.
        K<QLineEdit>(d, "linesizeField")->setText(QStringLiteral("7"));
        return int(QDialog::Accepted);
    }));
    EXPECT_EQ(b->lineSize, 5);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].detail, QStringLiteral("EditBarriarFonster"));
}

TEST_F(BarriarDialog, LoadsTheBarrier)
{
    Kor([](QDialog& d) {
        // The stored id H12-B is shown as E12-B; the B at the end stays.
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Barrier: E12-B"));
        EXPECT_EQ(K<QLineEdit>(d, "namnField")->selectedText(), QStringLiteral("Pressure alarm"));
        EXPECT_EQ(K<QPlainTextEdit>(d, "beskrivningField")->toPlainText(), QStringLiteral("sounds at 8 bar"));
        EXPECT_EQ(ValdTyp(d), 1);
        EXPECT_FALSE(K<QCheckBox>(d, "autoSizeCheck")->isChecked());
        EXPECT_EQ(K<QLineEdit>(d, "linesizeField")->text(), QStringLiteral("4"));
        EXPECT_EQ(K<QLineEdit>(d, "textsizeField")->text(), QStringLiteral("11"));
        // Ny names no font, so this is the default one.
        EXPECT_EQ(K<QComboBox>(d, "fontMenu")->currentText(), QStringLiteral("Calibri"));
        EXPECT_EQ(K<FargValjarRuta>(d, "fargValjare", 0)->GetFarg(), Colour(0x10203040));
        EXPECT_EQ(K<FargValjarRuta>(d, "fargValjare", 1)->GetFarg(), Colour(0x0080C0FF));
        EXPECT_EQ(K<FargValjarRuta>(d, "fargValjare", 2)->GetFarg(), Colour(0x01600000));
        return Tryck(d, "PushButton2");
    });
}

// Both fields lose their fraction towards zero, but only the outline is then held to a range.
// "2.9" gives 2, "9" gives 5, and "abc" or an empty field counts as 0 and is raised to 1. The text
// size has no such limits: "300" stays 300, "-4.5" gives -4, and "1e400", too large for a double,
// ends at the largest 64-bit value.
TEST_F(BarriarDialog, OKHoldsTheOutlineToOneToFiveAndTruncatesTheTextSize)
{
    struct Fall {
        const char* kontur;
        qint64 lineSize;
        const char* text;
        qint64 fontSize;
    } const fall[] = { { "0", 1, "12.7", 12 }, { "-3", 1, "abc", 0 }, { "", 1, "300", 300 }, { "abc", 1, "-4.5", -4 },
        { "9", 5, "", 0 }, { "2.9", 2, "10", 10 }, { "5", 5, "1e400", 9223372036854775807 } };
    for (const Fall& f : fall) {
        // A fresh barrier each time, so no case sees the values the one before it stored.
        b = Ny(1);
        EXPECT_TRUE(Kor([&f](QDialog& d) {
            K<QLineEdit>(d, "linesizeField")->setText(QString::fromLatin1(f.kontur));
            K<QLineEdit>(d, "textsizeField")->setText(QString::fromLatin1(f.text));
            return Tryck(d, "OKButton");
        }));
        EXPECT_EQ(b->lineSize, f.lineSize) << f.kontur;
        EXPECT_EQ(b->fontSize, f.fontSize) << f.text;
    }
}

TEST_F(BarriarDialog, OKStoresTextsColoursAndFixedWidthButNotThePlace)
{
    EXPECT_TRUE(Kor([](QDialog& d) {
        K<QLineEdit>(d, "namnField")->setText(QStringLiteral("Alarm\r\nhorn"));
        // Both kinds of line break are stored as \n, and \r\n counts as one, so three lines come
        // out and no empty one between them.
        K<QPlainTextEdit>(d, "beskrivningField")->setPlainText(QStringLiteral("a\r\nb\rc"));
        K<QCheckBox>(d, "autoSizeCheck")->setChecked(true);
        K<FargValjarRuta>(d, "fargValjare", 1)->SetFarg(Colour(0x33445566));
        // The top byte of a text colour is replaced by 1 when stored, so 0xFF0000FF becomes
        // 0x010000FF, while the fill above keeps its 0x33.
        K<FargValjarRuta>(d, "fargValjare", 2)->SetFarg(Colour(0xFF0000FF));
        K<QComboBox>(d, "fontMenu")->setCurrentText(QStringLiteral("Carlito"));
        return Tryck(d, "OKButton");
    }));
    EXPECT_EQ(b->namn, QStringLiteral("Alarm horn"));
    EXPECT_EQ(b->beskrivning, QStringLiteral("a\nb\nc"));
    EXPECT_TRUE(b->fastVidd);
    EXPECT_EQ(b->frameColor, Colour(0x10203040));
    EXPECT_EQ(b->backColor, Colour(0x33445566));
    EXPECT_EQ(b->textColor, Colour(0x010000FF));
    EXPECT_EQ(b->rutFont, QStringLiteral("Carlito"));
    // No type button was clicked, so the loaded type is stored again; automatic height and the
    // place are left as they were.
    EXPECT_EQ(b->typ, 1);
    EXPECT_FALSE(b->autoHojd);
    EXPECT_EQ(b->Xpos, 300);
}

TEST_F(BarriarDialog, AFontNamedInOtherLetterCaseSelectsTheInstalledOne)
{
    b->rutFont = QStringLiteral("carlito");
    EXPECT_TRUE(Kor([](QDialog& d) {
        EXPECT_EQ(K<QComboBox>(d, "fontMenu")->currentText(), QStringLiteral("Carlito"));
        return Tryck(d, "OKButton");
    }));
    // Accepting the dialog stores the spelling of the installed font, so the name changes although
    // the user did not touch the menu.
    EXPECT_EQ(b->rutFont, QStringLiteral("Carlito"));
}

// A click shows in the buttons at once but reaches the barrier only with OK. When no button is
// checked, OK keeps the stored type: 7 without a click stays 7, while -3 with a click on the first
// button becomes 0.
TEST_F(BarriarDialog, TheTypeButtonsChooseTheTypeOnlyOnOK)
{
    struct Fall {
        qint64 lagrad;
        int klick; // -1: none
        const char* knapp;
        qint64 efter;
    } const fall[] = {
        { 1, -1, "OKButton", 1 },
        { 1, 2, "OKButton", 2 },
        { 0, 1, "PushButton2", 0 },
        { 7, -1, "OKButton", 7 },
        { -3, 0, "OKButton", 0 },
        { 7, 2, "PushButton2", 7 },
    };
    for (const Fall& f : fall) {
        b = Ny(f.lagrad);
        Kor([&f](QDialog& d) {
            // Types 0 to 2 check their own button; any other type must leave all three unchecked
            // instead of falling back to one of them.
            EXPECT_EQ(ValdTyp(d), f.lagrad >= 0 && f.lagrad <= 2 ? int(f.lagrad) : -1) << f.lagrad;
            if (f.klick >= 0) {
                K<QRadioButton>(d, "typeRadioB", f.klick)->click();
                EXPECT_EQ(ValdTyp(d), f.klick);
            }
            return Tryck(d, f.knapp);
        });
        EXPECT_EQ(b->typ, f.efter) << f.lagrad << " " << f.klick;
    }
}

TEST_F(BarriarDialog, ReturnPressesOKOutsideTheDescriptionAndEscapeCancels)
{
    EXPECT_TRUE(Kor([](QDialog& d) {
        K<QLineEdit>(d, "namnField")->setText(QStringLiteral("typed"));
        QTest::keyClick(K<QWidget>(d, "namnField"), Qt::Key_Return);
        return d.result();
    }));
    EXPECT_EQ(b->namn, QStringLiteral("typed"));
    // Works on the barrier the first run has changed, so the name to be kept is now "typed".
    EXPECT_FALSE(Kor([](QDialog& d) {
        auto* yta = K<QPlainTextEdit>(d, "beskrivningField");
        yta->setFocus();
        QTest::keyClick(yta, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // The loaded description has no line break, so the one counted here is the Return just
        // pressed.
        EXPECT_EQ(yta->toPlainText().count(QLatin1Char('\n')), 1);
        K<QLineEdit>(d, "namnField")->setText(QStringLiteral("lost"));
        QTest::keyClick(yta, Qt::Key_Escape);
        return d.result();
    }));
    EXPECT_EQ(b->namn, QStringLiteral("typed"));
}

TEST_F(BarriarDialog, PreviewDrawsTheChosenTypeUnderASampleEvent)
{
    b = Ny(7); // drawn as the picture draws an unknown type: a dashed outline
    Kor([](QDialog& d) {
        K<QLineEdit>(d, "linesizeField")->setText(QStringLiteral("1"));
        // Blue is the colour Blatt looks for, so the label can be found apart from the bar.
        K<FargValjarRuta>(d, "fargValjare", 2)->SetFarg(Colour(0x000000FF));
        QWidget* prov = K<QWidget>(d, "exempelBild");
        const QRgb vit = qRgb(255, 255, 255);
        const QRgb fyllnad = qRgb(0x80, 0xC0, 0xFF);
        struct Fall {
            int typ; // -1: as loaded
            QRgb ovre; // inside the bar near its top
            QRgb mitt; // inside the bar in the break of a broken one
        } const fall[] = { { -1, vit, vit }, { 0, fyllnad, fyllnad }, { 1, fyllnad, vit }, { 2, vit, vit } };
        // The case without a click has to come first: once one of the buttons has been clicked,
        // clicking cannot bring back the state where none is checked.
        for (const Fall& f : fall) {
            if (f.typ >= 0)
                K<QRadioButton>(d, "typeRadioB", f.typ)->click();
            const QImage bild = prov->grab().toImage();
            // The sample event (x 60 to 160) has its bottom edge at 10; the 12 x 40 bar right under it at 104.
            EXPECT_EQ(bild.pixel(109, 14), f.ovre) << f.typ;
            EXPECT_EQ(bild.pixel(109, 24), f.mitt) << f.typ;
            EXPECT_EQ(bild.pixel(109, 4), vit) << f.typ; // the event itself is not drawn
            // The title under the bar, centred under the sample event.
            const QRect etikett = Blatt(bild, QRect(0, 52, 220, 28));
            // The sample event spans x 60 to 160, so its middle is 110. The ink must reach over
            // that line on both sides, and its centre may be off by 3, since letters do not fill
            // their advance widths evenly.
            EXPECT_LT(etikett.left(), 110) << f.typ;
            EXPECT_GT(etikett.right(), 110) << f.typ;
            EXPECT_NEAR(etikett.center().x(), 110, 3) << f.typ;
        }
        return Tryck(d, "PushButton2");
    });
}

// A label that wraps at the sample event's width stays inside the canvas, as
// far from its sides as the picture keeps its drawing from its left edge, at
// every display scale: its first letter keeps its left stroke.
TEST_F(BarriarDialog, AWrappedLabelLiesInsideThePreviewWithItsMargin)
{
    Kor([](QDialog& d) {
        K<QLineEdit>(d, "namnField")->setText(QStringLiteral("Valve line-up"));
        K<QLineEdit>(d, "textsizeField")->setText(QStringLiteral("16"));
        K<FargValjarRuta>(d, "fargValjare", 2)->SetFarg(Colour(0x000000FF));
        QWidget* prov = K<QWidget>(d, "exempelBild");
        // At ratio 2 the same widget is painted with twice the pixels each way. Blatt measures in
        // image pixels, so the limits below are multiplied by the ratio.
        for (const double ratio : { 1.0, 2.0 }) {
            SCOPED_TRACE(ratio);
            const QImage bild = PaintedAtRatio(prov->size(), ratio, [&](QImage& image) { prov->render(&image); });
            const QRect etikett = Blatt(bild, bild.rect());
            // Needed besides the limits: with no ink at all the rectangle is null, its right() is
            // -1, and the check against the right-hand limit would pass.
            EXPECT_TRUE(etikett.isValid());
            EXPECT_GT(etikett.height(), 24 * ratio); // wrapped: more than one line
            EXPECT_GE(etikett.left(), 60 * ratio);
            EXPECT_LT(etikett.right(), 160 * ratio);
        }
        return Tryck(d, "PushButton2");
    });
}

TEST_F(BarriarDialog, PreviewRepaintsOnTextsTypeAndAPickedColour)
{
    Kor([this](QDialog& d) {
        QWidget* prov = K<QWidget>(d, "exempelBild");
        // Clears the paints left from showing the dialog before the counting starts.
        QCoreApplication::processEvents();
        Malningar malningar(prov);
        // Tells whether a change painted the preview. The counter is cleared first, and the events
        // are processed before it is read, because update() only schedules the paint.
        const auto malas = [&](const std::function<void()>& gor) {
            malningar.antal = 0;
            gor();
            QCoreApplication::processEvents();
            return malningar.antal > 0;
        };
        // Here a change in the description does repaint, unlike in the deviation dialog, where it
        // leaves both previews alone.
        EXPECT_TRUE(malas([&] { QTest::keyClicks(K<QWidget>(d, "beskrivningField"), "x"); }));
        EXPECT_TRUE(malas([&] { QTest::keyClicks(K<QWidget>(d, "textsizeField"), "2"); }));
        EXPECT_TRUE(malas([&] { K<QRadioButton>(d, "typeRadioB", 0)->click(); }));
        // The colour the scripted user picks when the click on the swatch asks for one.
        script.colours = { Colour(0x0000FF00) };
        EXPECT_TRUE(malas([&] { QTest::mouseClick(K<QWidget>(d, "fargValjare", 1), Qt::LeftButton); }));
        // The fixed-width choice is no part of the preview's input, so ticking it must not paint.
        EXPECT_FALSE(malas([&] { K<QCheckBox>(d, "autoSizeCheck")->click(); }));
        return Tryck(d, "PushButton2");
    });
}
