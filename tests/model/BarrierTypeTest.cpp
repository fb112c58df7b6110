// Barrier type codes and their names, both ways.
#include "model/Barriar.h"

#include <gtest/gtest.h>

namespace
{
TEST(BarrierTypes, CodeToText)
{
    EXPECT_EQ(Globala::barriarTyp2String(0), QStringLiteral("Functional"));
    EXPECT_EQ(Globala::barriarTyp2String(1), QStringLiteral("Broken"));
    EXPECT_EQ(Globala::barriarTyp2String(2), QStringLiteral("Lacking/Potential"));
    // Codes on either side of 0 to 2 give an error text instead of failing.
    EXPECT_EQ(Globala::barriarTyp2String(3), QStringLiteral("Error: Barrier Type"));
    EXPECT_EQ(Globala::barriarTyp2String(-1), QStringLiteral("Error: Barrier Type"));
}

// Letter case is ignored, Swedish names are accepted, and digits count from one, so "1" is code 0.
// Text that is not recognised becomes 1, the code for Broken. Spaces are not trimmed: " 1" is
// unknown and gives 1, not 0.
TEST(BarrierTypes, TextToCode)
{
    const struct {
        const char* text;
        qint64 code;
    } cases[] = {
        { "Functional", 0 },
        { "FUNCTIONAL", 0 },
        { "fungerande", 0 },
        { "1", 0 },
        { "Broken", 1 },
        { "brusten", 1 },
        { "2", 1 },
        { "Lacking/Potential", 2 },
        { "lacking", 2 },
        { "potential", 2 },
        { "Saknad", 2 },
        { "saknad/m\xc3\xb6jlig", 2 },
        { "M\xc3\x96JLIG", 2 },
        { "3", 2 },
        { "", 1 },
        { "0", 1 },
        { "4", 1 },
        { "Error: Barrier Type", 1 },
        { "functional ", 1 },
        { " 1", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The table holds UTF-8 bytes for the Swedish letters, so they must be decoded as such.
        EXPECT_EQ(Globala::barriarString2Typ(QString::fromUtf8(c.text)), c.code);
    }
}

TEST(BarrierTypes, RoundTrip)
{
    // Codes -2, -1 and 3 to 5 turn into the error text, which is read back as 1. Only 0 to 2
    // survive both ways.
    for (qint64 code = -2; code <= 5; ++code)
        EXPECT_EQ(Globala::barriarString2Typ(Globala::barriarTyp2String(code)), code >= 0 && code <= 2 ? code : 1);
}
} // namespace
