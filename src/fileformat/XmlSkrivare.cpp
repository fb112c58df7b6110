#include "fileformat/XmlSkrivare.h"

#include "platform/Value.h"

#include <algorithm>
#include <charconv>

XmlSkrivare::XmlSkrivare(QByteArray& ut) : m_ut(ut) {}

void XmlSkrivare::Reservera(qsizetype extra)
{
    const qsizetype behov = m_ut.size() + extra;
    if (behov > m_ut.capacity())
        m_ut.reserve(std::max(behov, m_ut.capacity() * 2));
}

void XmlSkrivare::Ascii(std::string_view text)
{
    m_ut.append(text.data(), qsizetype(text.size()));
}

void XmlSkrivare::NyRad()
{
    Reservera(m_djup + 1);
    m_ut.append('\n');
    for (int i = 0; i < m_djup; ++i)
        m_ut.append('\t');
}

void XmlSkrivare::StangStarttaggen()
{
    if (m_starttaggOppen) {
        m_ut.append('>');
        m_starttaggOppen = false;
    }
}

void XmlSkrivare::Deklaration()
{
    Ascii(R"(<?xml version="1.0" encoding="UTF-8"?>)");
}

void XmlSkrivare::Oppna(std::string_view namn)
{
    StangStarttaggen();
    NyRad();
    m_ut.append('<');
    Ascii(namn);
    ++m_djup;
    m_starttaggOppen = true;
}

void XmlSkrivare::Attribut(std::string_view namn, QStringView varde)
{
    m_ut.append(' ');
    Ascii(namn);
    Ascii("=\"");
    Escapad(varde, true);
    m_ut.append('"');
}

void XmlSkrivare::Attribut(std::string_view namn, qint64 varde)
{
    char siffror[24];
    const auto slut = std::to_chars(siffror, siffror + sizeof siffror, varde).ptr;
    m_ut.append(' ');
    Ascii(namn);
    Ascii("=\"");
    m_ut.append(siffror, slut - siffror);
    m_ut.append('"');
}

void XmlSkrivare::Stang(std::string_view namn)
{
    --m_djup;
    if (m_starttaggOppen) {
        Ascii("/>");
        m_starttaggOppen = false;
        return;
    }
    NyRad();
    Ascii("</");
    Ascii(namn);
    m_ut.append('>');
}

void XmlSkrivare::Varde(std::string_view namn, QStringView text)
{
    StangStarttaggen();
    NyRad();
    m_ut.append('<');
    Ascii(namn);
    m_ut.append('>');
    Escapad(text, false);
    Ascii("</");
    Ascii(namn);
    m_ut.append('>');
}

void XmlSkrivare::Varde(std::string_view namn, qint64 tal)
{
    char siffror[24];
    const auto slut = std::to_chars(siffror, siffror + sizeof siffror, tal).ptr;
    StangStarttaggen();
    NyRad();
    m_ut.append('<');
    Ascii(namn);
    m_ut.append('>');
    m_ut.append(siffror, slut - siffror);
    Ascii("</");
    Ascii(namn);
    m_ut.append('>');
}

void XmlSkrivare::Varde(std::string_view namn, bool sant)
{
    Varde(namn, QStringView(BoolToText(sant)));
}

void XmlSkrivare::Varde(std::string_view namn, Colour farg)
{
    Varde(namn, QStringView(farg.toText()));
}

void XmlSkrivare::Escapad(QStringView text, bool iAttribut)
{
    // At most 6 bytes per UTF-16 unit ("&quot;"); a surrogate pair needs 4 for 2.
    Reservera(text.size() * 6);
    const qsizetype start = m_ut.size();
    m_ut.resize(start + text.size() * 6);
    char* const borjan = m_ut.data();
    char* p = borjan + start;
    auto skriv = [&p](std::string_view s) {
        std::copy(s.begin(), s.end(), p);
        p += s.size();
    };
    const char16_t* c = text.utf16();
    const char16_t* const slut = c + text.size();
    for (; c < slut; ++c) {
        const char32_t u = *c;
        if (u >= 0x80) {
            char32_t kod = u;
            if (u >= 0xD800 && u <= 0xDBFF && c + 1 < slut && c[1] >= 0xDC00 && c[1] <= 0xDFFF) {
                kod = 0x10000 + ((u - 0xD800) << 10) + (char32_t(c[1]) - 0xDC00);
                ++c;
            } else if (u >= 0xD800 && u <= 0xDFFF) {
                kod = 0xFFFD;
            }
            if (kod < 0x800) {
                *p++ = char(0xC0 | (kod >> 6));
            } else if (kod < 0x10000) {
                *p++ = char(0xE0 | (kod >> 12));
                *p++ = char(0x80 | ((kod >> 6) & 0x3F));
            } else {
                *p++ = char(0xF0 | (kod >> 18));
                *p++ = char(0x80 | ((kod >> 12) & 0x3F));
                *p++ = char(0x80 | ((kod >> 6) & 0x3F));
            }
            *p++ = char(0x80 | (kod & 0x3F));
            continue;
        }
        switch (u) {
        case '&': skriv("&amp;"); break;
        case '<': skriv("&lt;"); break;
        case '>': skriv("&gt;"); break;
        case '"':
            if (iAttribut)
                skriv("&quot;");
            else
                *p++ = '"';
            break;
        case 0: break;
        case '\t':
        case '\n':
        case '\r':
            if (!iAttribut) {
                *p++ = char(u);
                break;
            }
            [[fallthrough]];
        default:
            if (u < 0x20) {
                skriv("&#");
                p = std::to_chars(p, p + 2, unsigned(u)).ptr;
                *p++ = ';';
            } else {
                *p++ = char(u);
            }
        }
    }
    m_ut.resize(p - borjan);
}
