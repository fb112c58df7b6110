#include "fileformat/AttributeLimit.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <gtest/gtest.h>
#include <random>

namespace
{

// The text as UTF-16LE with its byte-order mark: scanned by code units.
QByteArray AsUtf16(const QByteArray& ascii)
{
    const QString text = QString::fromLatin1(ascii);
    return QByteArray("\xFF\xFE", 2)
        + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

} // namespace

// A text in bytes is scanned a block of 64 bytes at a time, a block without "=",
// quotes or declarations in one step; in UTF-16 unit by unit. Both must take the
// same steps: over generated texts of start tags near the limit, broken by
// quotes, "<", comments, CDATA sections, declarations, processing instructions
// and stretches of plain tags and text that fill blocks, each text is refused in
// bytes exactly where it is in UTF-16, with the processor's widest comparisons as
// with the baseline's.
TEST(AttributeLimit, BytesAreScannedAsCodeUnitsAre)
{
    const std::array<const char*, 25> pieces { "<", ">", "=", "\"", "'", "/", "!", "?", "-", "[", "]", " ", "a", "<!--",
        "-->", "<![CDATA[", "]]>", "<?", "?>", "<!DOCTYPE r [", " a=''", " b=\"<>\"", "<e>", "</e>",
        "a stretch of text, a block long or near it, and more " };
    std::mt19937 random(51);
    const auto chance = [&](int percent) { return int(random() % 100) < percent; };
    const auto piece = [&] { return pieces[random() % pieces.size()]; };
    int refused = 0;
    int accepted = 0;
    for (int i = 0; i < 20'000; ++i) {
        QByteArray text;
        for (int segment = int(random() % 6); segment >= 0; --segment) {
            if (chance(50)) {
                for (int n = int(random() % 30); n > 0; --n)
                    text += piece();
                continue;
            }
            // A start tag of about the limit's attributes, now and then broken.
            text += "<e";
            for (int n = kMostAttributes - 10 + int(random() % 20); n > 0; --n)
                text += chance(3) ? piece() : " a=''";
            if (chance(80))
                text += ">";
        }
        const bool bytes = AttributesWithinLimit(text);
        ASSERT_EQ(bytes, AttributesWithinLimit(AsUtf16(text))) << text.constData();
        ASSERT_EQ(bytes, AttributesWithinLimit(text, Vectors::Baseline)) << text.constData();
        ++(bytes ? accepted : refused);
    }
    EXPECT_GT(refused, 1'000);
    EXPECT_GT(accepted, 2'000);
}

// A tag that a block boundary cuts: an end tag that a "<" ends before its ">",
// a start tag whose "=" are counted on past blocks without any, a start tag that
// opens after a ">" blocks before the end of a run without "=", a "<" at a
// block's last byte whose kind the next block tells, also a declaration holding
// more "=" than the limit after blocks without any. Each is moved across the
// boundary byte by byte, and read in bytes as in UTF-16.
TEST(AttributeLimit, TagsAcrossBlocksAreScannedAsCodeUnitsAre)
{
    const auto attributes = [](int n) { return QByteArray(" a=''").repeated(n); };
    const std::array<QByteArray, 8> after {
        "</e" + QByteArray(70, ' ') + "<e" + attributes(kMostAttributes + 1) + ">",
        "<e" + attributes(kMostAttributes / 2) + QByteArray(70, ' ') + attributes(kMostAttributes / 2 + 1) + ">",
        "<e>" + QByteArray(70, ' ') + "</e <e" + attributes(kMostAttributes + 1) + ">",
        "<e" + QByteArray(70, ' ') + "<f" + attributes(kMostAttributes + 1) + ">",
        "<e a=''" + QByteArray(200, ' ') + "><f" + QByteArray(200, ' ') + attributes(kMostAttributes) + ">",
        "<e></e><!--" + QByteArray(70, '=') + "-->" + "<e" + attributes(kMostAttributes) + ">",
        "<e></e>" + QByteArray(70, ' ') + "<!--" + QByteArray(kMostAttributes + 1, '=') + "-->",
        "<e></e>" + QByteArray(70, ' ') + "<?p" + QByteArray(kMostAttributes + 1, '=') + "?>",
    };
    for (const QByteArray& text : after) {
        for (int shift = 0; shift <= 64; ++shift) {
            const QByteArray shifted = QByteArray(shift, ' ') + text;
            const bool bytes = AttributesWithinLimit(shifted);
            ASSERT_EQ(bytes, AttributesWithinLimit(AsUtf16(shifted))) << shift << " " << text.constData();
            ASSERT_EQ(bytes, AttributesWithinLimit(shifted, Vectors::Baseline)) << shift << " " << text.constData();
        }
    }
}

// A "<" ends a start tag, within a quoted value too, as it ends libxml2's reading
// of the tag: what follows is no attribute of it. Read in bytes and in UTF-16.
TEST(AttributeLimit, ALessThanEndsATagWithinAValueToo)
{
    const auto attributes = [](int n) { return QByteArray(" a=''").repeated(n); };
    const struct {
        QByteArray text;
        bool within;
    } cases[] = {
        { "<e" + attributes(kMostAttributes / 2 + 1) + " b='<'" + attributes(kMostAttributes / 2 + 1) + ">", true },
        { "<e" + attributes(kMostAttributes / 2 + 1) + " b=\"<\"" + attributes(kMostAttributes / 2 + 1) + ">", true },
        { "<e" + attributes(kMostAttributes + 1) + " b='<'>", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttributesWithinLimit(c.text), c.within) << c.text.constData();
        EXPECT_EQ(AttributesWithinLimit(AsUtf16(c.text)), c.within) << c.text.constData();
        EXPECT_EQ(AttributesWithinLimit(c.text, Vectors::Baseline), c.within) << c.text.constData();
    }
}

// libxml2 reads a start tag at a "<" that other markup seems to hold: an end tag
// ends where its name and blanks do; a comment, CDATA section or processing
// instruction ends at a character XML forbids; "<?" without a target and "<!"
// that opens no declaration are text; a markup error ends the DOCTYPE's subset and
// a "<" there opens the root. A "<" within such markup that can open a start tag
// is held to the limit to the next "<"; "=" without such a "<" count nothing.
TEST(AttributeLimit, AStartTagWithinOtherMarkupCounts)
{
    const QByteArray over = "<e" + QByteArray(" a=''").repeated(kMostAttributes + 1) + ">";
    const QByteArray equals(kMostAttributes * 5, '=');
    const struct {
        QByteArray text;
        bool within;
    } cases[] = {
        { "<r><s></x " + over + "</r>", false },
        { "<!DOCTYPE r [" + over + "]><r/>", false },
        { "<!DOCTYPE r [<?p '?>]><r>" + over + "' ]></r>", false },
        { "<r><!x '" + over + "'></r>", false },
        { "<r><? " + over + " ?></r>", false },
        { "<r><!-- \x01 " + over + " --></r>", false },
        { "<r><![CDATA[ \x01 " + over + " ]]></r>", false },
        { "<r><?p \x01 " + over + " ?></r>", false },
        { "<!DOCTYPE r [<!ENTITY e '" + equals + "'><!--" + equals + "--><?p " + equals + "?>]><r/>", true },
        { "<r><!--" + equals + "--><![CDATA[" + equals + "]]><?p " + equals + "?></r" + equals + "></r>", true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttributesWithinLimit(c.text), c.within) << c.text.constData();
        EXPECT_EQ(AttributesWithinLimit(AsUtf16(c.text)), c.within) << c.text.constData();
        EXPECT_EQ(AttributesWithinLimit(c.text, Vectors::Baseline), c.within) << c.text.constData();
    }
}
