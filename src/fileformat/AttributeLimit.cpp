#include "fileformat/AttributeLimit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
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

// Which bytes of a block of 64 of a text in bytes are one byte of markup, one
// bit for each byte.
struct BlockMarks {
    std::uint64_t lt = 0;
    std::uint64_t gt = 0;
    std::uint64_t equals = 0;
    std::uint64_t quote = 0;
    std::uint64_t apostrophe = 0;
    std::uint64_t bang = 0; // "!" and "?" after a "<" open a declaration
    std::uint64_t question = 0;
};

std::uint64_t BytesEqual(const unsigned char* bytes, char c)
{
    std::uint64_t equal = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const auto hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, wanted)));
        equal |= std::uint64_t(hits) << (16 * part);
    }
#else
    for (unsigned i = 0; i < 64; ++i)
        equal |= std::uint64_t(bytes[i] == static_cast<unsigned char>(c)) << i;
#endif
    return equal;
}

BlockMarks MarksBaseline(const unsigned char* bytes)
{
    return { BytesEqual(bytes, '<'), BytesEqual(bytes, '>'), BytesEqual(bytes, '='), BytesEqual(bytes, '"'),
        BytesEqual(bytes, '\''), BytesEqual(bytes, '!'), BytesEqual(bytes, '?') };
}

// Whether a block holds no "=", quote, "!" or "?": its tags count nothing and
// hold no declaration, and only its "<" and ">" tell where the scan stands after
// it. Most blocks are plain: the five are searched together, with one mask.
bool IsPlain(const unsigned char* bytes)
{
#if defined(__SSE2__)
    __m128i others = _mm_setzero_si128();
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const auto is = [&](char c) { return _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(c)); };
        others = _mm_or_si128(others, _mm_or_si128(_mm_or_si128(is('='), is('"')), is('\'')));
        others = _mm_or_si128(others, _mm_or_si128(is('!'), is('?')));
    }
    return _mm_movemask_epi8(others) == 0;
#else
    return !(BytesEqual(bytes, '=') | BytesEqual(bytes, '"') | BytesEqual(bytes, '\'') | BytesEqual(bytes, '!')
        | BytesEqual(bytes, '?'));
#endif
}

// Where the whole plain blocks of `data` from `block` on end: at the first block
// that is not plain, or that the end of the text cuts.
std::size_t EndOfPlainBlocksBaseline(const unsigned char* data, std::size_t block, std::size_t size)
{
    while (size - block >= 64 && IsPlain(data + block))
        block += 64;
    return block;
}

// Most of a document's blocks are plain, and the search for the end of a run of
// them is most of the scan; the marks of the others come next. On a processor
// with AVX2 both take 32 bytes at a time.
#if defined(__x86_64__) && defined(__GNUC__)
bool HasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

[[gnu::target("avx2")]] std::uint64_t BytesEqualAvx2(const unsigned char* bytes, char c)
{
    const __m256i wanted = _mm256_set1_epi8(c);
    const auto* halves = reinterpret_cast<const __m256i*>(bytes);
    const auto low = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(halves), wanted)));
    const auto high = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(halves + 1), wanted)));
    return std::uint64_t(high) << 32 | low;
}

[[gnu::target("avx2")]] BlockMarks MarksAvx2(const unsigned char* bytes)
{
    return { BytesEqualAvx2(bytes, '<'), BytesEqualAvx2(bytes, '>'), BytesEqualAvx2(bytes, '='),
        BytesEqualAvx2(bytes, '"'), BytesEqualAvx2(bytes, '\''), BytesEqualAvx2(bytes, '!'),
        BytesEqualAvx2(bytes, '?') };
}

// Which of 32 bytes are "=", a quote, "!" or "?".
[[gnu::target("avx2")]] __m256i OthersAvx2(__m256i bytes)
{
    const __m256i equals = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('='));
    const __m256i quote = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('"'));
    const __m256i apostrophe = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\''));
    const __m256i bang = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('!'));
    const __m256i question = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('?'));
    return _mm256_or_si256(
        _mm256_or_si256(_mm256_or_si256(equals, quote), _mm256_or_si256(apostrophe, bang)), question);
}

[[gnu::target("avx2")]] std::size_t EndOfPlainBlocksAvx2(const unsigned char* data, std::size_t block, std::size_t size)
{
    for (; size - block >= 64; block += 64) {
        const auto* at = reinterpret_cast<const __m256i*>(data + block);
        const __m256i others
            = _mm256_or_si256(OthersAvx2(_mm256_loadu_si256(at)), OthersAvx2(_mm256_loadu_si256(at + 1)));
        if (!_mm256_testz_si256(others, others))
            break;
    }
    return block;
}
#endif

