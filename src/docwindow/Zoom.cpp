#include "docwindow/Zoom.h"

ZoomSteg ZoomaIn(double skala)
{
    const double ny = skala * kZoomInSteg;
    if (ny >= kZoomInGrans)
        return { kStorstaSkala, true };
    return { ny, false };
}

ZoomSteg ZoomaUt(double skala)
{
    const double ny = skala * kZoomUtSteg;
    if (ny <= kMinstaSkala)
        return { kMinstaSkala, true };
    return { ny, false };
}
