// The second row of the picture keeps its gap below the first whatever the
// commands add to it.
#include "KommandoFixtur.h"
#include "layout/Punkter.h"

#include <QAction>
#include <algorithm>
#include <limits>

namespace
{

// The space between each row's bottom and the next row's top, with all parts.
QList<qint64> Radavstand(const Dokument& d)
{
    struct Rad {
        qint64 top = std::numeric_limits<qint64>::max();
        qint64 bottom = std::numeric_limits<qint64>::min();
    };
    QList<Rad> rader;
    for (qsizetype i = 0; i < d.Handelserna.size(); ++i) {
        const Handelse& e = *d.Handelserna[i];
        if (i == 0 || e.rad == 1)
            rader.append(Rad {});
        rader.last().top = std::min(rader.last().top, GetMinPoint(e).y);
        rader.last().bottom = std::max(rader.last().bottom, GetMaxPoint(e).y);
    }
    QList<qint64> gaps;
    for (qsizetype k = 1; k < rader.size(); ++k)
        gaps.append(rader[k].top - rader[k - 1].bottom);
    return gaps;
}

TEST_F(KommandoTest, EveryRowStaysTheGapBelowTheRowBeforeWhateverTheCommandsAddToIt)
{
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
        qsizetype rader;
    };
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
        EXPECT_EQ(Radavstand(dok()), QList<qint64>(s.rader, distans));
    }
    ASSERT_EQ(H(3)->rad, 1);
    EXPECT_EQ(H(2)->Orsaker.size(), 2);
    EXPECT_EQ(H(3)->Orsaker[0]->Orsaker.size(), 1);
}

} // namespace
