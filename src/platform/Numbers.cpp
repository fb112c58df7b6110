#include "platform/Numbers.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{

// A letter of the text as the C locale reads numbers: every number's letters are
// ASCII, so anything beyond it reads as a letter that stops a number.
char Ascii(QChar c)
{
    return c.unicode() < 0x80 ? char(c.unicode()) : '?';
}

// Length of the longest prefix of s (after leading blanks) that forms a decimal
// number in C-locale form: sign, digits, optional fraction, optional exponent.
qsizetype numberPrefixEnd(QStringView s, qsizetype start)
{
    qsizetype i = start;
    const qsizetype n = s.size();
    auto at = [&](qsizetype k) { return k < n ? Ascii(s[k]) : '\0'; };
    auto isDigit = [&](qsizetype k) { return at(k) >= '0' && at(k) <= '9'; };
    if (at(i) == '+' || at(i) == '-')
        ++i;
    bool digits = false;
    while (isDigit(i)) {
        ++i;
        digits = true;
    }
    if (at(i) == '.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return start;
    if (at(i) == 'e' || at(i) == 'E') {
        qsizetype j = i + 1;
        if (at(j) == '+' || at(j) == '-')
            ++j;
        if (isDigit(j)) {
            while (isDigit(j))
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

// Numbers are read on every open and undo, a few for each element: the number's
// letters are copied to the stack, so reading one allocates nothing.
double TextToDouble(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    const qsizetype end = numberPrefixEnd(text, start);
    if (end == start)
        return 0.0;
    if (text[start] == u'+')
        ++start;
    QVarLengthArray<char, 64> number;
    for (const QChar c : text.sliced(start, end - start))
        number.append(Ascii(c));
    number.append('\0');
    double value = 0.0;
    const auto result = std::from_chars(number.cbegin(), number.cend() - 1, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Either a huge number (clamp) or a tiny one (zero).
        const double probe = std::strtod(number.constData(), nullptr);
        if (std::isinf(probe))
            return probe > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
        return 0.0;
    }
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

qint64 TextToInteger(QStringView text)
{
    return SaturateToInt64(std::trunc(TextToDouble(text)));
}

int SaturateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

qint64 SaturateToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (value < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

int SaturateToInt(qint64 value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int Round(double value)
{
    return SaturateToInt(std::round(value));
}

int Trunc(double value)
{
    return SaturateToInt(std::trunc(value));
}

QString DoubleToText(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}
