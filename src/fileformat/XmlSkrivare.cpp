/*
 * Serialises elements, attributes and values into a caller's byte array through a raw write
 * pointer. Opening an element leaves its start tag unclosed, so attributes can still follow; the
 * next child closes it with ">", and ending the element without a child turns it into "/>". Output
 * goes through a room check that grows the buffer when needed, and the finishing call cuts the
 * buffer to the bytes written. Calls must nest: a declaration first if there is one, attributes
 * before children, and one end for each opened element.
 */
#include "fileformat/XmlSkrivare.h"

#include "fileformat/XmlTecken.h"
#include "platform/Value.h"

#include <algorithm>
#include <charconv>
#include <cstring>

// Existing content stays and writing starts behind it. The array is sized to its whole capacity,
// or at least 4096 spare bytes, so the caller must not touch it while m_p and m_slut point into
// it.
XmlSkrivare::XmlSkrivare(QByteArray& ut)
    : m_ut(ut)
{
    const qsizetype anvant = m_ut.size();
    m_ut.resize(std::max(m_ut.capacity(), anvant + 4096));
    m_p = m_ut.data() + anvant;
    m_slut = m_ut.data() + m_ut.size();
}

XmlSkrivare::~XmlSkrivare()
{
    Avsluta();
}

// The null pointer marks the writer as finished, which makes the destructor's second call do
// nothing. Nothing may be written afterwards.
void XmlSkrivare::Avsluta()
{
    if (m_p)
        m_ut.resize(m_p - m_ut.constData());
    m_p = m_slut = nullptr;
}

void XmlSkrivare::Plats(qsizetype n)
{
    if (m_slut - m_p < n)
        Vaxa(n);
}

// The resize can move the bytes, so the position is kept as an offset and both pointers are set
// anew. With 4096 bytes full and n = 6000, the new size is max(8192, 14192) = 14192.
void XmlSkrivare::Vaxa(qsizetype n)
{
    const qsizetype anvant = m_p - m_ut.constData();
    m_ut.resize(std::max(m_ut.size() * 2, anvant + n + 4096));
    m_p = m_ut.data() + anvant;
    m_slut = m_ut.data() + m_ut.size();
}

void XmlSkrivare::Tecken(char c)
{
    Plats(1);
    *m_p++ = c;
}

void XmlSkrivare::Ascii(std::string_view text)
{
    Plats(qsizetype(text.size()));
    std::memcpy(m_p, text.data(), text.size());
    m_p += text.size();
}

// The line break comes before each tag, not after it, so the text ends without one.
void XmlSkrivare::NyRad()
{
    Plats(m_djup + 1);
    *m_p++ = '\n';
    std::memset(m_p, '\t', std::size_t(m_djup));
    m_p += m_djup;
}

void XmlSkrivare::StangStarttaggen()
{
    if (m_starttaggOppen) {
        Tecken('>');
        m_starttaggOppen = false;
    }
}

void XmlSkrivare::Deklaration()
{
    Ascii(R"(<?xml version="1.0" encoding="UTF-8"?>)");
}

// The name is copied unescaped; one that comes from data must have passed ArXmlNamn.
void XmlSkrivare::Oppna(std::string_view namn)
{
    StangStarttaggen();
    NyRad();
    Tecken('<');
    Ascii(namn);
    ++m_djup;
    m_starttaggOppen = true;
}

// Valid only while the start tag is open, which is not checked here: after a child, the attribute
// would land in the element's content.
void XmlSkrivare::Attribut(std::string_view namn, QStringView varde)
{
    Tecken(' ');
    Ascii(namn);
    Ascii("=\"");
    Escapad(varde, true);
    Tecken('"');
}

void XmlSkrivare::Attribut(std::string_view namn, qint64 varde)
{
    Tecken(' ');
    Ascii(namn);
    Ascii("=\"");
    // The longest qint64, -9223372036854775808, takes 20 characters, so 24 bytes always hold it.
    Plats(24);
    m_p = std::to_chars(m_p, m_slut, varde).ptr;
    Tecken('"');
}

void XmlSkrivare::Stang(std::string_view namn)
{
    // The depth drops before the new line, so the end tag lines up with its start tag.
    --m_djup;
    if (m_starttaggOppen) {
        Ascii("/>");
        m_starttaggOppen = false;
        return;
    }
    NyRad();
    Ascii("</");
    Ascii(namn);
    Tecken('>');
}