// The "=" a stretch of the text holds, from one "<" to the next. Every attribute of
// a start tag is in the stretch its "<" opens, since any "<" ends a tag, within a
// value too: a text whose stretches hold at most kMostAttributes "=" has no
// element of more, and needs no scan by its markup. Most documents are such.
class Stretches
{
public:
    // Takes the next block of 64 bytes by its "<" and "="; false when a stretch
    // ends in it with more than kMostAttributes "=". A stretch within the block
    // holds fewer than 64.
    bool Take(std::uint64_t lt, std::uint64_t equals)
    {
        static_assert(kMostAttributes >= 64);
        if (!lt) {
            m_run += unsigned(std::popcount(equals));
            return true;
        }
        if (m_run + unsigned(std::popcount(equals & ((lt & -lt) - 1))) > kMostAttributes)
            return false;
        m_run = unsigned(std::popcount(equals >> (63 - std::countl_zero(lt))));
        return true;
    }

    bool WithinLimit() const { return m_run <= kMostAttributes; }

private:
    unsigned m_run = 0;
};

bool TakeBlocksBaseline(Stretches& stretches, const unsigned char* data, std::size_t end)
{
    for (std::size_t block = 0; block < end; block += 64)
        if (!stretches.Take(BytesEqual(data + block, '<'), BytesEqual(data + block, '=')))
            return false;
    return true;
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] bool TakeBlocksAvx2(Stretches& stretches, const unsigned char* data, std::size_t end)
{
    for (std::size_t block = 0; block < end; block += 64)
        if (!stretches.Take(BytesEqualAvx2(data + block, '<'), BytesEqualAvx2(data + block, '=')))
            return false;
    return true;
}
#endif

bool UsesAvx2(Vectors vectors)
{
#if defined(__x86_64__) && defined(__GNUC__)
    return vectors == Vectors::Widest && HasAvx2();
#else
    (void)vectors;
    return false;
#endif
}

std::size_t EndOfPlainBlocks(const unsigned char* data, std::size_t block, std::size_t size, bool avx2)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (avx2)
        return EndOfPlainBlocksAvx2(data, block, size);
#endif
    (void)avx2;
    return EndOfPlainBlocksBaseline(data, block, size);
}

BlockMarks MarksOf(const unsigned char* bytes, bool avx2)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (avx2)
        return MarksAvx2(bytes);
#endif
    (void)avx2;
    return MarksBaseline(bytes);
}

bool TakeBlocks(Stretches& stretches, const unsigned char* data, std::size_t end, bool avx2)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (avx2)
        return TakeBlocksAvx2(stretches, data, end);
#endif
    (void)avx2;
    return TakeBlocksBaseline(stretches, data, end);
}

// Whether every stretch of the text holds at most kMostAttributes "=".
bool StretchesWithinLimit(const unsigned char* data, std::size_t size, bool avx2)
{
    Stretches stretches;
    const std::size_t whole = size & ~std::size_t(63);
    if (!TakeBlocks(stretches, data, whole, avx2))
        return false;
    unsigned char last[64] = {}; // the last bytes, read as zeros past the end
    if (size > whole)
        std::memcpy(last, data + whole, size - whole);
    return stretches.Take(BytesEqual(last, '<'), BytesEqual(last, '=')) && stretches.WithinLimit();
}

// The bits from `offset` on.
constexpr std::uint64_t From(std::size_t offset)
{
    return ~std::uint64_t(0) << offset;
}

constexpr std::size_t kNowhere = std::size_t(-1);

class Scan
{
public:
    Scan(QByteArrayView bytes, Units units, Vectors vectors)
        : m_avx2(UsesAvx2(vectors))
        , m_data(reinterpret_cast<const unsigned char*>(bytes.data()))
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
            if (c == '!' || c == '?') {
                if (!PassDeclaration())
                    return false;
            } else if (c == '/') {
                // An end tag: libxml2 goes on whatever it holds before its ">".
                PassInTag('>');
            } else if (StartTagAttributes() > kMostAttributes) {
                return false;
            }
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

    // Whether the text goes on with `text`, in ASCII; bytes are compared in place.
    bool Looking(const char* text) const
    {
        if (m_units == Units::Bytes)
            return Rest().starts_with(text);
        for (std::size_t i = 0; text[i]; ++i)
            if (!Is(i, text[i]))
                return false;
        return true;
    }

    // Where the scan of a text in bytes stands between two bytes.
    enum class In { Text, EndTag, StartTag, Quoted };
    struct Place {
        In in = In::Text;
        int count = 0; // of the current start tag
        bool quotes = false; // the current value is in quotes, not apostrophes
    };

