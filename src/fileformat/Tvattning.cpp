#include "fileformat/Tvattning.h"

#include "fileformat/XmlTecken.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

namespace
{

bool Namnbyte(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '.' || c == '-'
        || static_cast<unsigned char>(c) >= 0x80;
}

struct Referens {
    qsizetype langd = 0; // 0: no reference begins here
    bool tillaten = true; // false for a character reference to a character XML forbids
};

// The reference that begins at the "&" at `i`: "&#65;", "&#x41;" or "&name;".
Referens LasReferens(QByteArrayView bytes, qsizetype i)
{
    qsizetype j = i + 1;
    const bool tecken = j < bytes.size() && bytes[j] == '#';
    const bool hex = tecken && j + 1 < bytes.size() && bytes[j + 1] == 'x';
    j += tecken ? (hex ? 2 : 1) : 0;
    const qsizetype borjan = j;
    std::uint32_t kod = 0;
    for (; j < bytes.size(); ++j) {
        const auto c = static_cast<unsigned char>(bytes[j]);
        const bool siffra = hex ? std::isxdigit(c) : std::isdigit(c);
        if (tecken && !siffra)
            break;
        if (!tecken && !Namnbyte(char(c)))
            break;
        if (tecken)
            kod = kod > kStorstaKod
                ? kod
                : kod * (hex ? 16 : 10) + std::uint32_t(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    if (j == borjan || j >= bytes.size() || bytes[j] != ';')
        return {};
    return { j + 1 - i, !tecken || TillatetTecken(kod) };
}

bool ForbjudetTecken(QByteArrayView bytes, qsizetype i)
{
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20)
        return !TillatetTecken(byte);
    // U+FFFE and U+FFFF in UTF-8.
    return byte == 0xEF && bytes.sliced(i).startsWith("\xEF\xBF") && i + 2 < bytes.size()
        && (bytes[i + 2] == '\xBE' || bytes[i + 2] == '\xBF');
}

// A reference to one of the five predefined entities as the character reference
// that means the same; empty for any other.
std::string_view SomTeckenreferens(QByteArrayView referens)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> fem { {
        { "&amp;", "&#38;" },
        { "&lt;", "&#60;" },
        { "&gt;", "&#62;" },
        { "&quot;", "&#34;" },
        { "&apos;", "&#39;" },
    } };
    for (const auto& [entitet, tecken] : fem)
        if (referens == QByteArrayView(entitet.data(), qsizetype(entitet.size())))
            return tecken;
    return {};
}

// Where the text may hold references, and how a passage without them ends.
enum class Del { Text, Kommentar, Cdata, Instruktion, Doctype };

struct Oppning {
    std::string_view borjan;
    Del del;
    std::string_view slut;
};

constexpr std::array<Oppning, 4> kOppningar { {
    { "<!--", Del::Kommentar, "-->" },
    { "<![CDATA[", Del::Cdata, "]]>" },
    { "<?", Del::Instruktion, "?>" },
    { "<!DOCTYPE", Del::Doctype, ">" },
} };

// Whether libxml2 reads the bytes as characters of one byte each where markup and
// references stand (ASCII's), so that they can be cleaned byte by byte.
bool ByteForByte(QByteArrayView bytes)
{
    if (bytes.first(std::min<qsizetype>(4, bytes.size())).contains('\0') || bytes.startsWith("\xFF\xFE")
        || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\x4C\x6F\xA7\x94"))
        return false;
    const QByteArrayView start = bytes.first(std::min<qsizetype>(200, bytes.size()));
    const qsizetype end = start.indexOf("?>");
    const QByteArray declaration = start.first(end < 0 ? start.size() : end).toByteArray().toUpper();
    return !declaration.contains("2022") && !declaration.contains("UTF-7") && !declaration.contains("UTF7");
}

class Tvatt
{
public:
    explicit Tvatt(QByteArrayView bytes)
        : m_bytes(bytes)
    {
        m_ut.reserve(bytes.size());
    }

    QByteArray Resultat() &&
    {
        qsizetype i = 0;
        while (i < m_bytes.size()) {
            if (m_bytes[i] == '<') {
                if (const Oppning* oppning = OppningVid(i)) {
                    i = Passage(i, *oppning);
                    continue;
                }
            }
            i = Tecken(i, Del::Text);
        }
        return std::move(m_ut);
    }

private:
    const Oppning* OppningVid(qsizetype i) const
    {
        const QByteArrayView fran = m_bytes.sliced(i);
        for (const Oppning& oppning : kOppningar)
            if (fran.startsWith(QByteArrayView(oppning.borjan.data(), qsizetype(oppning.borjan.size()))))
                return &oppning;
        return nullptr;
    }

    // A passage from its opening at `i` to its end, or to the end of the text; where
    // the cleaning goes on.
    qsizetype Passage(qsizetype i, const Oppning& oppning)
    {
        const auto borjan = qsizetype(oppning.borjan.size());
        m_ut += m_bytes.sliced(i, borjan);
        i += borjan;
        if (oppning.del == Del::Doctype)
            return Doctype(i);
        const QByteArrayView slut(oppning.slut.data(), qsizetype(oppning.slut.size()));
        const qsizetype hittat = m_bytes.sliced(i).indexOf(slut);
        const qsizetype till = hittat < 0 ? m_bytes.size() : i + hittat + slut.size();
        while (i < till)
            i = Tecken(i, oppning.del);
        return i;
    }

    // The DOCTYPE to its ">", past its internal subset and the quoted literals and
    // comments in it.
    qsizetype Doctype(qsizetype i)
    {
        int djup = 0;
        char citat = 0;
        while (i < m_bytes.size()) {
            const char c = m_bytes[i];
            if (!citat && djup > 0 && m_bytes.sliced(i).startsWith("<!--")) {
                i = Passage(i, kOppningar[0]);
                continue;
            }
            i = Tecken(i, Del::Doctype);
            if (citat) {
                citat = c == citat ? 0 : citat;
            } else if (c == '"' || c == '\'') {
                citat = c;
            } else if (c == '[') {
                ++djup;
            } else if (c == ']') {
                --djup;
            } else if (c == '>' && djup <= 0) {
                break;
            }
        }
        return i;
    }

    // The character at `i` as the cleaning writes it in that part; what follows it.
    qsizetype Tecken(qsizetype i, Del del)
    {
        if (ForbjudetTecken(m_bytes, i))
            return i + (m_bytes[i] == '\xEF' ? 3 : 1);
        if (m_bytes[i] != '&' || (del != Del::Text && del != Del::Doctype)) {
            m_ut += m_bytes[i];
            return i + 1;
        }
        const Referens referens = LasReferens(m_bytes, i);
        if (referens.langd == 0) {
            m_ut += del == Del::Text ? "&#38;" : "&amp;";
            return i + 1;
        }
        const QByteArrayView skriven = m_bytes.sliced(i, referens.langd);
        const std::string_view tecken = del == Del::Text ? SomTeckenreferens(skriven) : std::string_view();
        if (!tecken.empty())
            m_ut += QByteArrayView(tecken.data(), qsizetype(tecken.size()));
        else if (referens.tillaten)
            m_ut += skriven;
        return i + referens.langd;
    }

    QByteArrayView m_bytes;
    QByteArray m_ut;
};

} // namespace

QByteArray Tvattad(QByteArrayView bytes)
{
    if (!ByteForByte(bytes))
        return bytes.toByteArray();
    return Tvatt(bytes).Resultat();
}
