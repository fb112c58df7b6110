/*
 * Both functions end in ApplyLook, which overwrites the surface's pen, font and text size.
 */
#include "surface/InitGraphics.h"

#include "model/QORSObjekt.h"
#include "surface/Grafik.h"

#include <cmath>

void ApplyLook(Grafik& g, qint64 lineSize, const QString& rutFont, qint64 fontSize, float scale)
{
    // Rounding up keeps thin lines visible when zoomed out: 1 at 0.25 gives 1, not 0.
    const double pen = std::ceil(double(lineSize) * double(scale));
    g.setPenHeight(pen);
    g.setPenWidth(pen);
    g.setTextFont(rutFont);
    g.setTextSize(float(double(fontSize) * double(scale)));
}

void InitGraphics(const QORSObjekt& element, Grafik& g, float scale)
{
    ApplyLook(g, element.lineSize, element.rutFont, element.fontSize, scale);
}
