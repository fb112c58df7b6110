// Deep copies: same content, nothing shared, constructor values where the copy keeps them.
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <gtest/gtest.h>

namespace
{
// Sets many fields away from their constructor values, clones the element, and checks what is
// carried over, what falls back to the constructor's value, and that a write to the copy leaves
// the source alone. RichEvent supplies one event with a deviation, a barrier, a three-level cause
// tree and two text boxes; the first and last tests start from it, while the others build single
// elements by hand. Pointers are compared for identity and fields for content, because a deep copy
// needs equal content at another address.
std::shared_ptr<Handelse> RichEvent()
{
    auto h = Handelse::Create(QStringLiteral("Fire"));
    h->beskrivning = QStringLiteral("desc");
    h->toppjustering = true;
    h->rad = 1;
    h->typ = 2;
    h->minMaxVidd = 300;
    h->autoHojd = false;
    h->markeratElement = true;
    h->backColor = Colour(0x12345678);
    // The names after the third become keys with empty values, so the two writes below fill "What"
    // and "When" and leave "Who" empty.
    h->DefineKolumner({ "IDNR", "Title", "Description", "What", "Who", "When" });
    h->Kolumner.setValue(QStringLiteral("What"), QStringLiteral("smoke"));
    h->Kolumner.setValue(QStringLiteral("When"), QStringLiteral("night"));
    // Create only gives the deviation its link back to the event; this assignment is what makes
    // the event own it.
    h->Avvikelsen = Avvikelse::Create(QString(), h);
    h->Barriaren = Barriar::Create(QStringLiteral("Guard"), h);
    auto o1 = Orsak::Create(QStringLiteral("o1"));
    auto o11 = Orsak::Create(QStringLiteral("o1.1"));
    o11->AddOrsak(Orsak::Create(QStringLiteral("o1.1.1")));
    o1->AddOrsak(o11);
    o1->AddOrsak(Orsak::Create(QStringLiteral("o1.2")));
    h->AddOrsak(o1);
    h->AddOrsak(Orsak::Create(QStringLiteral("o2")));
    h->AddFritext(Fritext::Create(QStringLiteral("t1")));
    h->AddFritext(Fritext::Create(QStringLiteral("t2")));
    // Numbering comes after the parts are attached, because it reaches what the lists hold at that
    // moment. Here the barrier becomes H4-B and the deepest cause H4-O1.1.1.
    h->SetIDNR(4);
    h->child = Handelse::Create(QStringLiteral("next"));
    return h;
}

// The writes to the copy stand last, since the checks before them compare it with a source that
// must still be equal.
TEST(Clone, EventCopiesEverythingItOwnsAndSharesNothing)
{
    auto source = RichEvent();
    auto keepNext = source->child.lock();
    auto copy = source->Clone();

    EXPECT_EQ(copy->namn, QStringLiteral("Fire"));
    EXPECT_EQ(copy->beskrivning, QStringLiteral("desc"));
    EXPECT_EQ(copy->IDNRStr, QStringLiteral("H4"));
    EXPECT_TRUE(copy->toppjustering);
    EXPECT_EQ(copy->rad, 1);
    EXPECT_EQ(copy->typ, 2);
    EXPECT_EQ(copy->backColor, Colour(0x12345678));
    // The source held 300, false and true in these three fields; the copy shows the event
    // constructor's 120, true and false.
    EXPECT_EQ(copy->minMaxVidd, 120);
    EXPECT_TRUE(copy->autoHojd);
    EXPECT_FALSE(copy->markeratElement);
    EXPECT_TRUE(copy->parent.expired());
    EXPECT_TRUE(copy->child.expired());
    EXPECT_EQ(copy->Kolumner, source->Kolumner);
    EXPECT_EQ(copy->dennaKolumnRitas, source->dennaKolumnRitas);

    // Stops the test when a part is missing, as the lines below dereference both.
    ASSERT_TRUE(copy->HarAvvikelse() && copy->HarBarriar());
    EXPECT_NE(copy->Avvikelsen, source->Avvikelsen);
    EXPECT_EQ(copy->Avvikelsen->parent.lock(), copy);
    EXPECT_EQ(copy->Barriaren->parent.lock(), copy);
    EXPECT_EQ(copy->Barriaren->IDNRStr, QStringLiteral("H4-B"));

    // Pre-order flattens both trees the same way, as o1, o1.1, o1.1.1, o1.2, so one index means
    // the same place in each. The size check keeps the indexing in range.
    const auto sourceRecords = CauseTreePreOrder(source->Orsaker[0]);
    const auto copyRecords = CauseTreePreOrder(copy->Orsaker[0]);
    ASSERT_EQ(copyRecords.size(), sourceRecords.size());
    for (qsizetype i = 0; i < copyRecords.size(); ++i) {
        EXPECT_NE(copyRecords[i].orsak, sourceRecords[i].orsak);
        EXPECT_EQ(copyRecords[i].orsak->namn, sourceRecords[i].orsak->namn);
        EXPECT_EQ(copyRecords[i].orsak->IDNRStr, sourceRecords[i].orsak->IDNRStr);
        EXPECT_EQ(copyRecords[i].depth, sourceRecords[i].depth);
    }
    // Back links must lead into the copied tree at each level: the top cause to the copied event,
    // the sub-cause to the copied cause.
    EXPECT_EQ(copy->Orsaker[0]->parent.lock(), copy);
    EXPECT_EQ(copy->Orsaker[0]->Orsaker[0]->parent.lock(), copy->Orsaker[0]);
    EXPECT_EQ(copy->Orsaker[1]->namn, QStringLiteral("o2"));
    ASSERT_EQ(copy->Fritexter.size(), 2);
    EXPECT_EQ(copy->Fritexter[1]->beskrivning, QStringLiteral("t2"));
    EXPECT_EQ(copy->Fritexter[1]->parent.lock(), copy);

    // A new event has flag 5 false, so a true in the source afterwards would reveal a shared list.
    copy->dennaKolumnRitas[5] = true;
    copy->Kolumner.setValue(QStringLiteral("What"), QStringLiteral("changed"));
    copy->Orsaker[0]->Orsaker[0]->namn = QStringLiteral("changed");
    EXPECT_FALSE(source->dennaKolumnRitas[5]);
    EXPECT_EQ(source->Kolumner.value(QStringLiteral("What")).toText(), QStringLiteral("smoke"));
    EXPECT_EQ(source->Orsaker[0]->Orsaker[0]->namn, QStringLiteral("o1.1"));
}

// The titles are assigned after Create, because Create strips CR LF itself and a deviation ignores
// the name it is given. The pair is therefore still present when Clone runs.
TEST(Clone, TitlesLoseCrLf)
{
    auto h = Handelse::Create(QString());
    h->namn = QStringLiteral("a\r\nb");
    EXPECT_EQ(h->Clone()->namn, QStringLiteral("ab"));
    auto o = Orsak::Create(QString());
    o->namn = QStringLiteral("a\r\nb");
    EXPECT_EQ(o->Clone()->namn, QStringLiteral("ab"));
    auto a = Avvikelse::Create(QString());
    a->namn = QStringLiteral("a\r\nb");
    EXPECT_EQ(a->Clone()->namn, QStringLiteral("ab"));
}

TEST(Clone, DeviationCopiesBothBoxes)
{
    // Held to the end of the test, so the copy's expired parent comes from Clone and not from a
    // released owner.
    auto owner = Handelse::Create(QString());
    auto a = Avvikelse::Create(QString(), owner);
    a->namn = QStringLiteral("real");
    a->namn2 = QStringLiteral("expected");
    a->verkligtUtfall = QStringLiteral("r");
    a->forvantatUtfall = QStringLiteral("f");
    a->beskrivning2 = QStringLiteral("d2");
    a->Xpos2 = 5;
    a->Ypos2 = 6;
    a->w2 = 7;
    a->h2 = 8;
    a->backColor2 = Colour(0x0A0B0C0D);
    a->rutFont2 = QStringLiteral("Arial");
    a->andraRutanMarkerad = true;
    a->minMaxVidd = 200;
    a->autoHojd = false;
    auto copy = a->Clone();
    EXPECT_EQ(copy->namn, QStringLiteral("real"));
    EXPECT_EQ(copy->namn2, QStringLiteral("expected"));
    EXPECT_EQ(copy->verkligtUtfall, QStringLiteral("r"));
    EXPECT_EQ(copy->forvantatUtfall, QStringLiteral("f"));
    EXPECT_EQ(copy->beskrivning2, QStringLiteral("d2"));
    // 5 + 6 + 7 + 8 = 26 covers the second box's position and size in one check.
    EXPECT_EQ(copy->Xpos2 + copy->Ypos2 + copy->w2 + copy->h2, 26);
    EXPECT_EQ(copy->backColor2, Colour(0x0A0B0C0D));
    EXPECT_EQ(copy->rutFont2, QStringLiteral("Arial"));
    // This mark survives the copy, unlike markeratElement, which the event's copy resets to false.
    EXPECT_TRUE(copy->andraRutanMarkerad);
    EXPECT_EQ(copy->minMaxVidd, 80);
    EXPECT_TRUE(copy->autoHojd);
    EXPECT_TRUE(copy->parent.expired());
    copy->dennaKolumnRitas[0] = true;
    EXPECT_FALSE(a->dennaKolumnRitas[0]);
}

TEST(Clone, BarrierKeepsItsLabelArea)
{
    auto b = Barriar::Create(QStringLiteral("Guard"));
    b->typ = 2;
    b->textensYtaX = 1;
    b->textensYtaY = 2;
    b->textensYtaW = 3;
    b->textensYtaH = 4;
    b->minMaxVidd = 40;
    auto copy = b->Clone();
    EXPECT_EQ(copy->namn, QStringLiteral("Guard"));
    EXPECT_EQ(copy->typ, 2);
    EXPECT_EQ(copy->textensYtaX, 1);
    EXPECT_EQ(copy->textensYtaY, 2);
    EXPECT_EQ(copy->textensYtaW, 3);
    EXPECT_EQ(copy->textensYtaH, 4);
    EXPECT_EQ(copy->minMaxVidd, 12);
    // Flag 1 is the one that a new barrier has set, so the test clears it instead of setting
    // another.
    copy->dennaKolumnRitas[1] = false;
    EXPECT_TRUE(b->dennaKolumnRitas[1]);
}

TEST(Clone, TextBoxKeepsOffsetAndTitleWithAFlagListOfItsOwn)
{
    auto owner = Handelse::Create(QString());
    auto t = Fritext::Create(QStringLiteral("two\nlines"), owner);
    // Create puts its text in beskrivning and leaves namn empty, so the title needs a value of its
    // own to be seen in the copy.
    t->namn = QStringLiteral("set in the table");
    t->Xpos = -40;
    t->Ypos = 25;
    t->IDNRStr = QStringLiteral("H1-T1");
    t->automatiskPlacering = false;
    auto copy = t->Clone();
    EXPECT_EQ(copy->namn, QStringLiteral("set in the table"));
    EXPECT_EQ(copy->beskrivning, QStringLiteral("two\nlines"));
    EXPECT_EQ(copy->Xpos, -40);
    EXPECT_EQ(copy->Ypos, 25);
    EXPECT_EQ(copy->IDNRStr, QStringLiteral("H1-T1"));
    // The position is copied, but automatic placement returns to the constructor's true.
    EXPECT_TRUE(copy->automatiskPlacering);
    EXPECT_TRUE(copy->parent.expired());
    EXPECT_EQ(copy->dennaKolumnRitas, t->dennaKolumnRitas);
    copy->dennaKolumnRitas[2] = true;
    EXPECT_FALSE(t->dennaKolumnRitas[2]);
}

TEST(Clone, CloneElementDispatchesOnKind)
{
    auto h = RichEvent();
    // The casts to the base type give the list a single element type, and leave CloneElement to
    // find the real kind from a base reference.
    for (const std::shared_ptr<QORSObjekt>& e : { std::shared_ptr<QORSObjekt>(h),
             std::shared_ptr<QORSObjekt>(h->Avvikelsen), std::shared_ptr<QORSObjekt>(h->Barriaren),
             std::shared_ptr<QORSObjekt>(h->Orsaker[0]), std::shared_ptr<QORSObjekt>(h->Fritexter[0]) }) {
        auto copy = CloneElement(*e);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, e);
        EXPECT_EQ(copy->kind(), e->kind());
        EXPECT_EQ(copy->IDNRStr, e->IDNRStr);
        // A part cloned by itself has no owner, whereas one copied along with its event is linked
        // to the new event.
        EXPECT_TRUE(copy->parent.expired());
    }
}
} // namespace
