#include "docwindow/Zoom.h"

#include <cmath>

double BildSkala(const Dictionary& parametrar)
{
    const double skala = parametrar.value(QStringLiteral("bildSkala")).toDouble();
    return std::isfinite(skala) && skala > 0 ? skala : kStandardSkala;
}

ZoomSteg ZoomaIn(double skala)
{
    const double ny = skala * kZoomInSteg;
    if (ny >= kZoomInGrans)
        return {kStorstaSkala, true};
    return {ny, false};
}

ZoomSteg ZoomaUt(double skala)
{
    const double ny = skala * kZoomUtSteg;
    if (ny <= kMinstaSkala)
        return {kMinstaSkala, true};
    return {ny, false};
}
