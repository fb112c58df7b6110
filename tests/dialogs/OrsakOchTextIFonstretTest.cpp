// The cause and text box dialogs in a document window: New Cause, New Text Box
// and Edit Part, each followed by a snapshot that undo and redo step over, and
// the corner rounding through saving and opening.
#include "../docwindow/FonsterFixtur.h"
#include "AnalysisSetup.h"
#include "ElementDialogFixtur.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace
{
// Queues a dialog that types `text` into the named field and presses OK.
void SkrivOchOK(ScriptedUserInteraction& script, const char* field, const QString& text)
{
    // The step runs later, when a dialog is opened. The text is captured by copy but the field
    // name only as a pointer, so callers must pass a string that lives on, such as a literal. A
    // field that is no QLineEdit is looked up as a QPlainTextEdit instead.
    script.dialogs.append([field, text](QDialog& dialog) {
        if (auto* line = dialog.findChild<QLineEdit*>(QString::fromLatin1(field)))
            line->setText(text);
        else
            Kontroll<QPlainTextEdit>(dialog, field)->setPlainText(text);
        Kontroll<QAbstractButton>(dialog, "OKButton")->click();
        return dialog.result();
    });
}
} // namespace

// A document window holding one event, which is selected and already part of the recorded history.
class DelarIFonstret : public FonsterTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first, as everything below uses the window.
        FonsterTest::SetUp();
        auto handelse = Handelse::Create(QStringLiteral("Pump stopped"));
        handelse->DefineKolumner(Analysis(*fonster).HKolumnNamn);
        Analysis(*fonster).Handelserna.append(handelse);
        // Numbering comes before the snapshot, so that the recorded state holds the numbered
        // event. That snapshot is the state the tests reach when they have undone all their own
        // steps.
        fonster->document().change(AnalysisDocument::Renumber, {});
        fonster->document().change(AnalysisDocument::Snapshot, {});
        Analysis(*fonster).valtElement = handelse;
    }

    // Looked up in the document on every call, so a test sees what is there after an undo or redo
    // and not an object kept from before it.
    std::shared_ptr<Handelse> Handelsen() const { return Analysis(*fonster).Handelserna.at(0); }
    // Gives a null pointer when the event has no cause, because value() falls back to a default
    // where at() requires the index to exist. The undo test relies on this.
    std::shared_ptr<Orsak> Orsaken() const { return Handelsen()->Orsaker.value(0); }
};

TEST_F(DelarIFonstret, CornerRoundingGoesThroughSavingOpeningUndoAndRedo)
{
    SkrivOchOK(script, "hornrundField", "30");
    fonster->MenyVal("ElementNyOrsak");
    ASSERT_NE(Orsaken(), nullptr);
    EXPECT_EQ(Orsaken()->hornRundning, 30);
    EXPECT_EQ(Orsaken()->IDNRStr, "H1-O1");

    Analysis(*fonster).valtElement = Orsaken();
    // The fraction is dropped, not rounded: 12.9 becomes 12, not 13.
    SkrivOchOK(script, "hornrundField", "12.9");
    fonster->MenyVal("ElementRedigeraElement");
    EXPECT_EQ(Orsaken()->hornRundning, 12);
    EXPECT_TRUE(Analysis(*fonster).andrad);

    QTemporaryDir mapp;
    const QString fil = mapp.filePath("rundning.qorh");
    ASSERT_TRUE(fonster->WriteToFile(fil));
    {
        // A second window reads the file, so the value can only come from what was saved. The
        // first window keeps its own undo history for the steps below.
        HandelseFonster oppnad;
        ASSERT_TRUE(oppnad.ReadFile(fil));
        ASSERT_EQ(Analysis(oppnad).Handelserna.size(), 1);
        ASSERT_EQ(Analysis(oppnad).Handelserna[0]->Orsaker.size(), 1);
        EXPECT_EQ(Analysis(oppnad).Handelserna[0]->Orsaker[0]->hornRundning, 12);
        oppnad.close();
    }

    // The history is now: no cause, rounding 30, rounding 12. Saving has added no step, so the
    // first undo leads straight to 30 and the second to the event without a cause.
    fonster->UndoPrevState();
    EXPECT_EQ(Orsaken()->hornRundning, 30);
    fonster->UndoPrevState();
    EXPECT_EQ(Orsaken(), nullptr);
    fonster->UndoNextState();
    EXPECT_EQ(Orsaken()->hornRundning, 30);
    fonster->UndoNextState();
    EXPECT_EQ(Orsaken()->hornRundning, 12);
}

TEST_F(DelarIFonstret, NewAndEditedTextBoxesComeAndGoWithUndo)
{
    // Counted after the fixture's own snapshot, so the differences below come from the commands in
    // this test alone.
    const qint64 fore = Analysis(*fonster).undoStates.size();
    SkrivOchOK(script, "beskrivningField", "Restarted by\nthe night shift");
    fonster->MenyVal("ElementNyText");
    ASSERT_EQ(Handelsen()->Fritexter.size(), 1);
    EXPECT_EQ(Handelsen()->Fritexter[0]->beskrivning, "Restarted by\nthe night shift");
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore + 1);

    Analysis(*fonster).valtElement = Handelsen()->Fritexter[0];
    SkrivOchOK(script, "textsizeField", "15");
    fonster->MenyVal("ElementRedigeraElement");
    EXPECT_EQ(Handelsen()->Fritexter[0]->fontSize, 15);
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore + 2);

    // Cancel records nothing.
    Analysis(*fonster).valtElement = Handelsen()->Fritexter[0];
    // The step touches nothing in the dialog and simply answers as a cancelled one would.
    script.dialogs.append([](QDialog&) { return int(QDialog::Rejected); });
    fonster->MenyVal("ElementRedigeraElement");
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore + 2);

    fonster->UndoPrevState();
    // 10 is the size the box had when it was created, before the edit to 15.
    EXPECT_EQ(Handelsen()->Fritexter[0]->fontSize, 10);
    fonster->UndoPrevState();
    EXPECT_TRUE(Handelsen()->Fritexter.isEmpty());
    // Two redos in a row: the first brings back the box, the second its size of 15.
    fonster->UndoNextState();
    fonster->UndoNextState();
    EXPECT_EQ(Handelsen()->Fritexter[0]->fontSize, 15);
}
