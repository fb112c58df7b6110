// The question dialog: its answers, Escape and the close box, and the seam's
// questions shown in it, the window's close prompt among them.
#include "dialogs/dialogFonster.h"

#include "AnalysisSetup.h"
#include "DialogHjalp.h"
#include "ScriptedUserInteraction.h"
#include "docwindow/HandelseFonster.h"
#include "exchange/widgets/LopTextFonster.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// The ways a user can leave the question: its three buttons, the two keys, and closing the window.
enum class Gor { Ok, Avbryt, Nej, Escape, Return, Stang };

// Answers the next dialog the way a user would, on the dialog shown offscreen.
std::function<int(QDialog&)> Svar(Gor gor, QStringList* synliga = nullptr)
{
    // The list is held by pointer and filled when the dialog runs, so it must outlive that run.
    // Without a list, the buttons are not recorded.
    return [gor, synliga](QDialog& d) {
        auto& fraga = dynamic_cast<dialogFonster&>(d);
        fraga.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fraga));
        // Collected before the answer is given, since no button is visible once the dialog has
        // closed. The order is that of the buttons from left to right, with a hidden one left out.
        if (synliga)
            for (QPushButton* b : { fraga.avbrytButton, fraga.nejButton, fraga.okButton })
                if (b->isVisible())
                    synliga->append(b->text());
        switch (gor) {
        case Gor::Ok:
            QTest::mouseClick(fraga.okButton, Qt::LeftButton);
            break;
        case Gor::Avbryt:
            QTest::mouseClick(fraga.avbrytButton, Qt::LeftButton);
            break;
        case Gor::Nej:
            QTest::mouseClick(fraga.nejButton, Qt::LeftButton);
            break;
        case Gor::Escape:
            QTest::keyClick(&fraga, Qt::Key_Escape);
            break;
        case Gor::Return:
            // Goes to the widget with the focus, so it tests what Return does for a user who has
            // touched nothing else.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Gor::Stang:
            fraga.close();
            break;
        }
        // Each way out has to close the dialog by itself, before its result is read.
        EXPECT_FALSE(fraga.isVisible());
        return fraga.result();
    };
}

class Fraga : public ::testing::Test
{
protected:
    void SetUp() override { SetUserInteraction(&script); }
    void TearDown() override { SetUserInteraction(nullptr); }
    ScriptedUserInteraction script;
};

} // namespace

TEST_F(Fraga, IsBuiltAsDrawn)
{
    dialogFonster d;
    EXPECT_EQ(d.objectName(), QStringLiteral("dialogFonster"));
    EXPECT_EQ(d.size(), QSize(400, 127));
    // Fixed for the user, though the dialog itself may take another height for a long statement.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.statement->geometry(), QRect(20, 14, 360, 61));
    EXPECT_EQ(d.avbrytButton->geometry(), QRect(20, 87, 80, 22));
    EXPECT_EQ(d.nejButton->geometry(), QRect(112, 87, 80, 22));
    EXPECT_EQ(d.okButton->geometry(), QRect(300, 87, 80, 22));
    EXPECT_TRUE(d.okButton->isDefault());
    // The order starts at the OK button and so differs from the order on screen, where Cancel
    // stands furthest to the left.
    EXPECT_EQ(TabOrdning(d.okButton), QStringList({ "okButton", "avbrytButton", "nejButton" }));
    EXPECT_EQ(d.confirmed, 0);
}

// OK answers 1, No answers -1, and Cancel, Escape and the close box all answer 0. An empty text
// for the No button leaves that button out, which is why the second group has no case that clicks
// it.
TEST_F(Fraga, EveryWayOutGivesItsAnswer)
{
    struct Case {
        QString no;
        Gor gor;
        int answer;
    };
    const QList<Case> cases = {
        { "No", Gor::Ok, 1 },
        { "No", Gor::Avbryt, 0 },
        { "No", Gor::Nej, -1 },
        { "No", Gor::Escape, 0 },
        { "No", Gor::Return, 1 },
        { "No", Gor::Stang, 0 },
        { "", Gor::Ok, 1 },
        { "", Gor::Avbryt, 0 },
        { "", Gor::Escape, 0 },
        { "", Gor::Return, 1 },
        { "", Gor::Stang, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.no.toStdString() << int(c.gor));
        QStringList synliga;
        script.dialogs = { Svar(c.gor, &synliga) };
        // A new dialog for each case, so that no answer or hidden button is left from the one
        // before. Reuse is tested separately below.
        dialogFonster d;
        EXPECT_EQ(d.DoDialog(nullptr, "Warning!", "Sure?", "OK", "Cancel", c.no), c.answer);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Warning!"));
        EXPECT_EQ(d.statement->text(), QStringLiteral("Sure?"));
        EXPECT_EQ(synliga, c.no.isEmpty() ? QStringList({ "Cancel", "OK" }) : QStringList({ "Cancel", "No", "OK" }));
    }
}

