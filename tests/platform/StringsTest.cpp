/*
 * Checks the text helpers: splitting by a separator, finding that separator, comparing without
 * regard to case, and unifying line ends. Field numbers and InStrIgnoringCase positions count from
 * 1, while IndexOfChr29 counts from 0 and gives -1 when nothing is found.
 */
#include "platform/Strings.h"

#include <gtest/gtest.h>

TEST(Strings, NthFieldIsOneBasedAndEmptyWhenAbsent)
{
    // Two separators in a row enclose an empty third field, which reads the same as the absent
    // field 5.
    const QString text = "H1" + kChr29 + "Title" + kChr29 + kChr29 + "last";
    const struct {
        int n;
        const char* expected;
    } cases[] = {
        { 0, "" },
        { 1, "H1" },
        { 2, "Title" },
        { 3, "" },
        { 4, "last" },
        { 5, "" },
        { -1, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NthField(text, kChr29, c.n), QString::fromUtf8(c.expected)) << c.n;
    EXPECT_EQ(CountFields(text, kChr29), 4);
    EXPECT_EQ(CountFields("", kChr29), 0);
    EXPECT_EQ(CountFields("a", kChr29), 1);
    // A separator at the end opens one more, empty field, yet an empty text has none.
    EXPECT_EQ(CountFields("a;b;", ";"), 3);
}

TEST(Strings, SeparatorIsMatchedInExactCase)
{
    EXPECT_EQ(kChr29.size(), 7);
    EXPECT_EQ(CountFields("aCHR(29)b", kChr29), 1);
}

TEST(Strings, FirstSeparatorIsFoundPastPartialMatches)
{
    // In "Chr(2Chr(29)" the first try fails at index 5, the very character where the real match
    // starts.
    const struct {
        const char* text;
        qsizetype expected;
    } cases[] = { { "", -1 }, { "Chr(29)", 0 }, { "abChr(29)cChr(29)", 2 }, { "CCChr(29)", 2 }, { "Chr(2Chr(29)", 5 },
        { "CHR(29)Chr(2", -1 }, { "ab Chr(29", -1 } };
    for (const auto& c : cases)
        EXPECT_EQ(IndexOfChr29(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Strings, CaseInsensitiveComparisonAndSearch)
{
    EXPECT_TRUE(EqualsIgnoringCase("autosaved_ELVOR-data_1.QORH", "AUTOSAVED_elvor-data_1.qorh"));
    EXPECT_FALSE(EqualsIgnoringCase("a", "ab"));
    EXPECT_EQ(InStrIgnoringCase("Hello World", "world"), 7);
    // The search starts at position 2, past the first match, but the result still counts from the
    // start of the text.
    EXPECT_EQ(InStrIgnoringCase("abcabc", "ABC", 2), 4);
    EXPECT_EQ(InStrIgnoringCase("abc", "x"), 0);
}

TEST(Strings, LineEndsBecomeLineFeeds)
{
    // "\r\n" is one line end, but "\n\r" is two.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "a\r\nb", "a\nb" },
        { "a\rb", "a\nb" },
        { "a\nb", "a\nb" },
        { "a\r\n\r\nb", "a\n\nb" },
        { "a\n\rb", "a\n\nb" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseLineEnds(c.in), QString::fromUtf8(c.out)) << c.in;
}
