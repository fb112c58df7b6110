#include "exchange/RtfSkrivare.h"

#include "platform/Numbers.h"

#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace {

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
        ut += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
}

// The characters, plain ASCII copied in runs, the others escaped.
void Text(QByteArray& ut, QStringView text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype slut = i;
        while (slut < text.size() && Vanligt(text[slut].unicode()))
            ++slut;
        if (slut > i) {
            const qsizetype fore = ut.size();
            ut.resize(fore + slut - i);
            char* p = ut.data() + fore;
            for (; i < slut; ++i)
                *p++ = char(text[i].unicode());
        }
        if (i < text.size())
            Tecken(ut, text[i++].unicode());
    }
}

class Skrivare {
public:
    explicit Skrivare(const QTextDocument& text) : m_text(text)
    {
        m_fonter.append(QStringLiteral("Calibri"));
        m_standard.font = Font(text.defaultFont().family());
        m_standard.halvpunkter = Halvpunkter(text.defaultFont().pointSizeF(), 24);
    }

    QByteArray skriv()
    {
        QByteArray kropp;
        kropp.reserve(m_text.characterCount() + m_text.characterCount() / 8);
        Stil aktuell{-1, -1, false};
        // The characters once; each block's fragments follow one another in them.
        const QString tecken = m_text.toRawText();
        qsizetype blockStart = 0;
        for (QTextBlock block = m_text.begin(); block.isValid();) {
            qsizetype plats = blockStart;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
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
                kropp += "\\par\n";
        }
        if (aktuell.fet)
            kropp += "\\b0";
        QByteArray ut = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (qsizetype i = 0; i < m_fonter.size(); ++i) {
            ut += "{\\f" + QByteArray::number(i) + "\\fnil ";
            Text(ut, m_fonter[i]);
            ut += ";}";
        }
        ut += "}\n\\pard\\plain ";
        ut += kropp;
        ut += "}\n";
        return ut;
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
