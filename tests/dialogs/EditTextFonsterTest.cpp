// The text box edit dialog: its window, loading and storing a text box with the
// fields it carries hidden, and the preview of the text's first line.
#include "dialogs/EditTextFonster.h"

#include "ElementDialogFixtur.h"
#include "model/Fritext.h"
#include "model/Handelse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{
// A text box with every field away from its default, numbered H3-T2.
std::shared_ptr<Fritext> Textrutan()
{
    // Each call builds a new object, so a test can change one text box and compare it with a
    // second, untouched one.
    auto text = Fritext::Create(QStringLiteral("Pump restarted\nby the night shift"), Handelse::Create("E"));
    text->IDNRStr = QStringLiteral("H3-T2");
    text->namn = QStringLiteral("A title");
    // The three colours have different high bytes (05, 03 and 40), so a swatch that drops or mixes
    // up that byte shows in the comparisons.
    text->frameColor = Colour(0x05102030);
    text->backColor = Colour(0x03FFE0C0);
    text->textColor = Colour(0x40006000);
    text->autoHojd = false;
    text->fastVidd = false;
    text->lineSize = 3;
    text->fontSize = 14;
    text->hornRundning = 6;
    text->automatiskPlacering = false;
    text->rutFont = QStringLiteral("DejaVu Sans");
    text->Xpos = -40;
    text->Ypos = -55;
    text->w = 160;
    text->h = 44;
    return text;
}

// A copy of a text box's values that outlives later edits to the object. IDNRStr is not part of
// it, so the comparisons say nothing about the number.
struct Falt {
    QString namn, beskrivning, rutFont;
    Colour textColor, frameColor, backColor;
    qint64 lineSize, fontSize, hornRundning, Xpos, Ypos, w, h;
    bool autoHojd, automatiskPlacering, fastVidd;
    // Compares member by member, so a field added here joins in by itself. It must also be added
    // to FaltAv, otherwise both sides hold the same default and a difference goes unnoticed.
    bool operator==(const Falt&) const = default;
};

// The values are matched to the members of Falt by position. Neighbours of the same type, such as
// Xpos and Ypos, could be swapped without a compile error, so keep both lists in the same order.
Falt FaltAv(const Fritext& t)
{
    return { t.namn, t.beskrivning, t.rutFont, t.textColor, t.frameColor, t.backColor, t.lineSize, t.fontSize,
        t.hornRundning, t.Xpos, t.Ypos, t.w, t.h, t.autoHojd, t.automatiskPlacering, t.fastVidd };
}

// The columns of the preview that hold pixels of the text colour (green text).
QList<int> TextKolumner(QDialog& dialog)
{
    // grab() renders the widget at the moment of the call, so the result shows the current state
    // even if no repaint was requested.
    const QImage image = Kontroll<QWidget>(dialog, "exempelBild")->grab().toImage();
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Accepts dark green and rejects the rest of the sample box. The text 0x008000 has
            // green 128 and passes; the fill 0xFFE0C0 fails on red 255 and the frame 0x102030 on
            // green 32. Edge pixels blended about halfway with the fill also fail, as their red is
            // near 127.
            if (c.green() > 60 && c.red() < 60 && c.blue() < 60) {
                columns.append(x);
                // One hit is enough for a column, so the list is ascending without duplicates, and
                // first() and last() are the left and right ends of the ink.
                break;
            }
        }
    return columns;
}
} // namespace

class EditTextTest : public ElementDialogTest
{
};

