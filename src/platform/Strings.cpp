#include "platform/Strings.h"

#include <array>

namespace
{
// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five codes it
// leaves undefined keep their C1 control characters.
constexpr std::array<char16_t, 32> kCp1252Hog = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };
} // namespace

char16_t Windows1252Tecken(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kCp1252Hog[byte - 0x80] : char16_t(byte);
}

QString DecodeWindows1252(QByteArrayView data)
{
    QString text(data.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : data)
        *out++ = QChar(Windows1252Tecken(static_cast<unsigned char>(c)));
    return text;
}

qsizetype IndexOfChr29(QStringView text)
{
    // Qt finds a single character with vector instructions; only where the
    // separator's first character occurs is the rest compared.
    const QChar first = kChr29.front();
    for (qsizetype at = text.indexOf(first); at >= 0; at = text.indexOf(first, at + 1)) {
        if (text.sliced(at).startsWith(kChr29))
            return at;
    }
    return -1;
}

HashadText SammanfogadText::operator()(const QStringList& parts)
{
    if (parts != m_parts) {
        m_text = HashadText(parts.join(QString()));
        m_parts = parts;
    }
    return m_text;
}

QString NthField(const QString& text, const QString& separator, int n)
{
    if (n < 1 || separator.isEmpty())
        return n == 1 ? text : QString();
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        const qsizetype found = text.indexOf(separator, start);
        if (found < 0)
            return {};
        start = found + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

int CountFields(const QString& text, const QString& separator)
{
    if (text.isEmpty())
        return 0;
    if (separator.isEmpty())
        return 1;
    return int(text.count(separator)) + 1;
}

bool EqualsIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int InStrIgnoringCase(const QString& haystack, const QString& needle, int start)
{
    if (start < 1)
        start = 1;
    const qsizetype found = haystack.indexOf(needle, start - 1, Qt::CaseInsensitive);
    return found < 0 ? 0 : int(found) + 1;
}

QString NormaliseLineEnds(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}
