#include "platform/Numbers.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Length of the longest prefix of s (after leading blanks) that forms a decimal
// number in C-locale form: sign, digits, optional fraction, optional exponent.
qsizetype numberPrefixEnd(const QByteArray& s, qsizetype start)
{
    qsizetype i = start;
    const qsizetype n = s.size();
    auto isDigit = [&](qsizetype k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false;
    while (isDigit(i)) { ++i; digits = true; }
    if (i < n && s[i] == '.') {
        ++i;
        while (isDigit(i)) { ++i; digits = true; }
    }
    if (!digits)
        return start;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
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

double TextToDouble(const QString& text)
{
    const QByteArray s = text.toLatin1();
    qsizetype start = 0;
    while (start < s.size() && (s[start] == ' ' || s[start] == '\t'))
        ++start;
    const qsizetype end = numberPrefixEnd(s, start);
    if (end == start)
        return 0.0;
    QByteArray number = s.mid(start, end - start);
    if (number.startsWith('+'))
        number.remove(0, 1);
    double value = 0.0;
    const auto result = std::from_chars(number.constData(), number.constData() + number.size(), value);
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

qint64 TextToInteger(const QString& text)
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
