/*
 * Turns the drawing's far corner, the zoom and the view's pixel size into scroll maximums and page
 * steps.
 */
#include "layout/Skrollomfang.h"

#include "platform/Aritmetik.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace
{
int Maximum(qint64 ytterst, int synligt)
{
    // A far corner at 500 with 300 units visible gives 500 + 12 - 300 = 212.
    return SaturateToInt(std::max<qint64>(0, Diff(Sum(ytterst, kSkrollMarginal), synligt)));
}
} // namespace

Skrollomfang BeraknaSkrollomfang(Point ytterst, double skala, int bredd, int hojd)
{
    const int synligBredd = Round(bredd / skala);
    const int synligHojd = Round(hojd / skala);
    return { Maximum(ytterst.x, synligBredd), Maximum(ytterst.y, synligHojd), synligBredd, synligHojd };
}
