// A box text's lines for measuring are kept in the text cache, which counts
// every text once however many of its entries hold it.
#include "layout/Matning.h"

#include "platform/Strings.h"
#include "surface/Grafik.h"
#include "surface/TextLager.h"

#include <gtest/gtest.h>

namespace
{

// What a kept entry costs besides the texts it holds, with plenty to spare.
constexpr qsizetype kEntryBytes = 1000;

} // namespace

// The lines measured as layout measures them: the cache counts the box text
// and the lines once each, the lines not at all where they are the box text's
// own characters (a text without a separator), however many entries hold them.
TEST(MatText, CountsTheTextsItKeepsOnce)
{
    constexpr qsizetype n = 1'000'000;
    const QString letters(n, QLatin1Char('x'));
    struct Fall {
        const char* namn;
        QString text;
        bool shared;
    };
    const Fall fall[] = {
        { "no separator", letters, true },
        { "one separator", letters.first(n / 2) + kChr29 + letters.first(n / 2), false },
    };
    Grafik g = Grafik::MeasuringSurface();
    g.setTextFont(QStringLiteral("Calibri"));
    g.setTextSize(10.0f);
    g.textWidth(HashadText(QString(200'000, QLatin1Char('y')))); // the font of long texts, found once
    // A box text without a separator is its own lines: it leaves no entry.
    const qsizetype fore = TextLager::Bytes();
    EXPECT_EQ(MatText(HashadText(QStringLiteral("H1-O1"))).text(), QStringLiteral("H1-O1"));
    EXPECT_EQ(TextLager::Bytes(), fore);
    EXPECT_EQ(MatText(HashadText(QStringLiteral("H1-O1") + kChr29 + QStringLiteral("Level 1") + kChr29)).text(),
        QStringLiteral("H1-O1\nLevel 1\n"));
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        const HashadText text(f.text);
        const qsizetype before = TextLager::Bytes();
        const HashadText lines = MatText(text);
        g.textWidth(lines);
        EXPECT_EQ(lines.text().constData() == text.text().constData(), f.shared);
        const qsizetype held = 2 * text.text().size() + (f.shared ? 0 : 2 * lines.text().size());
        const qsizetype counted = TextLager::Bytes() - before;
        EXPECT_GE(counted, held);
        EXPECT_LT(counted, held + 3 * kEntryBytes);
        // Asked again, the lines are the kept ones and cost nothing more.
        EXPECT_EQ(MatText(HashadText(f.text)).text().constData(), lines.text().constData());
        EXPECT_EQ(TextLager::Bytes() - before, counted);
    }
    // Pushed out by an entry as large as the budget, the lines no longer count.
    TextLager::Spara(TextLager::Nyckel { TextLager::Slag::Rader, HashadText(), {}, 1, 0, {} }, 0, TextLager::kBudget);
    EXPECT_LT(TextLager::Bytes(), TextLager::kBudget + kEntryBytes);
}
