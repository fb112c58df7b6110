// What every kind holds straight from its constructor.
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <gtest/gtest.h>

namespace
{
// Pins the starting values of each element kind, then a few rules that hold from construction on:
// title clean-up, the answers of kinds without causes, and reading or setting flags outside the
// list. ExpectBaseLook carries what the kinds have in common, and the tests for the single kinds
// call it before checking the values that differ. Flags wraps a braced list in a call, whose
// parentheses keep the commas from splitting the arguments of EXPECT_EQ.
QList<bool> Flags(std::initializer_list<bool> values)
{
    return QList<bool>(values);
}

// Takes the base type so that one set of checks serves every kind. Line size, width limit and
// column flags are left to the callers because they vary by kind, and parent because some callers
// pass an owner.
void ExpectBaseLook(const QORSObjekt& e)
{
    EXPECT_EQ(e.Xpos, -1);
    EXPECT_EQ(e.Ypos, -1);
    EXPECT_EQ(e.rutFont, QStringLiteral("Calibri"));
    EXPECT_EQ(e.fontSize, 10);
    EXPECT_EQ(e.textColor, Colour(0x01000000));
    EXPECT_EQ(e.frameColor, Colour(0x000000));
    EXPECT_EQ(e.backColor, Colour(0xFFFFFF));
    EXPECT_TRUE(e.fastVidd);
    EXPECT_TRUE(e.autoHojd);
    EXPECT_TRUE(e.automatiskPlacering);
    EXPECT_FALSE(e.markeratElement);
    EXPECT_TRUE(e.IDNRStr.isEmpty());
    EXPECT_EQ(e.textensYtaX + e.textensYtaY + e.textensYtaW + e.textensYtaH, 0);
    EXPECT_TRUE(e.child.expired());
}

TEST(Construction, Event)
{
    // Needs a variable of its own: the new event's parent link is weak and would not keep the
    // first event alive.
    auto previous = Handelse::Create(QStringLiteral("first"));
    auto h = Handelse::Create(QStringLiteral("New Event"), previous);
    ExpectBaseLook(*h);
    EXPECT_EQ(h->kind(), ElementKind::Handelse);
    EXPECT_EQ(h->namn, QStringLiteral("New Event"));
    EXPECT_EQ(h->w, 100);
    EXPECT_EQ(h->h, 30);
    EXPECT_EQ(h->lineSize, 2);
    EXPECT_EQ(h->typ, 0);
    EXPECT_EQ(h->hornRundning, 0);
    EXPECT_EQ(h->minMaxVidd, 120);
    EXPECT_EQ(h->rad, 0);
    EXPECT_FALSE(h->toppjustering);
    EXPECT_EQ(h->dennaKolumnRitas, Flags({ true, true, true, false, false, false, false, false }));
    EXPECT_TRUE(h->Kolumner.isEmpty());
    EXPECT_EQ(h->parent.lock(), previous);
    EXPECT_FALSE(h->HarAvvikelse() || h->HarBarriar() || h->HarOrsaker() || h->HarFritexter());
    EXPECT_EQ(h->GetAntalOrsaker(), 0);
    EXPECT_EQ(h->GetAntalFritexter(), 0);
    EXPECT_EQ(h->GetUppgifterAntal(), 0);
    // Searching an event without causes gives null, even for a well-formed id.
    EXPECT_EQ(h->GetThisOrsak(QStringLiteral("H1-O1")), nullptr);
}

// "New Deviation" is dropped: the two boxes get fixed titles, whatever name is passed.
TEST(Construction, DeviationIgnoresTheGivenName)
{
    auto owner = Handelse::Create(QStringLiteral("e"));
    auto a = Avvikelse::Create(QStringLiteral("New Deviation"), owner);
    ExpectBaseLook(*a);
    EXPECT_EQ(a->namn, QStringLiteral("Real outcome"));
    EXPECT_EQ(a->namn2, QStringLiteral("Expected outcome"));
    EXPECT_EQ(a->lineSize, 1);
    EXPECT_EQ(a->lineSize2, 1);
    EXPECT_EQ(a->minMaxVidd, 80);
    // Seven flags, as many as a document has names in AKolumnNamn; an event has eight.
    EXPECT_EQ(a->dennaKolumnRitas, Flags({ false, false, false, true, true, true, true }));
    EXPECT_EQ(a->Xpos2, -1);
    EXPECT_EQ(a->Ypos2, -1);
    EXPECT_EQ(a->w2, 100);
    EXPECT_EQ(a->h2, 30);
    EXPECT_EQ(a->rutFont2, QStringLiteral("Calibri"));
    EXPECT_EQ(a->fontSize2, 10);
    EXPECT_EQ(a->textColor2, Colour(0x01000000));
    EXPECT_EQ(a->frameColor2, Colour(0x000000));
    EXPECT_EQ(a->backColor2, Colour(0xFFFFFF));
    EXPECT_FALSE(a->andraRutanMarkerad);
    EXPECT_FALSE(a->xjusteraStorlek2);
    EXPECT_EQ(a->parent.lock(), owner);
    EXPECT_FALSE(owner->HarAvvikelse()); // the caller attaches it
}

TEST(Construction, BarrierCauseAndTextBox)
{
    auto b = Barriar::Create(QStringLiteral("Guard"));
    ExpectBaseLook(*b);
    EXPECT_EQ(b->w, 12);
    EXPECT_EQ(b->h, 40);
    EXPECT_EQ(b->typ, 1);
    EXPECT_EQ(b->lineSize, 2);
    EXPECT_EQ(b->minMaxVidd, 12);
    EXPECT_EQ(b->dennaKolumnRitas, Flags({ false, true, false, false, false }));

    auto o = Orsak::Create(QStringLiteral("Fatigue"));
    ExpectBaseLook(*o);
    EXPECT_EQ(o->lineSize, 1);
    EXPECT_EQ(o->hornRundning, 20);
    EXPECT_EQ(o->minMaxVidd, 100);
    EXPECT_EQ(o->dennaKolumnRitas, Flags({ false, true, false, false, false }));
    EXPECT_TRUE(o->faktor.isEmpty());
    EXPECT_FALSE(o->HarOrsaker());

    auto t = Fritext::Create(QStringLiteral("line one\r\nline two"));
    ExpectBaseLook(*t);
    EXPECT_TRUE(t->namn.isEmpty());
    // The description keeps its CR LF, while the same pair is removed from a title.
    EXPECT_EQ(t->beskrivning, QStringLiteral("line one\r\nline two"));
    EXPECT_EQ(t->lineSize, 5);
    EXPECT_EQ(t->typ, 1);
    EXPECT_EQ(t->minMaxVidd, 150);
    EXPECT_EQ(t->dennaKolumnRitas, Flags({ false, true, false, false, false }));
}

// Only the pair CR LF is removed. In the last case the second CR goes together with the LF, while
// the first CR and the final one stay, which gives "a\rb\r".
TEST(Construction, TitleLosesCrLfButKeepsLoneBreaks)
{
    EXPECT_EQ(Orsak::Create(QStringLiteral("Fire\r\nalarm"))->namn, QStringLiteral("Firealarm"));
    EXPECT_EQ(Orsak::Create(QStringLiteral("Fire\nalarm"))->namn, QStringLiteral("Fire\nalarm"));
    EXPECT_EQ(Orsak::Create(QStringLiteral("a\r\r\nb\r"))->namn, QStringLiteral("a\rb\r"));
}

TEST(Construction, NeutralAnswersOfKindsWithoutCauses)
{
    auto cause = Orsak::Create(QStringLiteral("c"));
    for (const std::shared_ptr<QORSObjekt>& e : { std::shared_ptr<QORSObjekt>(Avvikelse::Create(QString())),
             std::shared_ptr<QORSObjekt>(Barriar::Create(QString())),
             std::shared_ptr<QORSObjekt>(Fritext::Create(QString())) }) {
        // -1 marks a refused cause; a successful AddOrsak returns the position in the list, from 0
        // up.
        EXPECT_EQ(e->AddOrsak(cause), -1);
        EXPECT_EQ(e->GetAntalOrsaker(), 0);
        EXPECT_EQ(e->GetUppgifterAntal(), 0);
    }
    EXPECT_TRUE(cause->parent.expired());
}

// A new cause has five flags. Reading index 7 or -1 gives false without touching the list; setting
// index 7 extends it to eight entries, and the skipped index 6 reads false.
TEST(Construction, FlagsBeyondTheListReadFalseAndGrowWhenSet)
{
    auto o = Orsak::Create(QString());
    EXPECT_FALSE(o->Flag(7));
    EXPECT_FALSE(o->Flag(-1));
    o->SetFlag(7, true);
    EXPECT_EQ(o->dennaKolumnRitas.size(), 8);
    EXPECT_TRUE(o->Flag(7));
    EXPECT_FALSE(o->Flag(6));
}
} // namespace
