#pragma once
// Whole-number arithmetic on document units. Positions and sizes come from documents
// and may be anything a crafted file holds, so sums saturate instead of
// overflowing; doubles become integers only through Round and Trunc.
#include <QtGlobal>
#include <algorithm>
#include <limits>

inline qint64 Sum(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (!__builtin_add_overflow(a, b, &result))
        return result;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

inline qint64 Diff(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (!__builtin_sub_overflow(a, b, &result))
        return result;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

inline qint64 Sum(qint64 a, qint64 b, qint64 c)
{
    return Sum(Sum(a, b), c);
}

// The distance from 0; the most negative value gives the largest.
inline qint64 Abs(qint64 a)
{
    return a < 0 ? Diff(0, a) : a;
}
