/*
 * Checks that the regions Skillnader finds between two texts are both correct and small. They are
 * correct when Bygg can rebuild the second text from the first, for chosen cases and for random
 * edits. BytesBort measures their size, because one region spanning both texts would rebuild just
 * as well. Analys supplies the large texts for both checks.
 */
#include "editing/Textskillnad.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace
{

// Rebuilds the second text from the first and the regions, checking that every
// region lies inside both texts.
QByteArray Bygg(const QByteArray& har, const QByteArray& bort, const std::vector<Skillnad>& skillnader)
{
    // Each region copies lika bytes, then swaps har bytes of the first text for bort bytes of the
    // second. Lika 2, har 1 and bort 1 turn "abc" into "abd", leaving h and b at 3.
    QByteArray text;
    qsizetype h = 0;
    qsizetype b = 0;
    for (const Skillnad& s : skillnader) {
        // ASSERT would not compile in a function that returns a value. After a failed check the
        // loop goes on, and mid clamps to the text.
        EXPECT_GE(s.lika, 0);
        EXPECT_LE(h + s.lika + s.har, har.size());
        EXPECT_LE(b + s.lika + s.bort, bort.size());
        EXPECT_EQ(har.mid(h, s.lika), bort.mid(b, s.lika));
        text += har.mid(h, s.lika) + bort.mid(b + s.lika, s.bort);
        h += s.lika + s.har;
        b += s.lika + s.bort;
    }
    // The rest after the last region is in no region, so it must be equal in both texts.
    EXPECT_EQ(har.mid(h), bort.mid(b));
    return text + har.mid(h);
}

qsizetype BytesBort(const std::vector<Skillnad>& skillnader)
{
    qsizetype summa = 0;
    for (const Skillnad& s : skillnader)
        summa += s.bort;
    return summa;
}

// An analysis-like text: elements of a few lines each, one number per element
// that a layout change moves.
QByteArray Analys(int element, int forskjutning, int insatt = -1)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<root>\n";
    for (int i = 0; i < element; ++i) {
        if (i == insatt)
            text += "\t<orsak idnr=\"ny\">\n\t\t<namn>New cause</namn>\n\t</orsak>\n";
        // Unshifted values run from 100 to 106 and repeat every seven elements. Adding 885 keeps
        // three digits, 4 overlaps the old values, and 9900 gives five digits.
        text += "\t<handelse idnr=\"H" + QByteArray::number(i) + "\">\n\t\t<namn>Event</namn>\n\t\t<ypos>"
            + QByteArray::number(100 + i % 7 + forskjutning) + "</ypos>\n\t</handelse>\n";
    }
    return text + "</root>";
}

} // namespace

TEST(Textskillnad, RegionsRebuildTheOtherText)
{
    const struct {
        const char* namn;
        QByteArray har;
        QByteArray bort;
    } fall[] = {
        { "equal", "a\nb\n", "a\nb\n" },
        { "both empty", "", "" },
        { "one empty", "", "a\nb\n" },
        { "other empty", "a\nb", "" },
        { "nothing shared", "xyz", "abc\ndef" },
        { "no line breaks", "abcdef", "abXdef" },
        { "last line changed, no break after", "a\nb\nc", "a\nb\nd" },
        { "a break becomes a letter", "ab\ncd\n", "abxcd\n" },
        { "numbers move", Analys(500, 0), Analys(500, 885) },
        { "a block inserted", Analys(500, 0), Analys(500, 0, 250) },
        { "a block removed and numbers move", Analys(500, 0, 3), Analys(500, 4) },
        { "numbers grow by a digit", Analys(50, 0), Analys(50, 9900) },
    };
    for (const auto& f : fall) {
        EXPECT_EQ(Bygg(f.har, f.bort, Skillnader(f.har, f.bort)), f.bort) << f.namn;
        EXPECT_EQ(Bygg(f.bort, f.har, Skillnader(f.bort, f.har)), f.har) << f.namn;
    }
    EXPECT_TRUE(Skillnader("a\nb\n", "a\nb\n").empty());
}

// The point of the search: a layout change that moves a number on every element
// gives regions of those lines only, and an inserted element one region more.
TEST(Textskillnad, KeepsToTheChangedLines)
{
    const QByteArray fore = Analys(1000, 0);
    const auto flyttad = Skillnader(fore, Analys(1000, 885, 999));
    // A ypos line is 19 of the 77 bytes of an element with a three-digit number; taking the
    // 21-byte name line as well would exceed a third.
    EXPECT_LT(BytesBort(flyttad), fore.size() / 3);
    const auto insatt = Skillnader(fore, Analys(1000, 0, 2));
    // Stops before front() if there is no region. The inserted block itself is 54 bytes.
    ASSERT_EQ(insatt.size(), 1u);
    EXPECT_LT(insatt.front().bort, 200);
}

// Random edits of random lines: whatever the search pairs, the regions rebuild.
TEST(Textskillnad, RandomEditsRebuild)
{
    QRandomGenerator slump(7);
    // So few different lines give many duplicates, which can be paired in several ways.
    const QList<QByteArray> rader = { "\t<a>1</a>\n", "\t<a>22</a>\n", "\t<b x=\"1\">\n", "\t</b>\n", "text\n", "\n" };
    for (int varv = 0; varv < 200; ++varv) {
        QList<QByteArray> forst;
        for (int i = slump.bounded(60); i > 0; --i)
            forst.append(rader[slump.bounded(int(rader.size()))]);
        QList<QByteArray> sedan = forst;
        for (int i = slump.bounded(6); i > 0; --i) {
            // May be one past the last line, so an insertion can append; removal and replacement
            // skip that place, which also covers an empty list.
            const int plats = int(slump.bounded(int(sedan.size()) + 1));
            const QByteArray rad = rader[slump.bounded(int(rader.size()))];
            switch (slump.bounded(3)) {
            case 0:
                sedan.insert(plats, rad);
                break;
            case 1:
                if (plats < sedan.size())
                    sedan.removeAt(plats);
                break;
            default:
                if (plats < sedan.size())
                    sedan[plats] = rad;
                break;
            }
        }
        const QByteArray har = forst.join();
        const QByteArray bort = sedan.join();
        ASSERT_EQ(Bygg(har, bort, Skillnader(har, bort)), bort) << varv;
    }
}
