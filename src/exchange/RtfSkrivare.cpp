#include "exchange/RtfSkrivare.h"

#include "platform/Numbers.h"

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

void Tecken(QByteArray& ut, QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
        ut += '\\';
        ut += char(u);
    } else if (u == u'\t') {
        ut += "\\tab ";
    } else if (u == QChar::LineSeparator) {
        ut += "\\line ";
    } else if (u >= 0x20 && u < 0x7F) {
        ut += char(u);
    } else if (u >= 0x80) {
        // RTF reads N as a signed 16-bit number; "?" stands for readers without Unicode.
        ut += "\\u" + QByteArray::number(qint16(u)) + '?';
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
        Stil aktuell{-1, -1, false};
        for (QTextBlock block = m_text.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                const Stil stil = StilAv(fragment.charFormat());
                Byt(kropp, aktuell, stil);
                const QString text = fragment.text();
                for (const QChar c : text)
                    Tecken(kropp, c);
            }
            if (block.next().isValid())
                kropp += "\\par\n";
        }
        if (aktuell.fet)
            kropp += "\\b0";
        QByteArray ut = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (qsizetype i = 0; i < m_fonter.size(); ++i) {
            ut += "{\\f" + QByteArray::number(i) + "\\fnil ";
            for (const QChar c : m_fonter[i])
                Tecken(ut, c);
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

    Stil StilAv(const QTextCharFormat& format)
    {
        Stil stil = m_standard;
        const QStringList familjer = format.fontFamilies().toStringList();
        if (!familjer.isEmpty())
            stil.font = Font(familjer.first());
        if (format.hasProperty(QTextFormat::FontPointSize))
            stil.halvpunkter = Halvpunkter(format.fontPointSize(), stil.halvpunkter);
        stil.fet = format.fontWeight() >= QFont::DemiBold;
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
};

} // namespace

QByteArray RtfText(const QTextDocument& text)
{
    return Skrivare(text).skriv();
}
