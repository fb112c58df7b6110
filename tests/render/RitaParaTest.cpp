// The drawn-field flags copied from the document into every element.
#include "render/RitaPara.h"

#include "RitDokument.h"

#include <gtest/gtest.h>

namespace
{

// An event with a three-level cause chain and one part of each other kind. The initialisers run in
// declaration order and each builds on earlier ones, so dok and e must stay first.
struct Fixture {
    std::unique_ptr<Dokument> dok = NyttDokument();
    std::shared_ptr<Handelse> e = LaggTillHandelse(*dok, 0, 0, 120, 40);
    std::shared_ptr<Orsak> top = LaggTillOrsak(*e, 0, 0, 100, 30);
    // The inner call hangs a middle cause under top and the outer one hangs deepest under that,
    // which puts it at the third level.
    std::shared_ptr<Orsak> deepest = LaggTillOrsak(*LaggTillOrsak(*top, 0, 0, 100, 30), 0, 0, 100, 30);
    std::shared_ptr<Barriar> b = Barriar::Create(QStringLiteral("B"), e);
    std::shared_ptr<Fritext> t = Fritext::Create(QStringLiteral("T"), e);
    std::shared_ptr<Avvikelse> a = Avvikelse::Create(QStringLiteral("A"), e);

    Fixture()
    {
        e->Barriaren = b;
        e->Avvikelsen = a;
        e->AddFritext(t);
        // The five flag lists all differ in length or pattern, so an element given another kind's
        // flags fails the comparison.
        dok->HKolumnRitas = { true, false, true, false, true, false, true, false };
        dok->OKolumnRitas = { true, false, false, true, true };
        dok->BKolumnRitas = { true, true, true, true, true };
        dok->TKolumnRitas = { false, false, false, false, true };
        dok->AKolumnRitas = { true, false, false, false, false, false, true };
    }
    // Name and flag are appended together to keep the two lists in step. The constructor sets
    // eight flags, so the first added column has flag index 8.
    void addColumn(const QString& name, bool drawn)
    {
        dok->HKolumnNamn.append(name);
        dok->HKolumnRitas.append(drawn);
    }
};

TEST(SetAllRitaPara, EveryKindTakesItsDocumentFlagsAtEveryDepth)
{
    Fixture f;
    // A copy taken before the run: when the event already has as many flags as there are columns,
    // its Kolumner must come out untouched.
    const Dictionary columns = f.e->Kolumner;
    SetAllRitaPara(*f.dok);
    EXPECT_EQ(f.e->dennaKolumnRitas, f.dok->HKolumnRitas);
    EXPECT_EQ(f.top->dennaKolumnRitas, f.dok->OKolumnRitas);
    EXPECT_EQ(f.deepest->dennaKolumnRitas, f.dok->OKolumnRitas);
    EXPECT_EQ(f.b->dennaKolumnRitas, f.dok->BKolumnRitas);
    EXPECT_EQ(f.t->dennaKolumnRitas, f.dok->TKolumnRitas);
    EXPECT_EQ(f.a->dennaKolumnRitas, f.dok->AKolumnRitas);
    EXPECT_EQ(f.e->Kolumner, columns);
    EXPECT_TRUE(f.e->toppjustering);
}

TEST(SetAllRitaPara, AddedColumnsGrowTheFlagsAndGiveMissingKeysTheEmptyValue)
{
    struct Case {
        const char* name;
        QList<std::pair<QString, QString>> before; // Kolumner entries the event holds
        QStringList keysAfter;
        QString valueAfter; // under "Extra"
    };
    const QString extra = QStringLiteral("Extra");
    const QList<Case> cases {
        { "missing key is added last", { { "Who", "x" } }, { "Who", "Extra" }, QString() },
        { "stored value is kept", { { "Extra", "keep" }, { "Who", "x" } }, { "Extra", "Who" }, QStringLiteral("keep") },
        { "even the placeholder text is kept", { { "Extra", "kolumn saknas" } }, { "Extra" },
            QStringLiteral("kolumn saknas") },
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case, since the run lengthens the event's flags and a second
        // case would no longer see a new column.
        Fixture f;
        // Emptied first so that the expected key list holds nothing but the case's own entries and
        // the added column.
        f.e->Kolumner.clear();
        for (const auto& [key, value] : c.before)
            f.e->Kolumner.setValue(key, value);
        f.addColumn(extra, true);
        SetAllRitaPara(*f.dok);
        EXPECT_EQ(f.e->dennaKolumnRitas.size(), 9) << c.name;
        EXPECT_TRUE(f.e->dennaKolumnRitas[8]) << c.name;
        // Key order is compared too: a stored key keeps its place, while a missing one goes last.
        EXPECT_EQ(f.e->Kolumner.keys(), c.keysAfter) << c.name;
        EXPECT_EQ(f.e->Kolumner.value(extra).toText(), c.valueAfter) << c.name;
    }
}

// The first added column is not drawn and the second is, yet both get a key: filling in keys does
// not depend on the drawn flag.
TEST(SetAllRitaPara, TwoColumnsAtOnceAreAddedInColumnOrder)
{
    Fixture f;
    f.e->Kolumner.clear();
    f.addColumn(QStringLiteral("First"), false);
    f.addColumn(QStringLiteral("Second"), true);
    SetAllRitaPara(*f.dok);
    EXPECT_EQ(f.e->Kolumner.keys(), (QStringList { QStringLiteral("First"), QStringLiteral("Second") }));
    EXPECT_EQ(f.e->dennaKolumnRitas, f.dok->HKolumnRitas);
}

TEST(SetAllRitaPara, AnEventAsLongAsTheColumnsKeepsItsKolumner)
{
    Fixture f;
    f.addColumn(QStringLiteral("Extra"), true);
    // The flag count decides whether keys are filled in, not the keys themselves. With 9 flags
    // against 9 columns, "Extra" stays missing from the emptied Kolumner, but its flag is still
    // copied and turns from false to true.
    f.e->dennaKolumnRitas.append(false); // already 9 flags
    f.e->Kolumner.clear();
    SetAllRitaPara(*f.dok);
    EXPECT_TRUE(f.e->Kolumner.isEmpty());
    EXPECT_EQ(f.e->dennaKolumnRitas, f.dok->HKolumnRitas);
}

TEST(SetAllRitaPara, AnEventLongerThanTheColumnsTakesTheRangeBothHave)
{
    Fixture f;
    // Ten flags against eight columns: indexes 0 to 7 take the document's values, and 8 and 9 keep
    // the true they started with.
    f.e->dennaKolumnRitas = QList<bool>(10, true);
    SetAllRitaPara(*f.dok);
    EXPECT_EQ(f.e->dennaKolumnRitas.mid(0, 8), f.dok->HKolumnRitas);
    EXPECT_EQ(f.e->dennaKolumnRitas.mid(8), QList<bool>(2, true));
}

TEST(SetAllRitaPara, TopAlignmentFollowsTheParameterReadAsText)
{
    for (const auto& [text, expected] :
        { std::pair { "False", false }, { "True", true }, { "false", false }, { "TRUE", true } }) {
        Fixture f;
        // Starts at the opposite value, so the check passes only if the run really writes the
        // field. The four texts show that letter case does not matter.
        f.e->toppjustering = !expected;
        f.dok->DokumentParametrar.setValue(QStringLiteral("toppJusteradeH"), QString::fromLatin1(text));
        SetAllRitaPara(*f.dok);
        EXPECT_EQ(f.e->toppjustering, expected) << text;
    }
}

TEST(SetAllRitaPara, ASecondRunChangesNothingAndLaterChangesWaitForTheNextRun)
{
    Fixture f;
    f.addColumn(QStringLiteral("Extra"), true);
    SetAllRitaPara(*f.dok);
    // Snapshots after the first run, which has already added the column; a second run must neither
    // lengthen the flags nor add the key again.
    const QList<bool> flags = f.e->dennaKolumnRitas;
    const Dictionary columns = f.e->Kolumner;
    SetAllRitaPara(*f.dok);
    EXPECT_EQ(f.e->dennaKolumnRitas, flags);
    EXPECT_EQ(f.e->Kolumner, columns);

    // Flipping the document's flag must not show in the event, which holds its own copy until
    // SetAllRitaPara runs again.
    f.dok->HKolumnRitas[0] = !f.dok->HKolumnRitas[0];
    EXPECT_EQ(f.e->dennaKolumnRitas, flags);
}

} // namespace
