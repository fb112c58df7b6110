// The one text cache: found by the whole text, bounded by one budget, the
// least recently used dropped first.
#include "surface/TextLager.h"

#include "surface/TextMotor.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{

using TextLager::Nyckel;
using TextLager::Slag;

Nyckel Post(const QString& text, quint64 a = 99)
{
    return { Slag::Delning, HashadText(text), {}, a, 0, {} };
}

// Drops every entry: one larger than the budget pushes all others out, and is
// pushed out by the next.
void Tom()
{
    TextLager::Spara(Post(QStringLiteral("tom")), 0, 2 * TextLager::kBudget);
    TextLager::Spara(Post(QStringLiteral("tom"), 0), 0, 0);
}

} // namespace

TEST(TextLager, KeepsTheRecentlyUsedWithinItsBudget)
{
    const qsizetype tredjedel = TextLager::kBudget / 3;
    for (int i = 1; i <= 3; ++i)
        TextLager::Spara(Post(QString::number(i)), i, tredjedel - 1000);
    ASSERT_TRUE(TextLager::Hitta<int>(Post(QStringLiteral("1")))); // 1 is now the most recent
    TextLager::Spara(Post(QStringLiteral("4")), 4, tredjedel - 1000);
    EXPECT_LE(TextLager::Bytes(), TextLager::kBudget);
    EXPECT_FALSE(TextLager::Hitta<int>(Post(QStringLiteral("2"))));
    for (int i : { 1, 3, 4 }) {
        const auto kept = TextLager::Hitta<int>(Post(QString::number(i)));
        ASSERT_TRUE(kept) << i;
        EXPECT_EQ(*kept, i);
    }
    // An entry larger than the whole budget is kept alone, until the next.
    TextLager::Spara(Post(QStringLiteral("stor")), 5, 2 * TextLager::kBudget);
    EXPECT_TRUE(TextLager::Hitta<int>(Post(QStringLiteral("stor"))));
    EXPECT_FALSE(TextLager::Hitta<int>(Post(QStringLiteral("4"))));
    TextLager::Spara(Post(QStringLiteral("liten")), 6, 10);
    EXPECT_FALSE(TextLager::Hitta<int>(Post(QStringLiteral("stor"))));
    EXPECT_LE(TextLager::Bytes(), TextLager::kBudget);
}

// Texts made from one template differ only in their middle: each is found as
// itself, and measured and drawn as itself.
TEST(TextLager, TextsWithEqualEndsAreToldApart)
{
    const QString ande(300, QLatin1Char('a'));
    const QString smal = ande + QString(48, QLatin1Char('i')) + ande;
    const QString bred = ande + QString(48, QLatin1Char('W')) + ande;
    TextLager::Spara(Post(smal), 1, 0);
    EXPECT_FALSE(TextLager::Hitta<int>(Post(bred)));
    EXPECT_TRUE(TextLager::Hitta<int>(Post(QString(smal.constData(), smal.size())))); // an equal copy

    const TextStil stil { QStringLiteral("Calibri"), 10.0f, false };
    const HashadText smalText(smal);
    const HashadText bredText(bred);
    const double smalBredd = TextMotor::Width(stil, smalText);
    EXPECT_GT(TextMotor::Width(stil, bredText), smalBredd);
    EXPECT_EQ(TextMotor::Width(stil, HashadText(smal)), smalBredd);
    EXPECT_GT(TextMotor::Height(stil, bredText, 100), TextMotor::Height(stil, smalText, 100));
}

// The entries that a huge text's measures, lines and pieces leave share the
// text: its bytes count once, so they do not push one another out.
TEST(TextLager, EntriesSharingATextCountItsBytesOnce)
{
    Tom();
    const qsizetype fore = TextLager::Bytes();
    const HashadText text(QString(TextLager::kBudget / 6, QLatin1Char('x'))); // a third of the budget
    const qsizetype textBytes = 2 * text.text().size();
    for (quint64 a = 1; a <= 6; ++a)
        TextLager::Spara(Nyckel { Slag::Delning, text, {}, a, 0, {} }, int(a), 100);
    for (quint64 a = 1; a <= 6; ++a)
        EXPECT_TRUE(TextLager::Hitta<int>(Nyckel { Slag::Delning, text, {}, a, 0, {} })) << a;
    const qsizetype ett = TextLager::Bytes() - fore - textBytes;
    EXPECT_GT(ett, 0);
    EXPECT_LT(ett, 6 * 1000); // what the six entries hold besides the text

    // An equal text of its own characters is memory of its own.
    const HashadText kopia(QString(text.text().constData(), text.text().size()));
    TextLager::Spara(Nyckel { Slag::Delning, kopia, {}, 7, 0, {} }, 7, 100);
    EXPECT_GE(TextLager::Bytes() - fore, 2 * textBytes);
    // Once the last entry holding a text is gone, its bytes are no longer counted.
    Tom();
    EXPECT_LT(TextLager::Bytes(), 1000);
}

#ifndef QT_NO_DEBUG
// The cache is the interface thread's: a lookup from another thread stops a debug build.
TEST(TextLagerDeathTest, IsForTheInterfaceThreadOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([] { TextLager::Hitta<int>(Post(QStringLiteral("1"))); }).join(), "interface thread");
}
#endif