    // The scan of a text in bytes, as most documents are: the same steps as the
    // scan by units, taken a block of 64 bytes at a time, with each search in the
    // block's marks. Most blocks are plain: their tags count nothing, and the scan
    // passes a run of them by the "<" and ">" of its last blocks alone.
    bool BytesWithinLimit()
    {
        if (StretchesWithinLimit(m_data, m_size, m_avx2))
            return true;
        Place place;
        unsigned char padded[64] = {}; // the last block, read as zeros past the end
        std::size_t at = 0;
        while (at < m_size) {
            const std::size_t block = at & ~std::size_t(63);
            const unsigned char* bytes = m_data + block;
            if (m_size - block < 64) {
                std::memcpy(padded, bytes, m_size - block);
                bytes = padded;
            }
            // A plain block is searched for the run it starts; a document dense in
            // attributes, without runs, is spared the search. A "<" at the end of
            // the block may open a declaration in the next.
            const BlockMarks marks = MarksOf(bytes, m_avx2);
            const unsigned char after = ByteAfter(block, marks.lt);
            if (bytes != padded && place.in != In::Quoted && after != '!' && after != '?'
                && !(marks.equals | marks.quote | marks.apostrophe | marks.bang | marks.question)) {
                at = PassPlainBlocks(place, at, EndOfPlainBlocks(m_data, block + 64, m_size, m_avx2));
                continue;
            }
            if (!ScanMarkedBlock(marks, bytes, after, block, place, at))
                return false;
        }
        return true;
    }

    // Passes the plain blocks from `from` to the block at `to`, and returns where
    // the scan goes on: at `to`, or at the last block when a "<" at its end may
    // open a declaration in the next. Where the scan stands after them depends
    // only on the blocks from the last with a ">" on, most often the last block.
    std::size_t PassPlainBlocks(Place& place, std::size_t from, std::size_t to)
    {
        const std::size_t first = from & ~std::size_t(63);
        std::size_t block = to - 64;
        while (block > first && !BytesEqual(m_data + block, '>'))
            block -= 64;
        for (; block < to; block += 64) {
            const unsigned char* bytes = m_data + block;
            const std::uint64_t lt = BytesEqual(bytes, '<');
            const unsigned char after = ByteAfter(block, lt);
            if (after == '!' || after == '?')
                return std::max(from, block);
            const std::uint64_t rest = From(std::max(from, block) - block);
            PassQuietBlock(place, lt & rest, BytesEqual(bytes, '>') & rest, bytes, after);
        }
        return to;
    }

    // The byte after a block whose last byte is a "<", which tells the kind of
    // markup it opens; else, or at the end of the text, 0.
    unsigned char ByteAfter(std::size_t block, std::uint64_t lt) const
    {
        const std::size_t next = block + 64;
        return (lt >> 63) != 0 && next < m_size ? m_data[next] : 0;
    }

    // The scan of the rest of a block that holds an "=", a quote, a "!" or a "?",
    // or that a quoted value enters, by all its marks; `after` as ByteAfter gives it.
    // False when a start tag has more than kMostAttributes.
    bool ScanMarkedBlock(const BlockMarks& marks, const unsigned char* bytes, unsigned char after, std::size_t block,
        Place& place, std::size_t& at)
    {
        const std::uint64_t rest = From(at - block);
        const std::uint64_t declarations = ((marks.lt << 1) & (marks.bang | marks.question)) & rest;
        if (place.in != In::Quoted && !((marks.equals | marks.quote | marks.apostrophe) & rest) && !declarations
            && after != '!' && after != '?') {
            PassQuietBlock(place, marks.lt & rest, marks.gt & rest, bytes, after);
            at = block + 64;
            return true;
        }
        return ScanBlock(marks, block, place, at);
    }

    // The scan from `at` to the end of its block, one mark at a time; a declaration
    // or processing instruction, rare, is passed over by the scan by units, which
    // may take it past the block. False when a start tag has more than
    // kMostAttributes.
    bool ScanBlock(const BlockMarks& marks, std::size_t block, Place& place, std::size_t& at)
    {
        // On copies, which the compiler can keep in registers: it cannot tell
        // that the scan's own stores leave the caller's marks and place alone.
        const BlockMarks copy = marks;
        Place now = place;
        std::size_t pos = at;
        const bool within = ScanMarks(copy, block, now, pos);
        place = now;
        at = pos;
        return within;
    }

