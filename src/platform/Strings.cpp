/*
 * Searches, splits, compares and normalises Qt strings. Field numbers and the positions of
 * InStrIgnoringCase count from 1, with 0 or an empty text for absence, while IndexOfChr29 counts
 * from 0 and gives -1.
 */
#include "platform/Strings.h"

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
    // An empty list on a first call equals the empty m_parts, so the default HashadText comes back
    // without a join.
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
        // Each pass skips one field: for field 2 of "a,b,c", start becomes 2 and the next
        // separator is at 3, which gives "b".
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
    // Pairs go first: replacing lone CRs before them would turn each CR LF into two line ends.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}