TEST_F(Fraga, EachRunStartsAgainFromNoAnswer)
{
    // One dialog object is run twice. The 1 from the first run must not survive into the second,
    // where closing the window has to give 0, and the No button shown first must be gone.
    dialogFonster d;
    script.dialogs = { Svar(Gor::Ok), Svar(Gor::Stang) };
    EXPECT_EQ(d.DoDialog(nullptr, "T", "S", "OK", "Cancel", "No"), 1);
    EXPECT_EQ(d.DoDialog(nullptr, "T", "S", "OK", "Cancel", ""), 0);
    // isHidden tells a button that was hidden itself from one that is merely out of sight because
    // its dialog has closed; isVisible would be false for both.
    EXPECT_TRUE(d.nejButton->isHidden());
}

// A statement of a few lines keeps the sheet as drawn; a longer one (a question
// naming two files by their whole paths) makes it taller, so that none of it is
// cut off, with the buttons at its foot.
TEST_F(Fraga, AStatementIsShownWholeTheSheetGrowingForALongOne)
{
    const QString fewLines = QString("This element and everything attached to it will be deleted. ").repeated(2);
    const QString paths = QStringLiteral("\"/home/anna/Documents/Investigations 2026/Pump station 3/incident report, "
                                         "final version.qorh\" ");
    const QString manyLines = (paths + "is now a link to " + paths).repeated(3) + "Do you want to replace it?";
    for (const QString& text : { fewLines, manyLines }) {
        SCOPED_TRACE(text.size());
        dialogFonster d;
        script.dialogs = { [&](QDialog& shown) {
            shown.show();
            EXPECT_TRUE(d.statement->wordWrap());
            // heightForWidth gives the height the wrapped text needs at the label's width of 360,
            // so a smaller label would cut off lines.
            EXPECT_GE(d.statement->height(), d.statement->heightForWidth(360));
            if (text == fewLines) {
                EXPECT_EQ(d.size(), QSize(400, 127));
                EXPECT_EQ(d.statement->geometry(), QRect(20, 14, 360, 61));
            } else {
                EXPECT_GT(d.height(), 127);
                // The space around the label stays as drawn: 127 - 61 = 66, of which 14 is above
                // it. A sheet 200 high would have a label 134 high.
                EXPECT_EQ(d.statement->geometry(), QRect(20, 14, 360, d.height() - 66));
            }
            // The buttons keep their distance from the bottom edge: 127 - 87 = 40, so on a sheet
            // 200 high they would stand at 160.
            for (const QPushButton* button : { d.avbrytButton, d.okButton })
                EXPECT_EQ(button->y(), d.height() - 40);
            // Only the layout is of interest, so the step answers without pressing a button.
            return int(QDialog::Rejected);
        } };
        d.DoDialog(nullptr, "T", text, "OK", "Cancel", "");
    }
}

