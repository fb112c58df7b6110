#include "exchange/RtfSkrivare.h"

#include "platform/Numbers.h"

#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <charconv>

namespace
{

struct Stil {
    int font = 0;
    int halvpunkter = 24;
    bool fet = false;
    friend bool operator==(const Stil&, const Stil&) = default;
};

bool Vanligt(char16_t u)
{
    return u >= 0x20 && u < 0x7F && u != u'\\' && u != u'{' && u != u'}';
}

void Tecken(QByteArray& ut, char16_t u)
{
    if (u == u'\\' || u == u'{' || u == u'}') {
        ut += '\\';
        ut += char(u);
    } else if (u == u'\t') {
        ut += "\\tab ";
    } else if (u == QChar::LineSeparator) {
        ut += "\\line ";
    } else if (u >= 0x80) {
        // RTF reads N as a signed 16-bit number; "?" stands for readers without Unicode.
        char tal[12] = { '\\', 'u' };
        char* slut = std::to_chars(tal + 2, tal + sizeof tal - 1, int(qint16(u))).ptr;
        *slut++ = '?';
        ut.append(tal, slut - tal);
    }
}

// The characters: printable ASCII as it stands, written straight into room
// made for the rest of the text, the others escaped.
void Text(QByteArray& ut, QStringView text)
{
    const char16_t* c = text.utf16();
    const char16_t* const slut = c + text.size();
    while (c < slut) {
        const qsizetype fore = ut.size();
        ut.resize(fore + (slut - c));
        char* const start = ut.data() + fore;
        char* p = start;
        for (; c < slut && Vanligt(*c); ++c)
            *p++ = char(*c);
        ut.truncate(fore + (p - start));
        if (c < slut)
            Tecken(ut, *c++);
    }
}

// Room for the head with the font table of a text in a few fonts.
constexpr qsizetype kHuvudplats = 512;

class Skrivare
{
public:
    explicit Skrivare(const QTextDocument& text)
        : m_text(text)
    {
        m_fonter.append(QStringLiteral("Calibri"));
        m_standard.font = Font(text.defaultFont().family());
        m_standard.halvpunkter = Halvpunkter(text.defaultFont().pointSizeF(), 24);
    }

    QByteArray skriv()
    {
        // The head goes before the body once the body has named every font:
        // room is kept for it, so the body is not copied behind it afterwards.
        QByteArray kropp(kHuvudplats, '\0');
        kropp.reserve(kHuvudplats + m_text.characterCount() + qsizetype(m_text.blockCount()) * 8);
        Stil aktuell { -1, -1, false };
        // The characters once; each block's fragments follow one another in them.
        const QString tecken = m_text.toRawText();
        qsizetype blockStart = 0;
        for (QTextBlock block = m_text.begin(); block.isValid();) {
            qsizetype plats = blockStart;
            // An empty line is its separator alone: no fragment, and finding a
            // block's fragments is the costliest step of the walk.
            const bool tom = block.length() <= 1;
            for (auto it = tom ? QTextBlock::iterator() : block.begin(); !it.atEnd(); ++it) {
                const QTextFragment del = it.fragment();
                Byt(kropp, aktuell, StilAv(del.charFormatIndex()));
                const qsizetype slut = std::min(tecken.size(), plats + del.length());
                if (slut > plats)
                    Text(kropp, QStringView(tecken).sliced(plats, slut - plats));
                plats = std::max(plats, slut);
            }
            blockStart += block.length();
            block = block.next();
            if (block.isValid())
                kropp.append("\\par\n", 5);
        }
        if (aktuell.fet)
            kropp += "\\b0";
        kropp += "}\n";
        QByteArray huvud = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (qsizetype i = 0; i < m_fonter.size(); ++i) {
            huvud += "{\\f" + QByteArray::number(i) + "\\fnil ";
            Text(huvud, m_fonter[i]);
            huvud += ";}";
        }
        huvud += "}\n\\pard\\plain ";
        if (huvud.size() > kHuvudplats)
            return huvud.append(QByteArrayView(kropp).sliced(kHuvudplats));
        std::copy(huvud.cbegin(), huvud.cend(), kropp.begin() + (kHuvudplats - huvud.size()));
        kropp.remove(0, kHuvudplats - huvud.size());
        return kropp;
    }

private:
    static int Halvpunkter(double punkter, int annars)
    {
        return punkter > 0 ? std::clamp(Round(punkter * 2.0), 1, 3276) : annars;
    }

    int Font(const QString& familj)
    {
        if (familj.isEmpty())
            return 0;
        const qsizetype plats = m_fonter.indexOf(familj);
        if (plats >= 0)
            return int(plats);
        m_fonter.append(familj);
        return int(m_fonter.size() - 1);
    }

    // The style of a format of the document; a text has few formats and many fragments.
    Stil StilAv(int formatIndex)
    {
        const auto kand = m_stilar.constFind(formatIndex);
        if (kand != m_stilar.cend())
            return *kand;
        const QTextCharFormat format = m_text.allFormats().value(formatIndex).toCharFormat();
        Stil stil = m_standard;
        const QStringList familjer = format.fontFamilies().toStringList();
        if (!familjer.isEmpty())
            stil.font = Font(familjer.first());
        if (format.hasProperty(QTextFormat::FontPointSize))
            stil.halvpunkter = Halvpunkter(format.fontPointSize(), stil.halvpunkter);
        stil.fet = format.fontWeight() >= QFont::DemiBold;
        m_stilar.insert(formatIndex, stil);
        return stil;
    }

    static void Byt(QByteArray& ut, Stil& aktuell, const Stil& ny)
    {
        if (ny == aktuell)
            return;
        if (ny.font != aktuell.font)
            ut += "\\f" + QByteArray::number(ny.font);
        if (ny.halvpunkter != aktuell.halvpunkter)
            ut += "\\fs" + QByteArray::number(ny.halvpunkter);
        if (ny.fet != aktuell.fet)
            ut += ny.fet ? "\\b" : "\\b0";
        ut += ' ';
        aktuell = ny;
    }

    const QTextDocument& m_text;
    QStringList m_fonter;
    Stil m_standard;
    QHash<int, Stil> m_stilar;
};

} // namespace

QByteArray RtfText(const QTextDocument& text)
{
    return Skrivare(text).skriv();
}
