// The deviation and barrier dialogs run by the window's commands: Reset followed
// by OK or by Cancel is recorded (snapshot and autosave file) and undone like any
// edit; a plain Cancel records nothing; a new deviation reset and cancelled is dropped.
#include "../editing/widgets/KommandoFixtur.h"
#include "dialogs/EditAvvikelseFonster.h"

#include <QPushButton>
#include <QRadioButton>

namespace
{

// Makes a dialog step that clicks the named buttons in the given order and answers with the result
// the last click left.
std::function<int(QDialog&)> Tryck(std::initializer_list<const char*> knappar)
{
    // Copied to a list because the array behind an initializer_list is gone by the time the step
    // runs. The names themselves are kept as pointers, so they must be literals or live as long.
    QList<const char*> lista(knappar);
    return [lista](QDialog& dialog) {
        for (const char* knapp : lista)
            dialog.findChild<QAbstractButton*>(QLatin1String(knapp))->click();
        return dialog.result();
    };
}

class DialogIFonstret : public KommandoTest
{
protected:
    // The second event's deviation in a look of its own, recorded as the latest step.
    std::shared_ptr<Avvikelse> EgenAvvikelse()
    {
        const auto a = H(2)->Avvikelsen;
        a->backColor = Colour(0x00FF0000);
        a->backColor2 = Colour(0x0000FF00);
        a->fontSize2 = 16;
        // Recorded before the dialog runs, so that undoing the dialog's step comes back to this
        // look and not to the one before it.
        fonster->document().change(AnalysisDocument::Snapshot, {});
        Valj(a);
        return a;
    }
};

} // namespace

TEST_F(DialogIFonstret, ResetIsRecordedAndUndoneWhetherTheUserThenPressesOKOrCancel)
{
    // Both endings run on the same window, the second after the first has been undone. The look is
    // set and recorded anew each time, so neither round depends on the other.
    for (const char* sist : { "CancelButton", "OKButton" }) {
        SCOPED_TRACE(sist);
        EgenAvvikelse();
        // Taken after the snapshot in EgenAvvikelse, so the one extra step expected below is the
        // dialog's. Reset followed by OK must also give one step, not two.
        const qsizetype fore = NyaSteg();
        script.dialogs = { Tryck({ "ResetButton", sist }) };
        fonster->MenyPost(QStringLiteral("ElementRedigeraElement"))->trigger();
        EXPECT_EQ(NyaSteg(), fore + 1);
        ExpectUppdaterat(*fonster);
        EXPECT_EQ(H(2)->Avvikelsen->backColor, Colour(0xFFFFFF));
        EXPECT_EQ(H(2)->Avvikelsen->fontSize2, 10);

        fonster->UndoPrevState();
        // The deviation is fetched through the event again, since the check is on what the
        // document holds after the undo.
        EXPECT_EQ(H(2)->Avvikelsen->backColor, Colour(0x00FF0000));
        EXPECT_EQ(H(2)->Avvikelsen->backColor2, Colour(0x0000FF00));
        EXPECT_EQ(H(2)->Avvikelsen->fontSize2, 16);
    }
}

TEST_F(DialogIFonstret, CancelAloneRecordsNothing)
{
    const auto a = EgenAvvikelse();
    const qsizetype fore = NyaSteg();
    script.dialogs = { Tryck({ "CancelButton" }) };
    RedigeraElement(*fonster, a);
    EXPECT_EQ(NyaSteg(), fore);
    EXPECT_EQ(a->backColor, Colour(0x00FF0000));
}

TEST_F(DialogIFonstret, ANewDeviationResetAndCancelledIsDropped)
{
    // The event is first stripped of its deviation and that state recorded, so the command has to
    // create one and the count starts from a document without it.
    H(3)->Avvikelsen.reset();
    fonster->document().change(AnalysisDocument::Snapshot, {});
    Valj(H(3));
    const qsizetype fore = NyaSteg();
    script.dialogs = { Tryck({ "ResetButton", "CancelButton" }) };
    mNyAvvikelse(*fonster);
    // Unlike a reset of an existing deviation, which is kept and recorded on Cancel, nothing may
    // remain here: neither the deviation nor a step.
    EXPECT_FALSE(H(3)->HarAvvikelse());
    EXPECT_EQ(NyaSteg(), fore);
}

TEST_F(DialogIFonstret, ABarrierTypeChosenInTheDialogIsRecordedAndUndone)
{
    const auto b = H(1)->Barriaren;
    // The number is copied before the dialog changes it, for the comparison after the undo.
    const qint64 typ = b->typ;
    // Picks a type that differs from the present one, so that the click is a real change: type 2
    // gives 0, and any other, say 0 or 1, gives 2.
    const int annan = typ == 2 ? 0 : 2;
    Valj(b);
    script.dialogs = { [annan](QDialog& dialog) {
        // The radio buttons share one object name and are told apart by their index property, so
        // all of them are searched.
        for (auto* knapp : dialog.findChildren<QRadioButton*>(QStringLiteral("typeRadioB")))
            if (knapp->property("index").toInt() == annan)
                knapp->click();
        // Tryck only builds the step, which is then run at once on this dialog.
        return Tryck({ "OKButton" })(dialog);
    } };
    fonster->MenyPost(QStringLiteral("ElementRedigeraElement"))->trigger();
    EXPECT_EQ(H(1)->Barriaren->typ, annan);
    ExpectUppdaterat(*fonster);
    fonster->UndoPrevState();
    EXPECT_EQ(H(1)->Barriaren->typ, typ);
}
