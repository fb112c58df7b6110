// Attaching parts, columns, numbering, searching and walking cause trees.
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <gtest/gtest.h>

namespace
{
// Builds small events and cause trees and checks how they behave as a structure: column
// dictionaries, numbering, attaching, release, search, text output and inherited flags. Ids come
// from list positions when SetIDNR runs, so the tests attach parts first, number next, and number
// again after a change. Owners hold their parts through shared pointers, while the parent and
// child links are weak. The helpers supply the eight standard column names and a small event with
// each kind of part.
QStringList DefaultColumns()
{
    return { "IDNR", "Title", "Description", "What happened?", "Who was involved?", "When did it happen?",
        "Where did it happen?", "Reference" };
}

TEST(Columns, DefineKolumnerKeepsOrderAndEmptiesValues)
{
    auto h = Handelse::Create(QStringLiteral("e"));
    h->DefineKolumner(DefaultColumns());
    EXPECT_EQ(h->Kolumner.keys(), DefaultColumns().mid(3));
    for (int i = 0; i < h->Kolumner.count(); ++i)
        EXPECT_EQ(h->Kolumner.valueAt(i).toText(), QString());

    h->Kolumner.setValue(QStringLiteral("Who was involved?"), QStringLiteral("Anna"));
    h->Kolumner.setValue(QStringLiteral("Own"), QStringLiteral("kept"));
    // The second call empties the listed columns, so "Anna" disappears, but leaves the unlisted
    // "Own" alone. "Extra" is new and goes to the end, after "Own".
    h->DefineKolumner(DefaultColumns() << QStringLiteral("Extra"));
    EXPECT_EQ(h->Kolumner.keys(),
        (DefaultColumns().mid(3) << "Own"
                                 << "Extra"));
    EXPECT_EQ(h->Kolumner.value(QStringLiteral("Who was involved?")).toText(), QString());
    EXPECT_EQ(h->Kolumner.value(QStringLiteral("Own")).toText(), QStringLiteral("kept"));

    auto short_ = Handelse::Create(QStringLiteral("e"));
    // With only the three fixed names there is nothing left to store in the dictionary.
    short_->DefineKolumner({ "IDNR", "Title", "Description" });
    EXPECT_TRUE(short_->Kolumner.isEmpty());
}

// Event 3 with a deviation, a barrier, two top causes (the first with one
// sub-cause) and one text box.
std::shared_ptr<Handelse> SampleEvent()
{
    auto h = Handelse::Create(QStringLiteral("e"));
    h->Avvikelsen = Avvikelse::Create(QString(), h);
    h->Barriaren = Barriar::Create(QString(), h);
    auto o1 = Orsak::Create(QStringLiteral("o1"));
    o1->AddOrsak(Orsak::Create(QStringLiteral("o1.1")));
    h->AddOrsak(o1);
    h->AddOrsak(Orsak::Create(QStringLiteral("o2")));
    h->AddFritext(Fritext::Create(QStringLiteral("t")));
    return h;
}

TEST(Numbering, EventNumbersAllItsParts)
{
    auto h = SampleEvent();
    h->SetIDNR(3);
    EXPECT_EQ(h->IDNRStr, QStringLiteral("H3"));
    EXPECT_EQ(h->Avvikelsen->IDNRStr, QStringLiteral("H3-A"));
    EXPECT_EQ(h->Barriaren->IDNRStr, QStringLiteral("H3-B"));
    EXPECT_EQ(h->Orsaker[0]->IDNRStr, QStringLiteral("H3-O1"));
    EXPECT_EQ(h->Orsaker[0]->Orsaker[0]->IDNRStr, QStringLiteral("H3-O1.1"));
    EXPECT_EQ(h->Orsaker[1]->IDNRStr, QStringLiteral("H3-O2"));
    EXPECT_EQ(h->Fritexter[0]->IDNRStr, QStringLiteral("H3-T1"));
    // Numbering changes ids only and creates no links to other events.
    EXPECT_TRUE(h->parent.expired());
    EXPECT_TRUE(h->child.expired());

    h->AddFritext(Fritext::Create(QStringLiteral("t2")));
    h->AddFritext(Fritext::Create(QStringLiteral("t3")));
    // Boxes added after the first numbering get their ids here, and the parts that were already
    // numbered change prefix from H3 to H12.
    h->SetIDNR(12);
    EXPECT_EQ(h->Avvikelsen->IDNRStr, QStringLiteral("H12-A"));
    EXPECT_EQ(h->Fritexter[2]->IDNRStr, QStringLiteral("H12-T3"));
}

TEST(Numbering, CauseTreeFollowsListPositions)
{
    auto h = Handelse::Create(QStringLiteral("e"));
    h->AddOrsak(Orsak::Create(QStringLiteral("first")));
    auto second = Orsak::Create(QStringLiteral("second"));
    auto a = Orsak::Create(QStringLiteral("A"));
    auto b = Orsak::Create(QStringLiteral("B"));
    a->AddOrsak(Orsak::Create(QStringLiteral("A1")));
    second->AddOrsak(a);
    second->AddOrsak(b);
    h->AddOrsak(second);
    h->SetIDNR(3);
    EXPECT_EQ(second->IDNRStr, QStringLiteral("H3-O2"));
    EXPECT_EQ(a->IDNRStr, QStringLiteral("H3-O2.1"));
    EXPECT_EQ(a->Orsaker[0]->IDNRStr, QStringLiteral("H3-O2.1.1"));
    EXPECT_EQ(b->IDNRStr, QStringLiteral("H3-O2.2"));
    // Counts levels in the cause tree, not positions: H3-O2.1 is on level 2 and H3-O2.1.1 on level
    // 3.
    EXPECT_EQ(a->GetOrsakIndex(), 2);
    EXPECT_EQ(a->Orsaker[0]->GetOrsakIndex(), 3);

    // Removing A moves B from index 1 to 0, but its id stays H3-O2.2 until the event is numbered
    // again.
    second->Orsaker.removeFirst();
    h->SetIDNR(3);
    EXPECT_EQ(b->IDNRStr, QStringLiteral("H3-O2.1"));

    auto c = Orsak::Create(QString());
    // The number is appended to the prefix as it stands, so the caller supplies the dot. With -1
    // the prefix alone becomes the id.
    c->SetIDNR(5, QStringLiteral("H1-O2."));
    EXPECT_EQ(c->IDNRStr, QStringLiteral("H1-O2.5"));
    c->SetIDNR(-1, QStringLiteral("H1-O2"));
    EXPECT_EQ(c->IDNRStr, QStringLiteral("H1-O2"));
    EXPECT_EQ(c->GetOrsakIndex(), 1);
}

TEST(Attach, AddOrsakAndAddFritextReturnIndexAndSetParent)
{
    auto h = Handelse::Create(QStringLiteral("e"));
    h->AddOrsak(Orsak::Create(QString()));
    auto sub = Orsak::Create(QString());
    h->Orsaker[0]->AddOrsak(sub);
    EXPECT_EQ(sub->parent.lock(), h->Orsaker[0]);
    h->AddOrsak(Orsak::Create(QString()));
    auto third = Orsak::Create(QString());
    // The returned index is zero-based, so the third top cause gets 2.
    EXPECT_EQ(h->AddOrsak(third), 2);
    EXPECT_EQ(third->parent.lock(), h);
    // Each owner counts only its direct causes: three for the event, and one for the first cause.
    EXPECT_EQ(h->GetAntalOrsaker(), 3);
    EXPECT_EQ(h->Orsaker[0]->GetAntalOrsaker(), 1);

    auto t = Fritext::Create(QString());
    EXPECT_EQ(h->AddFritext(t), 0);
    EXPECT_EQ(t->parent.lock(), h);
}

TEST(Attach, LinksDoNotKeepReleasedElementsAlive)
{
    auto h = SampleEvent();
    // Holds only the sub-cause. Its owner cause is kept alive by the event's list alone, and the
    // weak pointer below adds no owner to the event.
    std::shared_ptr<Orsak> held = h->Orsaker[0]->Orsaker[0];
    std::weak_ptr<Handelse> watch = h;
    h.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(held->parent.expired()); // its owner cause is gone with the event
}

TEST(Search, GetThisOrsakFindsTheFirstInPreOrderIgnoringCase)
{
    auto h = SampleEvent();
    h->SetIDNR(2);
    auto o11 = h->Orsaker[0]->Orsaker[0];
    EXPECT_EQ(h->GetThisOrsak(QStringLiteral("H2-O1.1")), o11);
    EXPECT_EQ(h->GetThisOrsak(QStringLiteral("h2-o2")), h->Orsaker[1]);
    // The deviation does carry this id, but the search looks through causes only.
    EXPECT_EQ(h->GetThisOrsak(QStringLiteral("H2-A")), nullptr);
    EXPECT_EQ(h->GetThisOrsak(QStringLiteral("H2-O9")), nullptr);

    // Duplicate ids: the cause itself before a deeper one, the earlier sibling's subtree first.
    auto root = Orsak::Create(QString());
    auto left = Orsak::Create(QString());
    auto right = Orsak::Create(QString());
    auto deepLeft = Orsak::Create(QString());
    left->AddOrsak(deepLeft);
    root->AddOrsak(left);
    root->AddOrsak(right);
    // The tree is root over left and right, with deepLeft under left, so pre-order is root, left,
    // deepLeft, right. With "X" on root and deepLeft, root is met first.
    root->IDNRStr = deepLeft->IDNRStr = QStringLiteral("X");
    EXPECT_EQ(root->GetThisOrsak(QStringLiteral("X")), root);
    // Now right and deepLeft share "Y". deepLeft wins although it lies deeper, because left's
    // whole subtree is visited before right.
    right->IDNRStr = QStringLiteral("Y");
    deepLeft->IDNRStr = QStringLiteral("Y");
    EXPECT_EQ(root->GetThisOrsak(QStringLiteral("Y")), deepLeft);
}

TEST(Tree, GetStrDataAndPreOrderWalk)
{
    auto h = SampleEvent();
    h->SetIDNR(3);
    auto o1 = h->Orsaker[0];
    o1->beskrivning = QStringLiteral("d");
    o1->faktor = QStringLiteral("Human");
    auto extra = Orsak::Create(QStringLiteral("o1.2"));
    o1->AddOrsak(extra);
    o1->Orsaker[0]->AddOrsak(Orsak::Create(QStringLiteral("o1.1.1")));
    // Needed a second time: the two causes added since the first numbering have no ids yet, and
    // the output starts each entry with the displayed id.
    h->SetIDNR(3);
    // Each cause gives id, title, description and factor separated by tabs, with empty fields
    // kept. Entries are joined by the literal text "Chr(29)", not by the control character, and
    // none follows the last one.
    EXPECT_EQ(o1->GetStrData(),
        QStringLiteral("E3-C1\to1\td\tHumanChr(29)E3-C1.1\to1.1\t\tChr(29)"
                       "E3-C1.1.1\to1.1.1\t\tChr(29)E3-C1.2\to1.2\t\t"));
    EXPECT_EQ(h->Orsaker[1]->GetStrData(), QStringLiteral("E3-C2\to2\t\t"));

    const auto records = CauseTreePreOrder(o1);
    ASSERT_EQ(records.size(), 4);
    QStringList ids;
    QList<qint64> depths;
    for (const auto& r : records) {
        ids << r.orsak->IDNRStr;
        depths << r.depth;
    }
    EXPECT_EQ(ids, (QStringList { "H3-O1", "H3-O1.1", "H3-O1.1.1", "H3-O1.2" }));
    // Depth counts from the cause where the walk starts, which is 0 whatever its level in the
    // event.
    EXPECT_EQ(depths, (QList<qint64> { 0, 1, 2, 1 }));
}

TEST(Tree, SetChildrenRitaParaHandsFlagsDown)
{
    auto root = Orsak::Create(QString());
    auto mid = Orsak::Create(QString());
    auto leaf = Orsak::Create(QString());
    mid->AddOrsak(leaf);
    root->AddOrsak(mid);
    root->dennaKolumnRitas = { true, false, true, true, false };
    // Six flags against the root's five: the first five are overwritten and the sixth keeps its
    // true.
    leaf->dennaKolumnRitas = { false, true, false, false, false, true };
    root->SetChildrenRitaPara();
    EXPECT_EQ(mid->dennaKolumnRitas, (QList<bool> { true, false, true, true, false }));
    EXPECT_EQ(leaf->dennaKolumnRitas, (QList<bool> { true, false, true, true, false, true }));
    // Changing the root after the hand-over must not reach mid, which would happen if both used
    // one list.
    root->dennaKolumnRitas[0] = false;
    EXPECT_TRUE(mid->Flag(0)); // values, not a shared list

    leaf->SetChildrenRitaPara(); // no sub-causes: nothing changes
    EXPECT_TRUE(leaf->Flag(5));
}

TEST(Tree, GetFirstOrsakClimbsToTheEvent)
{
    auto h = SampleEvent();
    h->SetIDNR(1);
    EXPECT_EQ(h->Orsaker[0]->Orsaker[0]->GetFirstOrsak(), h->Orsaker[0]);
    // The result is the event's first cause, not the top of the caller's own branch, so the second
    // cause also gets the first.
    EXPECT_EQ(h->Orsaker[1]->GetFirstOrsak(), h->Orsaker[0]);
    auto loose = Orsak::Create(QString());
    // Without a parent there is no event to climb to, and the answer is null.
    EXPECT_EQ(loose->GetFirstOrsak(), nullptr);
    auto unnumberedOwner = Orsak::Create(QString());
    unnumberedOwner->AddOrsak(loose);
    EXPECT_EQ(loose->GetFirstOrsak(), nullptr); // reads as "H" but is no event
}
} // namespace