TEST_F(EditTextTest, NoTextBoxShowsNothing)
{
    EXPECT_FALSE(EditTextFonster().DoDialog(nullptr));
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(EditTextTest, WindowShowsTwelveControlsWhateverTheTextBoxHolds)
{
    // This dialog is never run, so the checks see the state from construction. Both boxes start
    // checked, which makes the unchecked state after loading Textrutan() a real change.
    EditTextFonster fresh;
    EXPECT_EQ(fresh.objectName(), "EditTextFonster");
    EXPECT_EQ(fresh.windowTitle(), "Text Box");
    EXPECT_EQ(fresh.size(), QSize(370, 532));
    EXPECT_TRUE(Kontroll<QCheckBox>(fresh, "autoSizeCheck")->isChecked());
    EXPECT_TRUE(Kontroll<QCheckBox>(fresh, "autoHeightCheck")->isChecked());

    // The step is only queued here and runs inside the DoDialog call below, so it has to be queued
    // first.
    NastaDialog([](QDialog& d) {
        EXPECT_EQ(Synliga(d),
            (QSet<QString> { "OKButton", "PushButton2", "beskrivningField", "exempelBild", "textsizeField", "fontMenu",
                "fargValjare[2]", "Label15", "Label16", "Label17", "Label18", "autoSizeCheck" }));
        // Hidden controls still exist as children, so they can be looked up by name; these four
        // are disabled as well.
        for (const char* field : { "xField", "yField", "wField", "hField" })
            EXPECT_FALSE(Kontroll<QLineEdit>(d, field)->isEnabled()) << field;
        EXPECT_EQ(Tabbning(d, Kontroll<QWidget>(d, "beskrivningField")),
            (QStringList {
                "beskrivningField", "fontMenu", "textsizeField", "OKButton", "PushButton2", "autoSizeCheck" }));
        EXPECT_EQ(Kontroll<QWidget>(d, "beskrivningField")->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_EQ(Kontroll<QWidget>(d, "textsizeField")->contextMenuPolicy(), Qt::DefaultContextMenu);
    });
    EditTextFonster().DoDialog(Textrutan());
}

TEST_F(EditTextTest, LoadsEveryFieldShownOrHidden)
{
    NastaDialog([](QDialog& d) {
        // The stored number is H3-T2 but the title reads E3-T2, so the title is not a plain copy
        // of IDNRStr.
        EXPECT_EQ(d.windowTitle(), "Edit Text Box: E3-T2");
        EXPECT_EQ(Kontroll<QPlainTextEdit>(d, "beskrivningField")->toPlainText(), "Pump restarted\nby the night shift");
        EXPECT_EQ(Kontroll<QComboBox>(d, "fontMenu")->currentText(), "DejaVu Sans");
        EXPECT_EQ(Kontroll<QLineEdit>(d, "textsizeField")->text(), "14");
        // Swatch index 2 is the text colour, 0 the frame and 1 the background.
        EXPECT_EQ(Farg(d, 2)->GetFarg(), Colour(0x40006000));
        EXPECT_FALSE(Kontroll<QCheckBox>(d, "autoSizeCheck")->isChecked());
        EXPECT_EQ(Kontroll<QLineEdit>(d, "namnField")->text(), "A title");
        EXPECT_EQ(Kontroll<QLineEdit>(d, "linesizeField")->text(), "3");
        EXPECT_EQ(Farg(d, 0)->GetFarg(), Colour(0x05102030));
        EXPECT_EQ(Farg(d, 1)->GetFarg(), Colour(0x03FFE0C0));
        EXPECT_FALSE(Kontroll<QCheckBox>(d, "autoHeightCheck")->isChecked());
        EXPECT_EQ(Kontroll<QLineEdit>(d, "xField")->text(), "-40");
        EXPECT_EQ(Kontroll<QLineEdit>(d, "yField")->text(), "-55");
        EXPECT_EQ(Kontroll<QLineEdit>(d, "wField")->text(), "160");
        EXPECT_EQ(Kontroll<QLineEdit>(d, "hField")->text(), "44");
    });
    // The step presses no button, so the dialog's result stays at its initial Rejected and
    // DoDialog returns false.
    EXPECT_FALSE(EditTextFonster().DoDialog(Textrutan()));
}

TEST_F(EditTextTest, OkStoresTheShownFieldsAndCarriesTheHiddenOnesThrough)
{
    const auto text = Textrutan();
    NastaDialogOK([](QDialog& d) {
        Kontroll<QPlainTextEdit>(d, "beskrivningField")->setPlainText("New text\non two lines");
        Kontroll<QComboBox>(d, "fontMenu")->setCurrentText("Carlito");
        Kontroll<QLineEdit>(d, "textsizeField")->setText("9.8");
        Farg(d, 2)->SetFarg(Colour(0x00123456));
        Kontroll<QCheckBox>(d, "autoSizeCheck")->setChecked(true);
        // Never written back, whatever the hidden controls hold.
        Kontroll<QCheckBox>(d, "autoHeightCheck")->setChecked(true);
        for (const char* field : { "xField", "yField", "wField", "hField" })
            Kontroll<QLineEdit>(d, field)->setText("999");
    });
    ASSERT_TRUE(EditTextFonster().DoDialog(text));

    // Starts from an untouched text box and changes just what OK may store. The 999 typed into the
    // position and size fields and the checked autoHeightCheck must therefore leave no trace.
    Falt expected = FaltAv(*Textrutan());
    expected.beskrivning = "New text\non two lines";
    expected.rutFont = "Carlito";
    expected.fontSize = 9;
    // The swatch was given 0x00123456; storing sets the high byte to 01 and keeps the other three.
    expected.textColor = Colour(0x01123456);
    expected.fastVidd = true;
    EXPECT_EQ(FaltAv(*text), expected);
}

TEST_F(EditTextTest, OkWithoutChangesGivesTheTextColourTheAlphaByteOne)
{
    const auto text = Textrutan();
    NastaDialogOK([](QDialog&) {});
    ASSERT_TRUE(EditTextFonster().DoDialog(text));
    Falt expected = FaltAv(*Textrutan());
    // The loaded colour was 0x40006000, so even an untouched swatch comes back with its high byte
    // 40 replaced by 01.
    expected.textColor = Colour(0x01006000);
    EXPECT_EQ(FaltAv(*text), expected);
}

TEST_F(EditTextTest, SizeTextIsStoredTruncated)
{
    // Decimals are cut, not rounded (7.9 gives 7), text that is no number gives 0, and a negative
    // size is kept as typed.
    const QList<std::pair<QString, qint64>> cases
        = { { "14", 14 }, { "-3", -3 }, { "abc", 0 }, { "", 0 }, { "7.9", 7 } };
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed.toStdString());
        const auto text = Textrutan();
        NastaDialogOK([typed = typed](QDialog& d) { Kontroll<QLineEdit>(d, "textsizeField")->setText(typed); });
        ASSERT_TRUE(EditTextFonster().DoDialog(text));
        EXPECT_EQ(text->fontSize, stored);
    }
}

