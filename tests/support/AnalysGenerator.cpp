/*
 * Builds analysis documents from index arithmetic alone, without randomness, so the same arguments
 * give the same texts and structure on every run. A document first gets its defaults, then its
 * events with everything attached to them, and is renumbered once at the end. Sizing and placing
 * are a separate step that takes over a finished document.
 */
#include "AnalysGenerator.h"

#include "editing/Handelselista.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

namespace
{
// Texts of varied length, so boxes differ in height once sized.
QString Words(int seed, int count)
{
    static const char* const words[] = { "pump", "valve", "pressure", "operator", "alarm", "shift", "maintenance",
        "procedure", "leak", "sensor", "night", "control" };
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        // Stepping by 3 through 12 words repeats after four: seed 1 picks indexes 7, 10, 1, 4 and
        // then 7 again. The seed must not be negative, or the index could be too.
        text += QLatin1String(words[(seed * 7 + i * 3) % 12]);
    }
    return text;
}

std::shared_ptr<Orsak> NewCause(const Dokument& dok, const QString& title, int seed)
{
    auto orsak = Orsak::Create(title);
    orsak->dennaKolumnRitas = dok.OKolumnRitas;
    orsak->beskrivning = Words(seed, 3 + seed % 5);
    orsak->faktor = (seed % 3 == 0) ? QStringLiteral("Human") : QStringLiteral("Technical");
    return orsak;
}

std::shared_ptr<Handelse> NewEvent(const Dokument& dok, int index)
{
    auto event = Handelse::Create(QStringLiteral("Event %1 ").arg(index + 1) + Words(index, 2));
    event->beskrivning = Words(index + 1, 4 + index % 6);
    event->dennaKolumnRitas = dok.HKolumnRitas;
    event->toppjustering = true;
    // Indexes 10, 20 and so on get 1; index 0 is excluded explicitly, since 0 % 10 is also 0.
    event->rad = (index > 0 && index % 10 == 0) ? 1 : 0;
    event->DefineKolumner(dok.HKolumnNamn);
    // Values start at the fourth column name; with three names or fewer nothing is set.
    for (qsizetype c = 3; c < dok.HKolumnNamn.size(); ++c)
        event->Kolumner.setValue(dok.HKolumnNamn[c], Words(index + int(c), 1 + int(c) % 4));

    auto avvikelse = Avvikelse::Create(QString(), event);
    avvikelse->dennaKolumnRitas = dok.AKolumnRitas;
    avvikelse->verkligtUtfall = Words(index + 2, 3);
    avvikelse->forvantatUtfall = Words(index + 3, 2);
    event->Avvikelsen = avvikelse;

    auto barriar = Barriar::Create(QStringLiteral("Barrier ") + Words(index, 1), event);
    barriar->dennaKolumnRitas = dok.BKolumnRitas;
    barriar->typ = index % 3;
    event->Barriaren = barriar;

    // Five consecutive seeds give the five causes descriptions of 3 to 7 words, each length once.
    // For index 0, seeds 0 and 3 become Human and the others Technical.
    auto o1 = NewCause(dok, QStringLiteral("Cause A"), index);
    auto o11 = NewCause(dok, QStringLiteral("Cause A.1"), index + 1);
    o11->AddOrsak(NewCause(dok, QStringLiteral("Cause A.1.1"), index + 2));
    o1->AddOrsak(o11);
    o1->AddOrsak(NewCause(dok, QStringLiteral("Cause A.2"), index + 3));
    event->AddOrsak(o1);
    event->AddOrsak(NewCause(dok, QStringLiteral("Cause B"), index + 4));

    for (int t = 0; t < 2; ++t) {
        auto fritext = Fritext::Create(Words(index + t, 2) + QLatin1Char('\n') + Words(index + t + 5, 3));
        fritext->dennaKolumnRitas = dok.TKolumnRitas;
        fritext->Xpos = 130 * t;
        fritext->Ypos = -60;
        event->AddFritext(fritext);
    }
    return event;
}

std::unique_ptr<Dokument> NewDocument()
{
    auto dok = std::make_unique<Dokument>();
    // Must run before any element is made, because the builders read the column names and
    // drawn-field flags from the document.
    FillDocumentDefaults(*dok);
    return dok;
}
} // namespace

std::unique_ptr<Dokument> GenerateAnalys(int n)
{
    auto dok = NewDocument();
    for (int i = 0; i < n; ++i)
        dok->Handelserna.append(NewEvent(*dok, i));
    RenumberAll(*dok);
    return dok;
}

std::unique_ptr<Dokument> GenerateCauseChain(int depth)
{
    auto dok = NewDocument();
    auto event = Handelse::Create(QStringLiteral("Deep"));
    event->dennaKolumnRitas = dok->HKolumnRitas;
    event->DefineKolumner(dok->HKolumnNamn);
    // Null only in the first round, so Level 1 goes on the event and each later cause on the one
    // before it. A depth of 0 leaves the event without causes.
    std::shared_ptr<Orsak> owner;
    for (int d = 0; d < depth; ++d) {
        auto orsak = Orsak::Create(QStringLiteral("Level %1").arg(d + 1));
        orsak->dennaKolumnRitas = dok->OKolumnRitas;
        if (owner)
            owner->AddOrsak(orsak);
        else
            event->AddOrsak(orsak);
        owner = orsak;
    }
    dok->Handelserna.append(event);
    RenumberAll(*dok);
    return dok;
}

std::unique_ptr<Dokument> Placerad(std::unique_ptr<Dokument> dok)
{
    // Works in place and hands the same document back; the pointer is dereferenced unchecked, so
    // it must not be null.
    JusteraAllasStorlek(*dok);
    JusteraAllasPositioner(*dok);
    AnpassaPositionSetYtterstaPunkten(*dok);
    return dok;
}
