/*
 * Checks the text that names what a deletion takes, comparing whole strings so that spacing and
 * punctuation count too. The tests build a small document, hang parts on an event, call
 * RenumberAll and then ask for the text. The expected ids are those RenumberAll stores, so the
 * parts must be in place before it runs. The last test also calls Forkorta directly, to pin down
 * where a long title is cut.
 */
#include "editing/Raderingsfraga.h"

#include "TestDokument.h"
#include "editing/Handelselista.h"

#include <gtest/gtest.h>

namespace
{

// Appends an event without parts, where FullHandelse would add them all. No expected text holds
// its title: an event is named by its id alone.
std::shared_ptr<Handelse> TomHandelse(Dokument& dok)
{
    auto handelse = Handelse::Create(QStringLiteral("Titel syns inte"));
    dok.Handelserna.append(handelse);
    return handelse;
}

TEST(Raderingsfraga, AnEventNamesWhatGoesWithIt)
{
    struct Fall {
        const char* text;
        int textrutor;
        bool avvikelse;
        bool barriar;
        int orsaker;
        bool underorsak;
    };
    // One text box is named by its id, while two become "with linked Textboxes" ahead of the other
    // parts. A single cause is also named, with the linked ending only when it has a sub-cause;
    // with two or three, the ending replaces their ids.
    const QList<Fall> fall = {
        { "Deleting Event H2.", 0, false, false, 0, false },
        { "Deleting Event H2, Text Box H2-T1.", 1, false, false, 0, false },
        { "Deleting Event H2, with linked Textboxes, Deviation H2-A, Barrier H2-B.", 2, true, true, 0, false },
        { "Deleting Event H2, Cause H2-O1 with linked Causes.", 0, false, false, 1, true },
        { "Deleting Event H2, Cause H2-O1.", 0, false, false, 1, false },
        { "Deleting Event H2 with linked Causes.", 0, false, false, 2, false },
        { "Deleting Event H2, Text Box H2-T1, Deviation H2-A, Barrier H2-B with linked Causes.", 1, true, true, 3,
            false },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.text);
        auto dok = NyttDokument();
        // Comes first only so that the tested event is numbered H2.
        TomHandelse(*dok);
        const auto h = TomHandelse(*dok);
        for (int i = 0; i < f.textrutor; ++i)
            h->AddFritext(Fritext::Create(QStringLiteral("text"), h));
        if (f.avvikelse)
            h->Avvikelsen = Avvikelse::Create(QString(), h);
        if (f.barriar)
            h->Barriaren = Barriar::Create(QString(), h);
        for (int i = 0; i < f.orsaker; ++i)
            h->AddOrsak(Orsak::Create(QStringLiteral("orsak"), h));
        // Needs orsaker to be at least 1, since it indexes the first cause.
        if (f.underorsak)
            h->Orsaker[0]->AddOrsak(Orsak::Create(QString(), h->Orsaker[0]));
        RenumberAll(*dok);
        EXPECT_EQ(RaderingsFraga(*h), QString::fromUtf8(f.text));
    }
}

TEST(Raderingsfraga, APartShowsItsStoredIdAndTitle)
{
    auto dok = NyttDokument();
    TomHandelse(*dok);
    const auto h = TomHandelse(*dok);
    auto orsak = Orsak::Create(QStringLiteral("Fästet"), h);
    h->AddOrsak(orsak);
    auto bult = Orsak::Create(QStringLiteral("Loose bolt"), orsak);
    // Added before bult, so it takes H2-O1.1 and bult becomes H2-O1.2.
    orsak->AddOrsak(Orsak::Create(QString(), orsak));
    orsak->AddOrsak(bult);
    bult->AddOrsak(Orsak::Create(QString(), bult));
    h->Avvikelsen = Avvikelse::Create(QString(), h);
    h->Avvikelsen->namn2 = QStringLiteral("not this one");
    h->Barriaren = Barriar::Create(QStringLiteral("Guard"), h);
    h->AddFritext(Fritext::Create(QStringLiteral("the text is its description"), h));
    RenumberAll(*dok);

    EXPECT_EQ(RaderingsFraga(*bult), "Deleting Cause H2-O1.2: Loose bolt with linked Causes.");
    EXPECT_EQ(RaderingsFraga(*orsak->Orsaker[0]), "Deleting Cause H2-O1.1: .");
    EXPECT_EQ(RaderingsFraga(*h->Avvikelsen), "Deleting Deviation H2-A: Real outcome.");
    EXPECT_EQ(RaderingsFraga(*h->Barriaren), "Deleting Barrier H2-B: Guard.");
    EXPECT_EQ(RaderingsFraga(*h->Fritexter[0]), "Deleting Text Box  H2-T1: .");
}

TEST(Raderingsfraga, ATitleIsCutAfter90CharactersNeverInsideASurrogatePair)
{
    auto dok = NyttDokument();
    const auto h = TomHandelse(*dok);
    h->Avvikelsen = Avvikelse::Create(QString(), h);
    auto orsak = Orsak::Create(QString(), h);
    h->AddOrsak(orsak);
    orsak->AddOrsak(Orsak::Create(QString(), orsak));
    RenumberAll(*dok);
    // Exactly 90 characters ending in b, so a cut one character early would show.
    const QString nittio = QString(89, QLatin1Char('a')) + QStringLiteral("b");

    h->Avvikelsen->namn = nittio;
    EXPECT_EQ(RaderingsFraga(*h->Avvikelsen), "Deleting Deviation H1-A: " + nittio + ".");
    h->Avvikelsen->namn = nittio + QStringLiteral("c");
    EXPECT_EQ(RaderingsFraga(*h->Avvikelsen), "Deleting Deviation H1-A: " + nittio + QChar(0x2026) + ".");
    orsak->namn = nittio + QStringLiteral("cd");
    EXPECT_EQ(RaderingsFraga(*orsak), "Deleting Cause H1-O1: " + nittio + QChar(0x2026) + " with linked Causes.");

    // Characters outside the basic plane count once and are never split.
    const QString ansikte = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    QString ansikten;
    for (int i = 0; i < 91; ++i)
        ansikten += ansikte;
    EXPECT_EQ(Forkorta(ansikten, 90), ansikten.left(180) + QChar(0x2026));
    EXPECT_EQ(Forkorta(ansikten.left(180), 90), ansikten.left(180));
    // 89 letters and two faces are 91 characters but 93 units. Cutting after 90 units would split
    // the first face, so 91 units stay before the ellipsis.
    EXPECT_EQ(Forkorta(QString(89, QLatin1Char('a')) + ansikte + ansikte, 90),
        QString(89, QLatin1Char('a')) + ansikte + QChar(0x2026));
}

} // namespace
