/*
 * Grows and moves the gathered box, taking a new generation number at each change so that kept
 * measurements can be told from outdated ones.
 */
#include "model/Boxar.h"

#include "model/QORSObjekt.h"
#include "platform/Aritmetik.h"

#include <algorithm>
#include <atomic>

namespace
{
// The next number to give; starting at 1 leaves 0 for "none given yet".
std::atomic<quint64> nextGeneration { 1 };
} // namespace

quint64 Boxar::NewGeneration()
{
    return nextGeneration.fetch_add(1, std::memory_order_relaxed);
}

quint64 Boxar::LatestGeneration()
{
    return nextGeneration.load(std::memory_order_relaxed) - 1;
}

void Boxar::add(qint64 x, qint64 y, qint64 w, qint64 h, qint64 boxLineSize, qint64 boxFontSize)
{
    // With x = 100 and w = -30, x2 is 70, so left becomes 70 and right 100.
    const qint64 x2 = Sum(x, w);
    const qint64 y2 = Sum(y, h);
    left = std::min({ left, x, x2 });
    right = std::max({ right, x, x2 });
    top = std::min({ top, y, y2 });
    bottom = std::max({ bottom, y, y2 });
    lineSize = std::max(lineSize, boxLineSize);
    fontSize = std::max(fontSize, Abs(boxFontSize));
    generation = NewGeneration();
}

void Boxar::add(const QORSObjekt& e)
{
    add(e.Xpos, e.Ypos, e.w, e.h, e.lineSize, e.fontSize);
}

void Boxar::flytta(qint64 dx, qint64 dy)
{
    // The extreme start values must stay in place for the next add to replace them.
    if (tom())
        return;
    left = Sum(left, dx);
    right = Sum(right, dx);
    top = Sum(top, dy);
    bottom = Sum(bottom, dy);
    generation = NewGeneration();
}