TEST_F(Fraga, TheSeamsQuestionShowsInTheDialogOverItsWindow)
{
    QWidget fonster;
    // The answer is an index into buttons as the question lists them, while synliga holds the same
    // texts in the order they stand on screen.
    struct Case {
        QStringList buttons;
        int defaultButton;
        int escapeButton;
        Gor gor;
        QStringList synliga;
        int answer;
    };
    // The escape choice goes on the Cancel button and the default on the OK button. With Keep,
    // Drop, Stop, default 1 and escape 2, that puts Stop to the left, Drop on OK and Keep in the
    // middle, so clicking OK answers 1. When both are 1 in OK, Cancel, the OK button carries
    // choice 0 and Cancel becomes the default: Return answers 1, a click on OK 0. An escape index
    // of -1 still shows Cancel in its usual place.
    const QList<Case> cases = {
        { { "Yes", "Cancel", "No" }, 0, 1, Gor::Ok, { "Cancel", "No", "Yes" }, 0 },
        { { "Yes", "Cancel", "No" }, 0, 1, Gor::Nej, { "Cancel", "No", "Yes" }, 2 },
        { { "Yes", "Cancel", "No" }, 0, 1, Gor::Escape, { "Cancel", "No", "Yes" }, 1 },
        { { "Yes", "Cancel", "No" }, 0, 1, Gor::Stang, { "Cancel", "No", "Yes" }, 1 },
        { { "OK", "Cancel" }, 0, 1, Gor::Escape, { "Cancel", "OK" }, 1 },
        { { "OK", "Cancel" }, 0, -1, Gor::Return, { "Cancel", "OK" }, 0 },
        { { "Keep", "Drop", "Stop" }, 1, 2, Gor::Ok, { "Stop", "Keep", "Drop" }, 1 },
        // Cancel the default: Return keeps what is there, as Escape does.
        { { "OK", "Cancel" }, 1, 1, Gor::Return, { "Cancel", "OK" }, 1 },
        { { "OK", "Cancel" }, 1, 1, Gor::Escape, { "Cancel", "OK" }, 1 },
        { { "OK", "Cancel" }, 1, 1, Gor::Stang, { "Cancel", "OK" }, 1 },
        { { "OK", "Cancel" }, 1, 1, Gor::Ok, { "Cancel", "OK" }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.join(",").toStdString());
        QStringList synliga;
        QWidget* over = nullptr;
        Qt::WindowModality modal = Qt::NonModal;
        bool cancelIsDefault = false;
        // The parent, the modality and the default button are noted while the dialog runs, because
        // it belongs to AskWithDialogFonster and is out of reach afterwards.
        script.dialogs = { [&](QDialog& d) {
            over = d.parentWidget();
            modal = d.windowModality();
            cancelIsDefault = dynamic_cast<dialogFonster&>(d).avbrytButton->isDefault();
            return Svar(c.gor, &synliga)(d);
        } };
        const Question q { "Warning!", "Save?", c.buttons, c.defaultButton, c.escapeButton, &fonster };
        EXPECT_EQ(AskWithDialogFonster(q), c.answer);
        EXPECT_EQ(synliga, c.synliga);
        // Cancel is the default button just when the question names the same choice for Return and
        // Escape.
        EXPECT_EQ(cancelIsDefault, c.defaultButton == c.escapeButton);
        EXPECT_EQ(over, &fonster);
        // Blocks the window the question is about, and not the program's other windows.
        EXPECT_EQ(modal, Qt::WindowModal);
    }
}

// A question about a document names it above its text, as typed: a name is
// never read as markup.
TEST_F(Fraga, TheDocumentAQuestionIsAboutStandsAboveItAsTyped)
{
    QString shown;
    script.dialogs = { [&](QDialog& d) {
        auto& fraga = dynamic_cast<dialogFonster&>(d);
        shown = fraga.statement->text();
        // Without this Qt would guess the format from the text, and the tags in the name below
        // could vanish into bold and italics.
        EXPECT_EQ(fraga.statement->textFormat(), Qt::PlainText);
        return int(QDialog::Rejected);
    } };
    Question q { "Warning!", "Save?", { "Yes", "Cancel", "No" }, 0, 1 };
    q.about = QStringLiteral("<b>Report</b>\n/home/anna/<i>2026</i>/Report.qorh");
    // The rejected dialog comes back as 1, the escape choice, here Cancel.
    EXPECT_EQ(AskWithDialogFonster(q), 1);
    // An empty line separates the name from the question.
    EXPECT_EQ(shown, q.about + "\n\nSave?");
}

namespace
{

// The program's seam in all but the modal run: questions go to the question dialog.
class DialogSeam final : public UserInteraction
{
public:
    // Public, so that tests can queue file names and dialog steps in it. Every call but ask is
    // passed on to it.
    ScriptedUserInteraction script;
    void showMessage(const QString& text) override { script.showMessage(text); }
    // The question dialog built here is itself run through the seam, so it arrives at execDialog
    // and is answered by the script's next dialog step.
    int ask(const Question& question) override { return AskWithDialogFonster(question); }
    QString getOpenFileName(const QString& t, const QString& f) override { return script.getOpenFileName(t, f); }
    QString getSaveFileName(const QString& t, const QString& p, const QString& f) override
    {
        return script.getSaveFileName(t, p, f);
    }
    std::optional<Colour> pickColour(const QString& p, Colour c) override { return script.pickColour(p, c); }
    int execDialog(QDialog& dialog) override { return script.execDialog(dialog); }
    int popupMenu(const QStringList& entries, QPoint at) override { return script.popupMenu(entries, at); }
    int chooseReading(const QString& text, const QList<ReadingChoice>& readings) override
    {
        return script.chooseReading(text, readings);
    }
    void beep() override { script.beep(); }
    bool runWithProgress(const QString& label, const std::function<void(const Progress&)>& work) override
    {
        return script.runWithProgress(label, work);
    }
};

} // namespace

