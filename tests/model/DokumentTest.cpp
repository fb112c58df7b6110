// The state of a document before and after the defaults of a new window.
#include "model/Dokument.h"

#include <gtest/gtest.h>

namespace
{
// Checks a document in two stages: as constructed, with column lists already at full length but
// empty or false, and after FillDocumentDefaults has supplied title, parameters, column names and
// flags. The lengths matter from the start, as names and flags are matched by index. The second
// test compares the parameters by position, so their order is part of what is fixed, and compares
// both kind and content of each value.
TEST(Dokument, InitialValuesBeforeOpening)
{
    Dokument dok;
    EXPECT_EQ(dok.HKolumnNamn, QStringList(8, QString()));
    EXPECT_EQ(dok.AKolumnNamn.size(), 7);
    EXPECT_EQ(dok.OKolumnNamn.size(), 5);
    EXPECT_EQ(dok.BKolumnNamn.size(), 5);
    EXPECT_EQ(dok.HKolumnAktiv, QList<bool>(8, false));
    EXPECT_EQ(dok.TKolumnRitas, QList<bool>(5, false));
    EXPECT_EQ(dok.undoPoint, -1);
    EXPECT_TRUE(dok.DokumentParametrar.isEmpty());
    EXPECT_TRUE(dok.Handelserna.isEmpty());
    EXPECT_EQ(dok.valtElement, nullptr);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(dok.ytterstaPunkten, (Point { 0, 0 }));
}

TEST(Dokument, DefaultsOfANewWindow)
{
    Dokument dok;
    FillDocumentDefaults(dok);
    EXPECT_EQ(dok.titel, QStringLiteral("Untitled"));
    EXPECT_FALSE(dok.visaTabell);

    // The expected entries stand in dictionary order. The cast in qint64(20) and the decimal point
    // in 2.0 decide which type each Value is built from, and the loop below checks the kind, so
    // dropping either can change the result.
    const struct {
        const char* key;
        Value value;
    } parameters[] = {
        { "gridSize", qint64(20) },
        { "Distans", qint64(60) },
        { "kolumnVidder", "80" },
        { "bakgrundsColor", Colour(0xFFFFFF) },
        { "tabellRandLight", Colour(0xF0F0FF) },
        { "tabellRandDark", Colour(0xD0D0FF) },
        { "HandelseColor", Colour(0xFFFFF0) },
        { "linjeColor", Colour(0x000000) },
        { "huvudLinjeStorlek", 2.0 },
        { "annanLinjeStorlek", 1.5 },
        { "extraKolumnerSist", true },
        { "sparaSomJPG", true },
        { "visaAvvikelser", true },
        { "visaBarriarer", true },
        { "visaOrsaker", true },
        { "visaTextrutor", true },
        { "toppJusteradeH", true },
        { "visaUtskriftsYta", false },
        { "utskriftsInstallning", "nil" },
        { "bildSkala", 1.25 },
        { "visaVarningar", true },
    };
    const Dictionary& p = dok.DokumentParametrar;
    // Must stop the test on a mismatch, because the loop reads positions 0 to 20 without further
    // checks.
    ASSERT_EQ(p.count(), 21);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(parameters[i].key);
        EXPECT_EQ(p.key(i), QString::fromUtf8(parameters[i].key));
        EXPECT_EQ(p.valueAt(i).kind(), parameters[i].value.kind());
        EXPECT_EQ(p.valueAt(i), parameters[i].value);
    }

    EXPECT_EQ(dok.HKolumnNamn,
        (QStringList { "IDNR", "Title", "Description", "What happened?", "Who was involved?", "When did it happen?",
            "Where did it happen?", "Reference" }));
    EXPECT_EQ(dok.OKolumnNamn, (QStringList { "IDNR", "Title", "Description", "Factor", " " }));
    EXPECT_EQ(dok.BKolumnNamn, (QStringList { "IDNR", "Title", "Description", "Type", " " }));
    // The names with an ellipsis are decoded as UTF-8, since the character lies outside ASCII.
    EXPECT_EQ(dok.AKolumnNamn,
        (QStringList { "IDNR", QString::fromUtf8("Title (Expected\u2026)"),
            QString::fromUtf8("Description (Expected\u2026)"), "Expected outcome",
            QString::fromUtf8("Title (Real\u2026)"), QString::fromUtf8("Description (Real\u2026)"), "Real outcome" }));
    EXPECT_EQ(dok.HKolumnAktiv, QList<bool>(8, true));
    EXPECT_EQ(dok.HKolumnRitas, QList<bool>(8, true));
    // Index 0, the IDNR name, is true in HKolumnRitas above but false in this list and the ones
    // below.
    EXPECT_EQ(dok.AKolumnRitas, (QList<bool> { false, true, true, true, true, true, true }));
    EXPECT_EQ(dok.OKolumnRitas, (QList<bool> { false, true, true, true, false }));
    EXPECT_EQ(dok.BKolumnRitas, (QList<bool> { false, true, true, false, false }));
    EXPECT_EQ(dok.TKolumnRitas, (QList<bool> { false, false, true, false, false }));
}
} // namespace
