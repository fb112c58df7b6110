// The second row of the picture keeps its gap below the first whatever the
// commands add to it.
#include "KommandoFixtur.h"
#include "interaction/Bildhandelser.h"
#include "layout/BarriarEtikett.h"
#include "layout/Omfang.h"
#include "layout/Punkter.h"
#include "model/Barriar.h"

#include <QAction>
#include <algorithm>
#include <limits>

namespace
{

// The space between each row's bottom and the next row's top, with all parts.
QList<qint64> Radavstand(const Dokument& d)
{
    // Starts as an empty extent, with top and bottom at the opposite extremes, so the first event
    // of the row replaces both whatever its coordinates.
    struct Rad {
        qint64 top = std::numeric_limits<qint64>::max();
        qint64 bottom = std::numeric_limits<qint64>::min();
    };
    QList<Rad> rader;
    for (qsizetype i = 0; i < d.Handelserna.size(); ++i) {
        const Handelse& e = *d.Handelserna[i];
        // An event with rad 1 opens a new row, and the first event does so whatever its rad, which
        // keeps rader.last() valid. The values 0, 1, 0 give two rows: the first event alone, then
        // the other two.
        if (i == 0 || e.rad == 1)
            rader.append(Rad {});
        rader.last().top = std::min(rader.last().top, GetMinPoint(e).y);
        rader.last().bottom = std::max(rader.last().bottom, GetMaxPoint(e).y);
    }
    QList<qint64> gaps;
    // Each row is compared with the one before, so three rows give two gaps and a single row gives
    // none. Rows that overlap give a negative gap.
    for (qsizetype k = 1; k < rader.size(); ++k)
        gaps.append(rader[k].top - rader[k - 1].bottom);
    return gaps;
}

TEST_F(KommandoTest, EveryRowStaysTheGapBelowTheRowBeforeWhateverTheCommandsAddToIt)
{
    // The fixture's window gives way to one with two events, the second opening a row of its own.
    // From here dok() and H() read this new document.
    Stang(fonster);
    fonster = NyttFonster([](Dokument& d) {
        d.Handelserna.append(Handelse::Create(QStringLiteral("A1")));
        auto a2 = Handelse::Create(QStringLiteral("A2"), d.Handelserna.last());
        a2->rad = 1;
        d.Handelserna.append(a2);
    });
    const qint64 distans = Distans(dok());
    ASSERT_EQ(Radavstand(dok()), QList<qint64>({ distans }));

    struct Steg {
        const char* namn;
        std::function<std::shared_ptr<QORSObjekt>()> vald;
        const char* kommando;
        std::function<int(QDialog&)> svar;
        // The number of gaps expected after the step, one less than the number of rows: 2 once the
        // paste has opened a third row.
        qsizetype rader;
    };
    // The steps build on each other in one document and their order matters: the sub-cause needs
    // the cause of the first step, and the paste copies the event with all that was added before
    // it.
    const QList<Steg> steg = {
        { "a cause", [this] { return H(2); }, "ElementNyOrsak", Svar(true), 1 },
        { "a second cause", [this] { return H(2); }, "ElementNyOrsak", Svar(true), 1 },
        { "a sub-cause", [this] { return H(2)->Orsaker[0]; }, "ElementNyOrsak", Svar(true), 1 },
        { "a deviation", [this] { return H(2); }, "ElementNyAvvikelse", Svar(true), 1 },
        { "a barrier", [this] { return H(2); }, "ElementNyBarriar", Svar(true), 1 },
        { "a pasted copy of the row's event", [this] { return H(2); }, "EditPaste", Placering(3, 4, 3), 2 },
        { "a cause on the first row", [this] { return H(1); }, "ElementNyOrsak", Svar(true), 2 },
    };
    for (const Steg& s : steg) {
        SCOPED_TRACE(s.namn);
        if (QLatin1String(s.kommando) == QLatin1String("EditPaste")) {
            Valj(H(2));
            KopieraValtElement(*fonster);
        }
        Valj(s.vald());
        script.dialogs = { s.svar };
        fonster->MenyPost(QLatin1String(s.kommando))->trigger();
        // The parentheses make a list of s.rader copies of the gap. Braces would make a list
        // holding the two numbers themselves.
        EXPECT_EQ(Radavstand(dok()), QList<qint64>(s.rader, distans));
    }
    // The copy and its source both sit on rows of their own, and the causes added before the paste
    // came along with the copy, the sub-cause included.
    ASSERT_EQ(H(3)->rad, 1);
    EXPECT_EQ(H(2)->Orsaker.size(), 2);
    EXPECT_EQ(H(3)->Orsaker[0]->Orsaker.size(), 1);
}

// What layout keeps for the views, as it would find it afresh: every event's
// gathered boxes and every barrier's label area.
void ExpectKeptAsLaidOut(const Dokument& d)
{
    for (const auto& e : d.Handelserna) {
        SCOPED_TRACE(e->IDNRStr.toStdString());
        const Boxar fresh = AllaBoxarAv(*e);
        EXPECT_EQ(QList<qint64>({ e->boxar.left, e->boxar.top, e->boxar.right, e->boxar.bottom, e->boxar.lineSize,
                      e->boxar.fontSize }),
            QList<qint64>({ fresh.left, fresh.top, fresh.right, fresh.bottom, fresh.lineSize, fresh.fontSize }));
        if (!e->HarBarriar())
            continue;
        const Barriar& b = *e->Barriaren;
        // SetTextensYta writes its result into the barrier it is given, so the fresh measure is
        // taken on a clone and the kept values stay as they were for the comparison. The clone's
        // event is passed along with it.
        const auto measured = b.Clone();
        SetTextensYta(*measured, *e);
        EXPECT_EQ(QList<qint64>({ b.textensYtaX, b.textensYtaY, b.textensYtaW, b.textensYtaH }),
            QList<qint64>(
                { measured->textensYtaX, measured->textensYtaY, measured->textensYtaW, measured->textensYtaH }));
    }
}

// Three rows of full events whose barriers show their titles. After every
// command on the second and third rows, undo and redo among them, the rows keep
// their gap and what layout keeps for the picture is what it would measure now.
TEST_F(KommandoTest, EveryCommandLeavesTheRowGapsAndTheKeptBoxesAndLabelsAsLaidOut)
{
    Stang(fonster);
    fonster = NyttFonster([](Dokument& d) {
        for (int i = 1; i <= 5; ++i) {
            auto e = NyHandelse(d, QStringLiteral("R%1").arg(i));
            // Events 2 and 4 open rows, which gives R1, then R2 and R3, then R4 and R5: three rows
            // with two gaps.
            e->rad = i == 2 || i == 4 ? 1 : 0;
            e->Barriaren->dennaKolumnRitas = QList<bool> { false, true, false, false, false };
            d.Handelserna.append(e);
        }
    });
    const qint64 distans = Distans(dok());
    ASSERT_EQ(Radavstand(dok()), QList<qint64>({ distans, distans }));
    ExpectKeptAsLaidOut(dok());

    // A large look to paste: a barrier and an event of a bigger font.
    const auto storBarriar = H(1)->Barriaren->Clone();
    storBarriar->fontSize = 22;
    const auto storHandelse = H(1)->Clone();
    storHandelse->fontSize = 26;
    // Makes a command that puts the source straight into kopieratElement, without a copy command,
    // and then pastes its look. The source is captured by value, so it lives as long as the step.
    const auto klistraUtseende = [this](const std::shared_ptr<QORSObjekt>& kalla) {
        return [this, kalla] {
            kopieratElement = kalla;
            fonster->MenyPost(QStringLiteral("EditPasteUtseende"))->trigger();
        };
    };
    const auto meny
        = [this](const char* namn) { return [this, namn] { fonster->MenyPost(QLatin1String(namn))->trigger(); }; };
    struct Steg {
        const char* namn;
        std::function<std::shared_ptr<QORSObjekt>()> vald;
        std::function<void()> kommando;
    };
    // The two undos take back the two pasted looks and the redo brings one of them back. The
    // elements are looked up only when their step runs, so they are found as the earlier steps
    // left them.
    const QList<Steg> steg = {
        { "the look of a larger barrier pasted", [this] { return H(2)->Barriaren; }, klistraUtseende(storBarriar) },
        { "the look of a larger event pasted", [this] { return H(2); }, klistraUtseende(storHandelse) },
        { "undo", nullptr, meny("EditUndo") },
        { "undo again", nullptr, meny("EditUndo") },
        { "redo", nullptr, meny("EditRedo") },
        { "a cause on the third row", [this] { return H(4); }, meny("ElementNyOrsak") },
        { "a sub-cause on the third row", [this] { return H(4)->Orsaker[0]; }, meny("ElementNyOrsak") },
        { "a cause deleted on the second row", [this] { return H(3)->Orsaker[0]; }, meny("EditClear") },
        { "undo of the delete", nullptr, meny("EditUndo") },
        { "a text box moved by a key", [this] { return H(3)->Fritexter[0]; },
            [this] { huvudbilden_KeyDown(*fonster, Tangent::Hoger, false); } },
        { "less space", nullptr, meny("AnalysdelIhop") },
        { "more space", nullptr, meny("AnalysdelGles") },
        { "zoom in", nullptr, meny("ViewZoomain") },
        { "causes hidden", nullptr, meny("ViewShowO") },
        { "undo of the spacing", nullptr, meny("EditUndo") },
    };
    for (const Steg& s : steg) {
        SCOPED_TRACE(s.namn);
        // A step without a vald function runs with nothing selected.
        Valj(s.vald ? s.vald() : nullptr);
        // Both queues are set anew for each step, so an answer that one step did not use cannot
        // reach the next.
        script.dialogs = { Svar(true) };
        script.questionAnswers = { 0 };
        s.kommando();
        // The spacing commands change the gap itself.
        EXPECT_EQ(Radavstand(dok()), QList<qint64>(2, Distans(dok())));
        ExpectKeptAsLaidOut(dok());
    }
}

} // namespace