    // The steps of ScanBlock.
    bool ScanMarks(const BlockMarks& marks, std::size_t block, Place& place, std::size_t& at)
    {
        const std::size_t next = block + 64;
        while (at < next) {
            const std::uint64_t left = From(at - block);
            const std::uint64_t stops = place.in == In::Text ? marks.lt
                : place.in == In::EndTag                     ? marks.gt | marks.lt
                : place.in == In::Quoted ? (place.quotes ? marks.quote : marks.apostrophe) | marks.lt
                                         : marks.lt | marks.gt | marks.equals | marks.quote | marks.apostrophe;
            if (!(stops & left)) {
                at = next;
                return true;
            }
            at = block + std::size_t(std::countr_zero(stops & left));
            const unsigned char c = m_data[at];
            // In a tag a "<" ends the tag and opens the next, within a value too.
            if (place.in != In::Text && c == '<') {
                place.in = In::Text;
                continue;
            }
            ++at;
            if (place.in == In::Text) {
                const unsigned char kind = at < m_size ? m_data[at] : 0;
                if (kind == '!' || kind == '?') {
                    m_pos = at;
                    if (!PassDeclaration())
                        return false;
                    at = m_pos;
                    continue;
                }
                place = { kind == '/' ? In::EndTag : In::StartTag, 0, false };
            } else if (place.in != In::StartTag || c == '>') {
                place.in = place.in == In::Quoted ? In::StartTag : In::Text;
            } else if (c == '=') {
                if (++place.count > kMostAttributes)
                    return false;
            } else {
                place.in = In::Quoted;
                place.quotes = c == '"';
            }
        }
        return true;
    }

    // Where a scan stands after the "<" and ">" of the rest of a block that holds
    // no "=", quote or declaration, from where it stood before: after its last ">"
    // in the text; else in the tag that the last "<" opens, since a "<" ends any tag.
    static void PassQuietBlock(
        Place& place, std::uint64_t lt, std::uint64_t gt, const unsigned char* bytes, unsigned char after)
    {
        if (gt) {
            place.in = In::Text;
            lt &= From(std::size_t(63 - std::countl_zero(gt))) << 1;
        }
        if (!lt)
            return;
        const auto last = std::size_t(63 - std::countl_zero(lt));
        const bool endTag = (last < 63 ? bytes[last + 1] : after) == '/';
        place = { endTag ? In::EndTag : In::StartTag, 0, false };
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

    // Past the markup that a "<!" or "<?" at the position opens. libxml2 may leave it
    // early, at a character XML forbids, a text too long or a markup error, and read
    // a start tag at a "<" within it: each such "<" opens a stretch that must hold
    // at most kMostAttributes "=". False when one holds more.
    bool PassDeclaration()
    {
        const std::size_t from = m_pos;
        if (Unit(m_pos) == '!')
            SkipDeclaration();
        else
            SkipTo("?>");
        return StretchesWithinLimitFrom(from);
    }

    // Whether each "<" from `from` to the position that can open a start tag (one
    // not followed by "!", "?" or "/") opens a stretch, to the next "<", of at most
    // kMostAttributes "=".
    bool StretchesWithinLimitFrom(std::size_t from) const
    {
        const std::size_t units = m_size / m_width;
        const std::size_t end = std::min(m_pos, units);
        for (std::size_t at = FirstLessThan(from, units); at < end;) {
            const char kind = Unit(at + 1);
            const std::size_t next = FirstLessThan(at + 1, units);
            if (kind != '!' && kind != '?' && kind != '/' && EqualsBetween(at + 1, next) > kMostAttributes)
                return false;
            at = next;
        }
        return true;
    }

    // The first "<" from `from` on, or `units`, the end, when there is none.
    std::size_t FirstLessThan(std::size_t from, std::size_t units) const
    {
        if (from >= units)
            return units;
        if (m_units == Units::Bytes) {
            const void* at = std::memchr(m_data + from, '<', m_size - from);
            return at ? std::size_t(static_cast<const unsigned char*>(at) - m_data) : units;
        }
        while (from < units && Unit(from) != '<')
            ++from;
        return from;
    }

    int EqualsBetween(std::size_t from, std::size_t to) const
    {
        int count = 0;
        for (std::size_t i = from; i < to; ++i)
            count += Unit(i) == '=';
        return count;
    }

    // Within a tag: past the next `stop`, or to a "<" before it, which ends the tag
    // there, within a value too, as it ends libxml2's reading of the tag.
    void PassInTag(char stop)
    {
        while (!AtEnd() && Unit(m_pos) != stop && Unit(m_pos) != '<')
            ++m_pos;
        if (Unit(m_pos) == stop)
            ++m_pos;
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
                ++m_pos; // a quoted value: past its opening quote, then its closing one
                PassInTag(c);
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

    bool m_avx2;
    const unsigned char* m_data;
    std::size_t m_size;
    Units m_units;
    std::size_t m_width;
    std::size_t m_pos = 0;
};

} // namespace

bool AttributesWithinLimit(QByteArrayView bytes, Vectors vectors)
{
    return Scan(bytes, UnitsOf(bytes), vectors).WithinLimit();
}

bool TextAttributesWithinLimit(QByteArrayView utf8, Vectors vectors)
{
    return Scan(utf8, Units::Bytes, vectors).WithinLimit();
}