TEST(CloseQuestion, AsksInTheQuestionDialog)
{
    DialogSeam seam;
    SetUserInteraction(&seam);
    struct Case {
        Gor gor;
        bool closes;
    };
    for (const Case c : { Case { Gor::Escape, false }, Case { Gor::Avbryt, false }, Case { Gor::Nej, true } }) {
        auto fonster = std::make_unique<HandelseFonster>();
        fonster->show();
        // Marks the document as changed, so that closing it raises the question.
        Analysis(*fonster).andrad = true;
        QStringList synliga;
        QString titel, text;
        // Title and text are read before the answer, while the dialog is still there.
        seam.script.dialogs = { [&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("dialogFonster"));
            titel = d.windowTitle();
            text = d.findChild<QLabel*>(QStringLiteral("statement"))->text();
            return Svar(c.gor, &synliga)(d);
        } };
        // close() tells whether the window accepted it. Escape and Cancel must keep the window
        // open; No lets it go without saving.
        EXPECT_EQ(fonster->close(), c.closes);
        EXPECT_EQ(titel, QStringLiteral("Warning!"));
        // The document it is about, by its title, above the question.
        EXPECT_EQ(text, QStringLiteral("Untitled\n\nDo you want to save changes before closing?"));
        EXPECT_EQ(synliga, QStringList({ "Cancel", "No", "Yes" }));
        // Clears the mark first, so that a window still open after Escape or Cancel now closes
        // without a second question, for which no step is queued.
        Analysis(*fonster).andrad = false;
        fonster->close();
    }
    // The seam is a local object, so it must be taken out before the test ends.
    SetUserInteraction(nullptr);
}

// The text document's replace question is the program's one replace question:
// OK and Cancel, Cancel the default, so Return keeps the file.
TEST(ReplaceQuestion, TheTextDocumentAsksWithCancelAsTheDefault)
{
    DialogSeam seam;
    SetUserInteraction(&seam);
    QTemporaryDir mapp;
    QFile befintlig(mapp.filePath("notes.rtf"));
    ASSERT_TRUE(befintlig.open(QIODevice::WriteOnly));
    befintlig.write("precious");
    // Closing writes out the buffered bytes. The same QFile object is opened again in every round
    // below.
    befintlig.close();
    // The question names the file written by its whole path; a link, also where it leads.
    ASSERT_TRUE(QFile::link(mapp.filePath("notes.rtf"), mapp.filePath("link.rtf")));
    // One text window serves all the rounds, so each save also follows on the earlier ones.
    auto* lopText = new LopTextFonster(nullptr);
    for (const QString& namn : { QStringLiteral("notes"), QStringLiteral("link") }) {
        // The question shows the path with links resolved. The temporary directory may itself be
        // reached through a link, so the expected path is resolved in the same way.
        const QString notes = QDir(mapp.path()).canonicalPath() + "/notes.rtf";
        for (const Gor gor : { Gor::Return, Gor::Escape, Gor::Ok }) {
            SCOPED_TRACE(namn.toStdString());
            // Opening for writing empties the file, so every round starts from the same content,
            // also after an OK has replaced it.
            ASSERT_TRUE(befintlig.open(QIODevice::WriteOnly));
            befintlig.write("precious");
            befintlig.close();
            QStringList synliga;
            bool avbrytStandard = false;
            QString text;
            // The name is given without a suffix, yet the question must be about the .rtf file:
            // the suffix has to be added before the check for an existing file.
            seam.script.saveFileNames = { mapp.filePath(namn) };
            seam.script.dialogs = { [&](QDialog& d) {
                auto& fraga = dynamic_cast<dialogFonster&>(d);
                // Both buttons are looked at, since Return is only sure to keep the file if OK is
                // not a default as well.
                avbrytStandard = fraga.avbrytButton->isDefault() && !fraga.okButton->isDefault();
                text = fraga.statement->text();
                return Svar(gor, &synliga)(d);
            } };
            lopText->_FileSave_Action();
            EXPECT_EQ(synliga, QStringList({ "Cancel", "OK" }));
            EXPECT_TRUE(avbrytStandard);
            // For the link, the path as chosen comes first and the resolved target second; for the
            // plain file only the resolved path is shown. Passing both to one arg() call fills the
            // places together, so a path that contains a percent sign and a digit is not itself
            // filled in.
            EXPECT_EQ(text,
                namn == "link" ? QStringLiteral("\"%1\" is a link to \"%2\". Do you want to replace \"%2\"?")
                                     .arg(mapp.filePath("link.rtf"), notes)
                               : QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(notes));
            ASSERT_TRUE(befintlig.open(QIODevice::ReadOnly));
            // Read through notes.rtf in both halves: after OK it holds RTF, also when the save
            // went by way of the link, and after Return or Escape it still holds the old text.
            EXPECT_EQ(befintlig.readAll().startsWith("{\\rtf"), gor == Gor::Ok);
            befintlig.close();
            // Saving through the link has to write to its target and leave the link in place, not
            // put a plain file where the link was.
            EXPECT_TRUE(QFileInfo(mapp.filePath("link.rtf")).isSymLink());
        }
    }
    lopText->close();
    SetUserInteraction(nullptr);
}
