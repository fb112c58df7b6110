// The one text cache: found by the whole text, bounded by one budget, the
// least recently used dropped first.
#include "surface/TextLager.h"
#include "surface/TextMotor.h"

#include <gtest/gtest.h>

namespace {

using TextLager::Nyckel;
using TextLager::Slag;

Nyckel Post(const QString& text) { return {Slag::Delning, HashadText(text), {}, 99, 0, {}}; }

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
    for (int i : {1, 3, 4}) {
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

    const TextStil stil{QStringLiteral("Calibri"), 10.0f, false};
    const double smalBredd = TextMotor::Width(stil, smal);
    EXPECT_GT(TextMotor::Width(stil, bred), smalBredd);
    EXPECT_EQ(TextMotor::Width(stil, smal), smalBredd);
    EXPECT_GT(TextMotor::Height(stil, bred, 100), TextMotor::Height(stil, smal, 100));
}
