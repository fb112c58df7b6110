#include "fileformat/AttributeLimit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// The units of the text in its encoding, as the ASCII characters markup is made
// of; every other unit is 0x80.
enum class Units { Bytes, Utf16Le, Utf16Be, Utf32Le, Utf32Be, Ebcdic };

Units UnitsOf(QByteArrayView b)
{
    const auto at = [&](qsizetype i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0x100; };
    if ((at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) || (at(0) == '<' && at(1) == 0 && at(2) == 0))
        return Units::Utf32Le;
    if ((at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) || (at(0) == 0 && at(1) == 0 && at(2) == 0))
        return Units::Utf32Be;
    if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '<' && at(1) == 0))
        return Units::Utf16Le;
    if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '<'))
        return Units::Utf16Be;
    if (at(0) == 0x4C && at(1) == 0x6F && at(2) == 0xA7 && at(3) == 0x94)
        return Units::Ebcdic;
    return Units::Bytes;
}

char FromEbcdic(unsigned char c)
{
    switch (c) {
    case 0x4C:
        return '<';
    case 0x6E:
        return '>';
    case 0x7E:
        return '=';
    case 0x7F:
        return '"';
    case 0x7D:
        return '\'';
    case 0x5A:
        return '!';
    case 0x6F:
        return '?';
    case 0x60:
        return '-';
    case 0xAD:
    case 0xBA:
        return '[';
    case 0xBD:
    case 0xBB:
        return ']';
    default:
        return char(0x80);
    }
}

// Where the next byte `c` stands from `p` on, or `end`; sixteen bytes at a time
// in place: most searches end within a few bytes (the "<" after a number, the
// ">" of an end tag), where a call to memchr costs more than the search.
const unsigned char* FindByteIn(const unsigned char* p, const unsigned char* end, unsigned char c)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(char(c));
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)))
            return p + std::countr_zero(unsigned(hits));
    }
#endif
    while (p < end && *p != c)
        ++p;
    return p;
}

// Where the next byte a start tag's scan stops at (a quote, "<", ">" or "=")
// stands from `p` on, or `end`.
const unsigned char* FindTagMarkIn(const unsigned char* p, const unsigned char* end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i apostrophe = _mm_set1_epi8('\'');
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    const __m128i equals = _mm_set1_epi8('=');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i marks
            = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, apostrophe)),
                _mm_or_si128(
                    _mm_or_si128(_mm_cmpeq_epi8(bytes, lt), _mm_cmpeq_epi8(bytes, gt)), _mm_cmpeq_epi8(bytes, equals)));
        if (const int hits = _mm_movemask_epi8(marks))
            return p + std::countr_zero(unsigned(hits));
    }
#endif
    while (p < end && *p != '"' && *p != '\'' && *p != '<' && *p != '>' && *p != '=')
        ++p;
    return p;
}

constexpr std::size_t kNowhere = std::size_t(-1);

class Scan
{
public:
    Scan(QByteArrayView bytes, Units units)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.data()))
        , m_size(std::size_t(bytes.size()))
        , m_units(units)
        , m_width(units == Units::Utf16Le || units == Units::Utf16Be   ? 2
                  : units == Units::Utf32Le || units == Units::Utf32Be ? 4
                                                                       : 1)
    {
    }

    bool WithinLimit()
    {
        if (m_units == Units::Bytes)
            return BytesWithinLimit();
        while (NextMarkup()) {
            const char c = Unit(m_pos);
            if (c == '!')
                SkipDeclaration();
            else if (c == '?')
                SkipTo("?>");
            else if (c == '/')
                SkipTo(">");
            else if (StartTagAttributes() > kMostAttributes)
                return false;
        }
        return true;
    }

