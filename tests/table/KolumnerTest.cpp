// Column counts, headings per kind and column settings, and the display letters.
#include "table/Kolumner.h"

#include "model/Dokument.h"

#include <gtest/gtest.h>

namespace
{
// Each case is filled by position, so the order of these fields must match the order of the values
// in the list below.
struct Installning {
    const char* namn;
    QList<int> avslagna; // standard columns switched off
    bool extraKolumn; // one active added column, "Added"
    // Goes into "extraKolumnerSist": true puts the added column after "Reference", false right
    // after "Description".
    bool extraSist;
    // Not simply the longest heading list: with event columns 3 to 7 off, events have three
    // headings and deviations still seven, yet the count is 5.
    int kolumner;
    QStringList handelse;
    QStringList avvikelse;
    QStringList orsak;
};
} // namespace

TEST(Kolumner, HeadingsPerKindFollowTheColumnSettings)
{
    const QStringList allaA = { "IDNR", "Title (Expected\u2026)", "Description (Expected\u2026)", "Expected outcome",
        "Title (Real\u2026)", "Description (Real\u2026)", "Real outcome" };
    // The fifth heading is a single blank, which marks a column that causes have no field for.
    const QStringList orsak = { "IDNR", "Title", "Description", "Factor", " " };
    const QList<Installning> fall = {
        { "defaults", {}, false, true, 8,
            { "IDNR", "Title", "Description", "What happened?", "Who was involved?", "When did it happen?",
                "Where did it happen?", "Reference" },
            allaA, orsak },
        { "only id, title, description", { 3, 4, 5, 6, 7 }, false, true, 5, { "IDNR", "Title", "Description" }, allaA,
            orsak },
        { "who switched off", { 4 }, false, true, 7,
            { "IDNR", "Title", "Description", "What happened?", "When did it happen?", "Where did it happen?",
                "Reference" },
            allaA, orsak },
        { "added column first", {}, true, false, 9,
            { "IDNR", "Title", "Description", "Added", "What happened?", "Who was involved?", "When did it happen?",
                "Where did it happen?", "Reference" },
            allaA, orsak },
        { "added column last", {}, true, true, 9,
            { "IDNR", "Title", "Description", "What happened?", "Who was involved?", "When did it happen?",
                "Where did it happen?", "Reference", "Added" },
            allaA, orsak },
    };
    for (const Installning& f : fall) {
        Dokument dok;
        FillDocumentDefaults(dok);
        // The numbers are positions counted from "IDNR" at 0, so 4 is "Who was involved?". The
        // defaults must be filled in first, since indexing needs existing entries.
        for (int c : f.avslagna)
            dok.HKolumnAktiv[c] = false;
        // An inactive added column counts for nothing.
        dok.HKolumnNamn.append("Hidden");
        // Names and flags are parallel lists, so each appended name needs its flag.
        dok.HKolumnAktiv.append(false);
        if (f.extraKolumn) {
            dok.HKolumnNamn.append("Added");
            dok.HKolumnAktiv.append(true);
        }
        dok.DokumentParametrar.setValue("extraKolumnerSist", f.extraSist);
        EXPECT_EQ(TabellKolumner(dok), f.kolumner) << f.namn;
        EXPECT_EQ(KolumnRubriker(dok, "H"), f.handelse) << f.namn;
        EXPECT_EQ(KolumnRubriker(dok, "a"), f.avvikelse) << f.namn;
        EXPECT_EQ(KolumnRubriker(dok, "O"), f.orsak) << f.namn;
        EXPECT_EQ(KolumnRubriker(dok, "T"), QStringList({ "IDNR", "Title", "Description" })) << f.namn;
        EXPECT_EQ(KolumnRubrik(dok, "B", 3), "Type") << f.namn;
        EXPECT_EQ(KolumnRubrik(dok, "B", 4), " ") << f.namn;
        // Free texts have three headings, so column 3 lies past their end and must give one blank,
        // not an empty string.
        EXPECT_EQ(KolumnRubrik(dok, "T", 3), " ") << f.namn;
    }
}

TEST(Kolumner, AnyOtherKindLetterMeansEvents)
{
    Dokument dok;
    FillDocumentDefaults(dok);
    // All default columns are active, so the event headings equal the whole HKolumnNamn list.
    for (const char* kind : { "U", "", "X", "h", "Event" })
        EXPECT_EQ(KolumnRubriker(dok, kind), dok.HKolumnNamn) << kind;
    EXPECT_EQ(KolumnRubriker(dok, "o"), dok.OKolumnNamn);
    EXPECT_EQ(KolumnRubriker(dok, "b"), dok.BKolumnNamn);
}

TEST(Kolumner, DisplayLettersOfTheTypeLetters)
{
    // The match is on the whole string: "H" becomes "E", but "HH" comes back unchanged, as does
    // the unknown "X". Both "T" and "U" are shown as "T".
    const QList<std::pair<QString, QString>> fall = { { "H", "E" }, { "h", "E" }, { "A", "D" }, { "B", "B" },
        { "O", "C" }, { "T", "T" }, { "U", "T" }, { "X", "X" }, { "", "" }, { "HH", "HH" } };
    for (const auto& [bokstav, visad] : fall)
        EXPECT_EQ(TranslateIDNR(bokstav), visad) << bokstav.toStdString();
}
