#include "interaction/Bildpunkt.h"

#include "docwindow/HandelseFonster.h"
#include "platform/Numbers.h"
#include "render/Bildmalning.h"

#include <QScrollBar>

Punkt DokumentPunkt(const HandelseFonster& fonster, int X, int Y)
{
    const double s = BildZoom(fonster.dok);
    return { Trunc(double(fonster.hScroll->value()) + double(X) / s),
        Trunc(double(fonster.vScroll->value()) + double(Y) / s) };
}

qint64 Enheter(const HandelseFonster& fonster, qint64 pixels)
{
    return Round(double(pixels) / double(BildZoom(fonster.dok)));
}