private:
    char Unit(std::size_t i) const
    {
        if (m_units == Units::Bytes)
            return i < m_size ? char(std::min<unsigned char>(m_data[i], 0x80)) : '\0';
        const std::size_t at = i * m_width;
        if (at + m_width > m_size)
            return '\0';
        const unsigned char* p = m_data + at;
        std::uint32_t code = 0;
        switch (m_units) {
        case Units::Bytes:
            code = p[0];
            break;
        case Units::Ebcdic:
            return FromEbcdic(p[0]);
        case Units::Utf16Le:
            code = p[0] | std::uint32_t(p[1]) << 8;
            break;
        case Units::Utf16Be:
            code = std::uint32_t(p[0]) << 8 | p[1];
            break;
        case Units::Utf32Le:
            code = p[0] | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
            break;
        case Units::Utf32Be:
            code = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
            break;
        }
        return code < 0x80 ? char(code) : char(0x80);
    }

    bool AtEnd() const { return m_pos * m_width >= m_size; }
    bool Is(std::size_t ahead, char c) const { return Unit(m_pos + ahead) == c; }

    bool Looking(const char* text) const
    {
        for (std::size_t i = 0; text[i]; ++i)
            if (!Is(i, text[i]))
                return false;
        return true;
    }

    // The scan of a text in bytes, as most documents are: the same steps as
    // the scan by units, with each search in place and the position in a local
    // pointer (the compiler would store m_pos at every step, as a store through
    // it might change the bytes). A declaration or processing instruction,
    // rare, is passed over by the scan by units.
    bool BytesWithinLimit()
    {
        const unsigned char* const end = m_data + m_size;
        const unsigned char* p = m_data;
        for (;;) {
            p = FindByteIn(p, end, '<');
            if (p == end)
                return true;
            ++p;
            const unsigned char c = p < end ? *p : 0;
            if (c == '!' || c == '?') {
                m_pos = std::size_t(p - m_data);
                if (c == '!')
                    SkipDeclaration();
                else
                    SkipTo("?>");
                if (m_pos >= m_size)
                    return true;
                p = m_data + m_pos;
            } else if (c == '/') {
                p = FindByteIn(p, end, '>');
                if (p == end)
                    return true;
                ++p;
            } else if (!BytesStartTagWithinLimit(p, end)) {
                return false;
            }
        }
    }

    // Counts the "=" of the start tag from `p` on, outside its quoted values, up
    // to its end: past its ">", or at the "<" of the next tag, or at the end of
    // the text. False when they are more than kMostAttributes.
    static bool BytesStartTagWithinLimit(const unsigned char*& p, const unsigned char* end)
    {
        int count = 0;
        for (;;) {
            p = FindTagMarkIn(p, end);
            if (p == end)
                return true;
            const unsigned char c = *p;
            if (c == '"' || c == '\'') {
                const unsigned char* quote = FindByteIn(p + 1, end, c);
                p = quote == end ? end : quote + 1;
                continue;
            }
            if (c == '<')
                return true;
            ++p;
            if (c == '>')
                return true;
            if (++count > kMostAttributes)
                return false;
        }
    }

    // To just after the next "<"; false at the end.
    bool NextMarkup()
    {
        while (!AtEnd())
            if (Unit(m_pos++) == '<')
                return true;
        return false;
    }

    // Past the next `end`, or past the end of the text. Bytes are searched in place:
    // no byte of 0x80 or more is markup, so no unit needs reading.
    void SkipTo(const char* end)
    {
        const std::size_t length = std::strlen(end);
        if (m_units == Units::Bytes) {
            if (length == 1) {
                const std::size_t at = FindByte(end[0]);
                m_pos = at == kNowhere ? m_size + length : at + length;
                return;
            }
            const std::size_t at = Rest().find(std::string_view(end, length));
            m_pos = at == std::string_view::npos ? m_size + length : m_pos + at + length;
            return;
        }
        while (!AtEnd() && !Looking(end))
            ++m_pos;
        m_pos += length;
    }

    void SkipQuoted()
    {
        const char quote = Unit(m_pos++);
        if (m_units == Units::Bytes) {
            const std::size_t at = FindByte(quote);
            m_pos = at == kNowhere ? m_size + 1 : at + 1;
            return;
        }
        while (!AtEnd() && Unit(m_pos) != quote)
            ++m_pos;
        ++m_pos;
    }

    // Where the next byte `c` stands from the position on, or kNowhere.
    std::size_t FindByte(char c) const
    {
        if (m_pos >= m_size)
            return kNowhere;
        const void* at = std::memchr(m_data + m_pos, c, m_size - m_pos);
        return at ? std::size_t(static_cast<const unsigned char*>(at) - m_data) : kNowhere;
    }

    // The bytes from the position on; empty past the end.
    std::string_view Rest() const
    {
        return m_pos < m_size ? std::string_view(reinterpret_cast<const char*>(m_data) + m_pos, m_size - m_pos)
                              : std::string_view();
    }

    // After "<!": a comment, a CDATA section, or a DOCTYPE with its internal subset.
    void SkipDeclaration()
    {
        if (Looking("!--")) {
            m_pos += 3;
            SkipTo("-->");
            return;
        }
        if (Looking("![CDATA[")) {
            SkipTo("]]>");
            return;
        }
        int depth = 0;
        while (!AtEnd()) {
            const char c = Unit(m_pos);
            if (c == '"' || c == '\'') {
                SkipQuoted();
                continue;
            }
            if (depth > 0 && Looking("<!--")) {
                m_pos += 4;
                SkipTo("-->");
                continue;
            }
            ++m_pos;
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == '>' && depth <= 0)
                return;
        }
    }

    int StartTagAttributes()
    {
        int count = 0;
        while (!AtEnd()) {
            const char c = Unit(m_pos);
            if (c == '"' || c == '\'') {
                SkipQuoted();
                continue;
            }
            if (c == '<')
                break;
            ++m_pos;
            if (c == '>')
                break;
            if (c == '=' && ++count > kMostAttributes)
                break;
        }
        return count;
    }

    const unsigned char* m_data;
    std::size_t m_size;
    Units m_units;
    std::size_t m_width;
    std::size_t m_pos = 0;
};

} // namespace

bool AttributesWithinLimit(QByteArrayView bytes)
{
    return Scan(bytes, UnitsOf(bytes)).WithinLimit();
}
