#include "AnalysisSetup.h"
#include "KommandoFixtur.h"
#include "layout/BarriarEtikett.h"
#include "render/RitaDennaYta.h"
#include "surface/Grafik.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

TEST_F(KommandoTest, EditPartOpensTheDialogOfTheElementsKind)
{
    const QList<std::pair<std::shared_ptr<QORSObjekt>, QString>> fall = {
        { H(2)->Orsaker[0]->Orsaker[0], "EditOrsakFonster" },
        { H(2)->Barriaren, "EditBarriarFonster" },
        { H(2)->Avvikelsen, "EditAvvikelseFonster" },
        { H(2)->Fritexter[0], "EditTextFonster" },
    };
    QAction* redigera = fonster->MenyPost(QStringLiteral("ElementRedigeraElement"));
    for (const auto& [element, dialog] : fall) {
        SCOPED_TRACE(dialog.toStdString());
        Valj(element);
        script.clearShown();
        redigera->trigger(); // cancelled
        EXPECT_EQ(Dialoger(), QStringList({ dialog }));
        EXPECT_EQ(NyaSteg(), 0);
        EXPECT_FALSE(dok().andrad);
    }
    // The kind decides, not the id's letter.
    const auto orsak = H(1)->Orsaker[0];
    orsak->IDNRStr = QStringLiteral("H1-A");
    Valj(orsak);
    script.clearShown();
    redigera->trigger();
    EXPECT_EQ(Dialoger(), QStringList({ "EditOrsakFonster" }));
}

TEST_F(KommandoTest, EditPartWithOKFitsTheBoxPlacesEverythingAndRecordsOneStep)
{
    const auto orsak = H(1)->Orsaker[1];
    const qint64 hojd = orsak->h;
    Valj(orsak);
    // The user types a longer title and presses OK.
    script.dialogs = { [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("namnField"))
            ->setText(QStringLiteral("En mycket längre titel som bryts på flera rader i rutan"));
        return int(QDialog::Accepted);
    } };
    RedigeraElement(*fonster, orsak);
    EXPECT_GT(orsak->h, hojd);
    EXPECT_LT(orsak->Ypos + orsak->h, H(1)->Ypos);
    EXPECT_EQ(dok().valtElement, orsak);
    EXPECT_EQ(NyaSteg(), 1);
    ExpectUppdaterat(*fonster);

    // OK without a change still records a step.
    script.dialogs = { Svar(true) };
    RedigeraElement(*fonster, orsak);
    EXPECT_EQ(NyaSteg(), 2);
}

// Cancel leaves the analysis as it was, also after column values were typed in
// the event dialog (the table's double click opens it): no step, no change mark,
// the autosave file as it stood. Only the deviation's Reset, which the dialog
// writes at once, stays after Cancel and is taken up as after OK.
TEST_F(KommandoTest, EditPartCancelledChangesNothingButADeviationsReset)
{
    const struct {
        const char* namn;
        std::shared_ptr<QORSObjekt> element;
        std::function<void(QDialog&)> anvandaren;
        bool andrad;
    } fall[] = {
        { "column value", H(2),
            [](QDialog& d) {
                d.findChild<QPlainTextEdit*>(QStringLiteral("kolumnDataField"))->setPlainText(QStringLiteral("Typed"));
            },
            false },
        { "nothing", H(2), [](QDialog&) {}, false },
        { "reset", H(2)->Avvikelsen,
            [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("ResetButton"))->click(); }, true },
    };
    const QString kolumn = H(2)->Kolumner.keys().first();
    const QString vardet = H(2)->Kolumner.value(kolumn).toText();
    // Changed once, the window has its autosave file to compare with.
    fonster->document().change(AnalysisDocument::Snapshot, {});
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        Valj(f.element);
        const qsizetype fore = NyaSteg();
        dok().andrad = false;
        QFile autosparad(dok().autosparfil);
        ASSERT_TRUE(autosparad.open(QIODevice::ReadOnly));
        const QByteArray sparat = autosparad.readAll();
        autosparad.close();
        const QByteArray analysen = DokToXMLText(dok());
        const auto anvandaren = f.anvandaren;
        script.dialogs = { [anvandaren](QDialog& d) {
            anvandaren(d);
            return int(QDialog::Rejected);
        } };
        RedigeraElement(*fonster, f.element);
        EXPECT_EQ(NyaSteg() - fore, f.andrad ? 1 : 0);
        EXPECT_EQ(dok().andrad, f.andrad);
        ASSERT_TRUE(autosparad.open(QIODevice::ReadOnly));
        if (f.andrad) {
            EXPECT_EQ(autosparad.readAll(), DokToXMLText(dok()));
        } else {
            EXPECT_EQ(autosparad.readAll(), sparat);
            EXPECT_EQ(DokToXMLText(dok()), analysen);
        }
    }
    EXPECT_EQ(H(2)->Kolumner.value(kolumn).toText(), vardet);
}