TEST_F(EditTextTest, CancelEscapeAndTheCloseBoxLeaveTheTextBoxAsItWas)
{
    const QList<std::function<void(QDialog&)>> ways = {
        [](QDialog& d) { Kontroll<QAbstractButton>(d, "PushButton2")->click(); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& leave : ways) {
        const auto text = Textrutan();
        // Capturing leave by reference works because the step runs during DoDialog in the same
        // pass of the loop. The edits come first so that leaving has something to discard.
        NastaDialog([&leave](QDialog& d) {
            Kontroll<QPlainTextEdit>(d, "beskrivningField")->setPlainText("Changed");
            Kontroll<QLineEdit>(d, "textsizeField")->setText("30");
            leave(d);
        });
        EXPECT_FALSE(EditTextFonster().DoDialog(text));
        EXPECT_EQ(FaltAv(*text), FaltAv(*Textrutan()));
    }
}

TEST_F(EditTextTest, ReturnBreaksTheLineInTheTextAndPressesOkElsewhere)
{
    const auto text = Textrutan();
    NastaDialog([](QDialog& d) {
        auto* area = Kontroll<QPlainTextEdit>(d, "beskrivningField");
        area->setFocus();
        area->moveCursor(QTextCursor::End);
        QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, "at 14:05");
        // Return inside the text area must not reach the default button; the dialog would
        // otherwise already be accepted here.
        EXPECT_NE(d.result(), QDialog::Accepted);
        // Tab moves the focus on instead of inserting a tab character, as the stored text at the
        // end confirms.
        QTest::keyClick(area, Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), Kontroll<QWidget>(d, "fontMenu"));
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    ASSERT_TRUE(EditTextFonster().DoDialog(text));
    EXPECT_EQ(text->beskrivning, "Pump restarted\nby the night shift\nat 14:05");
}

// The preview draws the text's first line from x 16, shortened to 168, and
// follows the typing.
TEST_F(EditTextTest, PreviewShowsTheFirstLineOfTheTextAsItIsTyped)
{
    NastaDialog([](QDialog& d) {
        auto* area = Kontroll<QPlainTextEdit>(d, "beskrivningField");
        Farg(d, 2)->SetFarg(Colour(0x00008000));
        // The columns drawn for "Pump restarted" serve as the reference for the next check.
        const QList<int> firstLine = TextKolumner(d);
        ASSERT_FALSE(firstLine.isEmpty());
        EXPECT_GE(firstLine.first(), 16);
        EXPECT_LE(firstLine.last(), 16 + 168);

        area->setPlainText("Pump restarted\nby the night shift, and a much longer second line follows");
        // Only the second line grew, so identical columns show that it is not drawn.
        EXPECT_EQ(TextKolumner(d), firstLine);

        // Eighty W's are far wider than 168, so the ink must stop by 184 (16 + 168) yet reach past
        // 150, which shows a shortened line rather than a missing one.
        area->setPlainText(QString(80, QLatin1Char('W')));
        EXPECT_LE(TextKolumner(d).last(), 16 + 168);
        EXPECT_GT(TextKolumner(d).last(), 150);

        area->clear();
        EXPECT_TRUE(TextKolumner(d).isEmpty());

        area->setFocus();
        // The earlier checks render on demand through grab() and would pass without a repaint;
        // this one counts real paint events after a key press.
        EXPECT_TRUE(Ommalas(*Kontroll<QWidget>(d, "exempelBild"), [area] { QTest::keyClicks(area, "x"); }));
    });
    EditTextFonster().DoDialog(Textrutan());
}

// What a document holds comes through OK as it was: a title longer than a line
// field's usual limit, and no-break spaces and tabs in the text.
TEST_F(EditTextTest, OkKeepsLongTitlesAndUnusualCharacters)
{
    const auto text = Textrutan();
    // QLineEdit cuts text at 32767 characters by default, so 40000 would come back shortened if
    // the hidden title field kept that limit.
    text->namn = QString(40000, QLatin1Char('x'));
    // QPlainTextEdit's toPlainText() turns no-break spaces into ordinary ones, so this text
    // survives only if it is read another way.
    text->beskrivning = QStringLiteral("one\u00A0unit\tand\n\nmore");
    NastaDialogOK([](QDialog&) {});
    ASSERT_TRUE(EditTextFonster().DoDialog(text));
    EXPECT_EQ(text->namn, QString(40000, QLatin1Char('x')));
    EXPECT_EQ(text->beskrivning, QStringLiteral("one\u00A0unit\tand\n\nmore"));
}
