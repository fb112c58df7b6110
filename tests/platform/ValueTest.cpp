/*
 * Checks that colours and values survive the trip through text, and that the dictionary keeps its
 * keys in order. A value of another kind is written as text, wrapped in a new Value and converted
 * back. Texts that don't fit the wanted kind give false, 0 or the colour 0, whereas
 * Colour::fromText itself returns no value.
 */
#include "platform/Value.h"

#include "platform/Dictionary.h"

#include <QColor>
#include <gtest/gtest.h>

TEST(Colour, TextFormKeepsTransparencyAndReadsBack)
{
    // The top byte is the transparency, here 1 on black. The text keeps all eight digits, leading
    // zero included.
    const Colour text(0x01000000);
    EXPECT_EQ(text.toText(), "&h01000000");
    EXPECT_EQ(Colour::fromText("&h01000000"), text);
    EXPECT_EQ(Colour::fromText("&hFFFFFF"), Colour(0xFFFFFF));
    EXPECT_EQ(Colour::fromText("&HffFFff"), Colour(0xFFFFFF));
    EXPECT_EQ(Colour::fromText("&h0"), Colour(0));
    // Refused are a missing prefix, no digits, nine digits and letters that are not hexadecimal.
    for (const char* bad : { "", "&h", "&h123456789", "FFFFFF", "&hGG", "#FFFFFF" })
        EXPECT_FALSE(Colour::fromText(bad).has_value()) << bad;
}

TEST(Colour, QtAlphaIsTheComplementOfTransparency)
{
    const QColor nearBlack = Colour(0x01000000).toQColor();
    // 255 - 1 = 254.
    EXPECT_EQ(nearBlack.alpha(), 254);
    EXPECT_EQ(nearBlack.rgb() & 0xFFFFFF, 0u);
    EXPECT_EQ(Colour::fromQColor(QColor(10, 20, 30, 255)), Colour::fromRgb(10, 20, 30, 0));
    EXPECT_EQ(Colour::fromQColor(QColor(10, 20, 30, 0)).transparency(), 255);
    // Four different bytes, so that swapped channels show. Transparency 0x12 is 18, which becomes
    // alpha 237 and then 18 again.
    const Colour c = Colour::fromRgb(0xAB, 0xCD, 0xEF, 0x12);
    EXPECT_EQ(Colour::fromQColor(c.toQColor()), c);
}

TEST(Value, EachKindReadsBackFromItsText)
{
    const Value values[] = { Value("some text"), Value(qint64(-42)), Value(0.5120000000000001), Value(true),
        Value(false), Value(Colour(0x01FF8000)) };
    for (const Value& v : values) {
        // Built from the text alone, so the conversions below have to parse it.
        const Value text(v.toText());
        EXPECT_EQ(text.toText(), v.toText());
        switch (v.kind()) {
        case Value::Kind::Integer:
            EXPECT_EQ(text.toInteger(), v.toInteger());
            break;
        case Value::Kind::Double:
            EXPECT_EQ(text.toDouble(), v.toDouble());
            break;
        case Value::Kind::Boolean:
            EXPECT_EQ(text.toBoolean(), v.toBoolean());
            break;
        case Value::Kind::Colour:
            EXPECT_EQ(text.toColour(), v.toColour());
            break;
        case Value::Kind::Text:
            break;
        }
    }
    EXPECT_EQ(Value(true).toText(), "True");
    EXPECT_EQ(Value(false).toText(), "False");
    // A whole double is written without a decimal point, so its text looks like that of an
    // integer.
    EXPECT_EQ(Value(2.0).toText(), "2");
}

TEST(Value, TextsConvertTolerantly)
{
    // "True" counts as true in any case but is 0 as an integer; otherwise the leading number
    // decides, as "12abc" gives 12 and true.
    const struct {
        const char* text;
        bool boolean;
        qint64 integer;
    } cases[] = {
        { "True", true, 0 },
        { "TRUE", true, 0 },
        { "false", false, 0 },
        { "abc", false, 0 },
        { "", false, 0 },
        { "12abc", true, 12 },
        { "-3.7", true, -3 },
        { "0", false, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.text).toBoolean(), c.boolean) << c.text;
        EXPECT_EQ(Value(c.text).toInteger(), c.integer) << c.text;
    }
    EXPECT_EQ(Value("&hFF").toColour(), Colour(0xFF));
    EXPECT_EQ(Value("nonsense").toColour(), Colour(0));
}

TEST(Dictionary, KeepsInsertionOrderAndPlaceOnReassignment)
{
    Dictionary d;
    d.setValue("gridSize", 20);
    d.setValue("Distans", 60);
    d.setValue("bildSkala", 1.25);
    // Differs from "Distans" only in case, and is a key of its own.
    d.setValue("distans", "other key");
    // Setting a key again replaces its value, even by one of another kind, and leaves it first in
    // the order.
    d.setValue("gridSize", "30");
    EXPECT_EQ(d.keys(), QStringList({ "gridSize", "Distans", "bildSkala", "distans" }));
    EXPECT_EQ(d.value("gridSize").toInteger(), 30);
    EXPECT_EQ(d.value("Distans").toInteger(), 60);
    EXPECT_EQ(d.value("missing", Value("fallback")).toText(), "fallback");
    EXPECT_FALSE(d.hasKey("GRIDSIZE"));

    d.remove("Distans");
    EXPECT_EQ(d.keys(), QStringList({ "gridSize", "bildSkala", "distans" }));
    // The key has moved from index 3 to 2 and must still lead to its own value.
    EXPECT_EQ(d.value("distans").toText(), "other key");
    // A removed key has lost its old place: set again, it goes last, at index 3.
    d.setValue("Distans", 1);
    EXPECT_EQ(d.key(3), "Distans");
    EXPECT_EQ(d.count(), 4);
}
