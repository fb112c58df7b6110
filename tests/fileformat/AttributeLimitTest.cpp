#include "fileformat/AttributeLimit.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <memory>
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

// The most attributes libxml2 reads on one element of the text, namespace
// declarations and declared defaults counted: the work the limit bounds. It reads
// as the program's second, recovering reading does, which goes on after errors.
// Each attribute's name must differ within its tag: libxml2 reads a repeated
// name, then leaves it out of the count it reports.
int MostAttributesInLibxml2(const QByteArray& text)
{
    int most = 0;
    xmlSAXHandler sax {};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void* most, const xmlChar*, const xmlChar*, const xmlChar*, int namespaces, const xmlChar**,
                             int attributes, int, const xmlChar**) {
        *static_cast<int*>(most) = std::max(*static_cast<int*>(most), namespaces + attributes);
    };
    // A context made with the handlers and the count as their user data; each
    // reading of it keeps both.
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(
        xmlCreatePushParserCtxt(&sax, &most, nullptr, 0, nullptr), &xmlFreeParserCtxt);
    if (!parser)
        return -1;
    xmlFreeDoc(xmlCtxtReadMemory(parser.get(), text.constData(), int(text.size()), nullptr, nullptr,
        XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    return most;
}

// Attributes with names of their own: " a0='' a1=''…", from " a<first>".
QByteArray Attributes(int n, int first = 0)
{
    QByteArray attributes;
    for (int i = first; i < first + n; ++i)
        attributes += " a" + QByteArray::number(i) + "=''";
    return attributes;
}

} // namespace

// A text in bytes is scanned a block of 64 bytes at a time, a block without "=",
// quotes or declarations in one step; in UTF-16 unit by unit. Both must take the
// same steps: over generated texts of start tags near the limit, broken by
// quotes, "<", comments, CDATA sections, declarations, processing instructions
// and stretches of plain tags and text that fill blocks, each text is refused in
// bytes exactly where it is in UTF-16, with the processor's widest comparisons as
// with the baseline's. And each text of which libxml2 reads more attributes than
// the limit on an element is refused. (The scan may refuse a broken text where
// libxml2 reads fewer: it counts on in a tag whose reading libxml2 gave up.)
TEST(AttributeLimit, BytesAreScannedAsCodeUnitsAreAndRefusedAsLibxml2Counts)
{
    const std::array<const char*, 25> pieces { "<", ">", "=", "\"", "'", "/", "!", "?", "-", "[", "]", " ", "a", "<!--",
        "-->", "<![CDATA[", "]]>", "<?", "?>", "<!DOCTYPE r [", " a=''", " b=\"<>\"", "<e>", "</e>",
        "a stretch of text, a block long or near it, and more " };
    std::mt19937 random(51);
    const auto chance = [&](int percent) { return int(random() % 100) < percent; };
    const auto piece = [&] { return pieces[random() % pieces.size()]; };
    int refused = 0;
    int accepted = 0;
    int overInLibxml2 = 0;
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
                text += chance(3) ? QByteArray(piece()) : Attributes(1, n);
            if (chance(80))
                text += ">";
        }
        const bool bytes = AttributesWithinLimit(text);
        ASSERT_EQ(bytes, AttributesWithinLimit(AsUtf16(text))) << text.constData();
        ASSERT_EQ(bytes, AttributesWithinLimit(text, Vectors::Baseline)) << text.constData();
        ++(bytes ? accepted : refused);
        if (const int most = MostAttributesInLibxml2(text); most > kMostAttributes) {
            ASSERT_FALSE(bytes) << most << " attributes: " << text.constData();
            ++overInLibxml2;
        }
    }
    EXPECT_GT(refused, 1'000);
    EXPECT_GT(accepted, 2'000);
    EXPECT_GT(overInLibxml2, 100);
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
// of the tag: what follows is no attribute of it, as libxml2's own count shows.
// Read in bytes and in UTF-16.
TEST(AttributeLimit, ALessThanEndsATagWithinAValueToo)
{
    const int half = kMostAttributes / 2 + 1;
    const struct {
        QByteArray text;
        bool within;
    } cases[] = {
        { "<e" + Attributes(half) + " b='<'" + Attributes(half, half) + ">", true },
        { "<e" + Attributes(half) + " b=\"<\"" + Attributes(half, half) + ">", true },
        { "<e" + Attributes(kMostAttributes + 1) + " b='<'>", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MostAttributesInLibxml2(c.text) <= kMostAttributes, c.within) << c.text.constData();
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
// is held to the limit to the next "<"; "=" without such a "<" count nothing. Each
// text is refused exactly where libxml2's own count exceeds the limit.
TEST(AttributeLimit, AStartTagWithinOtherMarkupCounts)
{
    const QByteArray over = "<e" + Attributes(kMostAttributes + 1) + ">";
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
        EXPECT_EQ(MostAttributesInLibxml2(c.text) <= kMostAttributes, c.within) << c.text.constData();
        EXPECT_EQ(AttributesWithinLimit(c.text), c.within) << c.text.constData();
        EXPECT_EQ(AttributesWithinLimit(AsUtf16(c.text)), c.within) << c.text.constData();
        EXPECT_EQ(AttributesWithinLimit(c.text, Vectors::Baseline), c.within) << c.text.constData();
    }
}