void XmlSkrivare::Varde(std::string_view namn, QStringView text)
{
    StangStarttaggen();
    NyRad();
    Tecken('<');
    Ascii(namn);
    Tecken('>');
    // An offset, not a pointer, because Escapad may move the buffer. Comparing what was written
    // also gives the CDATA form to a text whose characters were all dropped, such as a lone
    // U+0001.
    const qsizetype fore = m_p - m_ut.constData();
    Escapad(text, false);
    if (m_p - m_ut.constData() == fore)
        Ascii("<![CDATA[]]>");
    Ascii("</");
    Ascii(namn);
    Tecken('>');
}

void XmlSkrivare::Varde(std::string_view namn, qint64 tal)
{
    StangStarttaggen();
    NyRad();
    Tecken('<');
    Ascii(namn);
    Tecken('>');
    Plats(24);
    m_p = std::to_chars(m_p, m_slut, tal).ptr;
    Ascii("</");
    Ascii(namn);
    Tecken('>');
}

void XmlSkrivare::Varde(std::string_view namn, bool sant)
{
    Varde(namn, QStringView(BoolToText(sant)));
}

void XmlSkrivare::Varde(std::string_view namn, Colour farg)
{
    // The colour's text form, "&h" and eight upper-case hexadecimal digits (its "&"
    // escaped like any other), written without a temporary string: a document holds
    // tens of thousands of colours.
    char text[14] = { '&', 'a', 'm', 'p', ';', 'h' };
    // The highest four bits come first: 0x00FFEEDD fills the 6 + 8 bytes as "&amp;h00FFEEDD".
    static constexpr char kSiffror[] = "0123456789ABCDEF";
    for (int i = 0; i < 8; ++i)
        text[6 + i] = kSiffror[(farg.value() >> (28 - 4 * i)) & 0xF];
    StangStarttaggen();
    NyRad();
    Tecken('<');
    Ascii(namn);
    Tecken('>');
    Ascii(std::string_view(text, sizeof text));
    Ascii("</");
    Ascii(namn);
    Tecken('>');
}

void XmlSkrivare::Escapad(QStringView text, bool iAttribut)
{
    // At most 6 bytes per UTF-16 unit ("&quot;"); a surrogate pair needs 4 for 2.
    Plats(text.size() * 6);
    // The room is reserved for the worst case, so the loop writes unchecked. m_p is stale until
    // the end; no other writing method may be called in between.
    char* p = m_p;
    auto skriv = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    const char16_t* c = text.utf16();
    const char16_t* const slut = c + text.size();
    for (; c < slut; ++c) {
        const char32_t u = *c;
        if (u >= 0x80) {
            std::uint32_t kod = u;
            if (u >= 0xD800 && u <= 0xDBFF && c + 1 < slut && c[1] >= 0xDC00 && c[1] <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step skips the low
                // half, which would otherwise be taken as unpaired.
                kod = 0x10000 + ((u - 0xD800) << 10) + (std::uint32_t(c[1]) - 0xDC00);
                ++c;
            }
            // An unpaired surrogate, U+FFFE and U+FFFF are no XML characters: dropped.
            if (TillatetTecken(kod))
                p = SkrivUtf8(p, kod);
            else
                m_leftOut = true;
            continue;
        }
        switch (u) {
        case '&':
            skriv("&amp;");
            break;
        case '<':
            skriv("&lt;");
            break;
        case '>':
            skriv("&gt;");
            break;
        case '"':
            if (iAttribut)
                skriv("&quot;");
            else
                *p++ = '"';
            break;
        case '\t':
        case '\n':
        case '\r':
            // Inside an attribute a parser turns raw ones into blanks, and anywhere
            // a raw carriage return into a line feed.
            if (iAttribut || u == '\r') {
                skriv("&#");
                // The value is 9, 10 or 13, so two digits are enough.
                p = std::to_chars(p, p + 2, unsigned(u)).ptr;
                *p++ = ';';
            } else {
                *p++ = char(u);
            }
            break;
        default:
            // The other control characters are no XML characters, not even as references: dropped.
            if (TillatetTecken(u))
                *p++ = char(u);
            else
                m_leftOut = true;
        }
    }
    m_p = p;
}

namespace
{

bool NamnStartTecken(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Digits, "-" and "." may follow but not begin a name: "a1" passes, "1a" does not.
bool NamnTecken(char32_t c)
{
    return NamnStartTecken(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

} // namespace

bool ArXmlNamn(QStringView namn)
{
    if (namn.isEmpty())
        return false;
    // Whole code points are tested, since a surrogate half lies in none of the ranges. The empty
    // name has already returned, as front() needs an element.
    const QList<uint> tecken = namn.toUcs4();
    return NamnStartTecken(tecken.front()) && std::all_of(tecken.begin(), tecken.end(), NamnTecken);
}