// A selection kept while the analysis was rebuilt, here a copy with the same ids:
// no command reads, attaches, removes or records anything through it.
TEST_F(KommandoTest, ASelectionOutsideTheAnalysisMakesEveryCommandDoNothing)
{
    Valj(H(1)->Orsaker[0]);
    KopieraValtElement(*fonster);
    const auto kopierat = kopieratElement;
    const QByteArray fore = DokToXMLText(dok());
    using Kommando = void (*)(DocumentView&);
    const QList<std::pair<const char*, Kommando>> kommandon = {
        { "delete", RaderaValtElement },
        { "copy", KopieraValtElement },
        { "cut", mEditCut },
        { "paste", mEditPaste },
        { "new event", mNyHandelse },
        { "new deviation", mNyAvvikelse },
        { "new barrier", mNyBarrier },
        { "new cause", mNyOrsak },
        { "new text box", mNyText },
        { "edit", [](DocumentView& f) { RedigeraElement(f, Analysis(f).valtElement); } },
        { "paste appearance", PasteAppearance },
    };
    for (const auto& avskild : { std::shared_ptr<QORSObjekt>(H(2)->Clone()), CloneElement(*H(2)->Orsaker[0]) }) {
        for (const auto& [namn, kommando] : kommandon) {
            SCOPED_TRACE(namn);
            Valj(avskild);
            script.clearShown();
            script.questionAnswers = { 0 };
            script.dialogs = { Svar(true), Svar(true) };
            kommando(*fonster);
            // A kind the command does not take is refused as ever; nothing opens.
            for (const auto& steg : script.shown) {
                EXPECT_EQ(avskild->kind(), ElementKind::Orsak);
                EXPECT_TRUE(steg.kind == ScriptedUserInteraction::Step::Kind::Beep
                    || steg.kind == ScriptedUserInteraction::Step::Kind::Message);
            }
            EXPECT_EQ(DokToXMLText(dok()), fore);
            EXPECT_EQ(NyaSteg(), 0);
            EXPECT_EQ(kopieratElement, kopierat);
        }
    }
}

TEST_F(KommandoTest, PasteAppearanceGivesTheSelectionTheCopiedLook)
{
    const auto kalla = H(1);
    kalla->backColor = Colour(0x00FFEECC);
    kalla->frameColor = Colour(0x00112233);
    kalla->textColor = Colour(0x01445566);
    kalla->lineSize = 4;
    kalla->fontSize = 14;
    Valj(kalla);
    KopieraValtElement(*fonster);

    const auto orsak = H(2)->Orsaker[0];
    const qint64 horn = orsak->hornRundning;
    const qint64 hojd = orsak->h;
    Valj(orsak);
    fonster->MenyPost(QStringLiteral("EditPasteUtseende"))->trigger();
    EXPECT_EQ(orsak->backColor, kalla->backColor);
    EXPECT_EQ(orsak->frameColor, kalla->frameColor);
    EXPECT_EQ(orsak->textColor, kalla->textColor);
    EXPECT_EQ(orsak->lineSize, 4);
    EXPECT_EQ(orsak->fontSize, 14);
    EXPECT_EQ(orsak->hornRundning, horn);
    EXPECT_GT(orsak->h, hojd);
    EXPECT_EQ(NyaSteg(), 1);
    EXPECT_TRUE(dok().andrad);

    // Nothing selected: a beep and nothing else.
    Valj(nullptr);
    script.clearShown();
    fonster->MenyPost(QStringLiteral("EditPasteUtseende"))->trigger();
    EXPECT_EQ(script.beeps(), 1);
    EXPECT_EQ(NyaSteg(), 1);
}

} // namespace

namespace
{

// The pixels darker than mid-grey in a box of a picture.
int Dark(const QImage& image, const QRect& box)
{
    int dark = 0;
    for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), image.height() - 1); ++y)
        for (int x = std::max(box.left(), 0); x <= std::min(box.right(), image.width() - 1); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

} // namespace

// Layout keeps a barrier's label area, and the picture draws the label in it:
// after an edit of its text both are at the new size, as measured afresh.
TEST_F(KommandoTest, AnEditedBarrierTextIsDrawnAndRecordedAtItsNewSize)
{
    const auto b = H(2)->Barriaren;
    b->dennaKolumnRitas = QList<bool> { false, true, false, false, false }; // the title is shown
    fonster->document().change(AnalysisDocument::Place, {});
    fonster->document().change(AnalysisDocument::Measure, {});
    const qint64 oldBottom = b->textensYtaY + b->textensYtaH;
    Valj(b);
    script.dialogs = { [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("namnField"))
            ->setText(QStringLiteral("An interlock of the outer and the inner door, checked every morning"));
        return int(QDialog::Accepted);
    } };
    RedigeraElement(*fonster, b);

    const auto fresh = b->Clone();
    fresh->parent = H(2);
    SetTextensYta(*fresh);
    EXPECT_EQ(QList<qint64>({ b->textensYtaX, b->textensYtaY, b->textensYtaW, b->textensYtaH }),
        QList<qint64>({ fresh->textensYtaX, fresh->textensYtaY, fresh->textensYtaW, fresh->textensYtaH }));
    const qint64 newBottom = b->textensYtaY + b->textensYtaH;
    ASSERT_GT(newBottom, oldBottom + 10);

    const QSize size(int(dok().ytterstaPunkten.x + 100), int(dok().ytterstaPunkten.y + 100));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Grafik g(&painter, size.width(), size.height());
    RitaDennaYta(dok(), g, 0, 0, 1.0f);
    painter.end();
    // The label's lines reach down to the new bottom, below where the old label ended.
    EXPECT_GT(Dark(image,
                  QRect(int(b->textensYtaX), int(oldBottom) + 2, int(b->textensYtaW), int(newBottom - oldBottom) - 2)),
        0);
}
