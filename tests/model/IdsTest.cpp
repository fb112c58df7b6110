// Reading element ids: type letter, event and part numbers, displayed id.
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <gtest/gtest.h>

namespace
{
// Feeds ids, both regular and malformed, to elements and checks the type letter, the numbers and
// the displayed form read from them. One table runs through the base rules on a cause, another
// through a text box, which reads its own number differently. Nothing is cached between cases:
// assigning IDNRStr is enough to change the answers.
struct IdCase {
    const char* id;
    const char* type;
    qint64 eventNumber;
    qint64 partNumber;
    const char* displayed;
};

TEST(Ids, ReadThroughTheBaseRules)
{
    // "H12-O3.1.4" gives letter O, event 12 and part 4, the number after the last dot; for
    // display, H becomes E and O becomes C. Missing or unreadable numbers give 0, and an id
    // without a hyphenated part counts as type H.
    const IdCase cases[] = {
        { "H3", "H", 3, 0, "E3" },
        { "H12-O3.1.4", "O", 12, 4, "E12-C3.1.4" },
        { "H2-O3", "O", 2, 3, "E2-C3" },
        { "H4-O2.1", "O", 4, 1, "E4-C2.1" },
        { "H10-O2.1", "O", 10, 1, "E10-C2.1" },
        { "H2-A", "A", 2, 0, "E2-D" },
        { "H4-B", "B", 4, 0, "E4-B" },
        { "H1-T2", "T", 1, 0, "E1-T2" },
        { "", "H", 0, 0, "" },
        { "H7-Ox", "O", 7, 0, "E7-Cx" },
        { "garbage", "H", 0, 0, "garbage" },
    };
    auto element = Orsak::Create(QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        element->IDNRStr = QString::fromUtf8(c.id);
        EXPECT_EQ(element->GetElementType(), QString::fromUtf8(c.type));
        EXPECT_EQ(element->GetElementIndex(true), c.eventNumber);
        EXPECT_EQ(element->GetTimeIndex(), c.eventNumber);
        EXPECT_EQ(element->GetElementIndex(false), c.partNumber);
        EXPECT_EQ(element->GetTranslatedIDNR(), QString::fromUtf8(c.displayed));
    }
}

// "H1-T10" gives box 10 here, whereas the base rules return part 0 for an id with T.
TEST(Ids, TextBoxReadsItsOwnNumberAfterT)
{
    const struct {
        const char* id;
        qint64 eventNumber;
        qint64 boxNumber;
    } cases[] = { { "H12-T3", 12, 3 }, { "H1-T10", 1, 10 }, { "", 0, 0 }, { "H5", 5, 0 } };
    auto fritext = Fritext::Create(QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        fritext->IDNRStr = QString::fromUtf8(c.id);
        EXPECT_EQ(fritext->GetElementIndex(true), c.eventNumber);
        EXPECT_EQ(fritext->GetElementIndex(false), c.boxNumber);
        EXPECT_EQ(
            fritext->GetElementType(), fritext->IDNRStr.contains('-') ? QStringLiteral("T") : QStringLiteral("H"));
    }
}

// The event number exceeds the range of qint64 and stops at its maximum; the part number behind it
// is still read correctly.
TEST(Ids, HugeNumbersSaturateInsteadOfOverflowing)
{
    auto element = Orsak::Create(QString());
    element->IDNRStr = QStringLiteral("H99999999999999999999999-O1");
    EXPECT_EQ(element->GetElementIndex(true), std::numeric_limits<qint64>::max());
    EXPECT_EQ(element->GetElementIndex(false), 1);
}
} // namespace
