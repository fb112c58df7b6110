// Bringing the selection into the picture's view.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "interaction/Traff.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"
#include "render/Bildmalning.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// The selection frame lies this many document units outside the box.
constexpr qint64 kRamMarginal = 6;

// The scroll value nearest to `varde` at which the stretch from `fran` to `till`
// lies within a view `synligt` units long; a stretch longer than the view shows
// its start.
qint64 Narmast(qint64 varde, qint64 fran, qint64 till, double synligt)
{
    if (fran < varde)
        return fran;
    const double minst = std::ceil(double(till) - synligt);
    if (double(varde) < minst)
        return std::min(fran, SaturateToInt64(minst));
    return varde;
}

void Rulla(QScrollBar& bar, qint64 fran, qint64 langd, double synligt)
{
    const qint64 start = Diff(fran, kRamMarginal);
    bar.setValue(SaturateToInt(Narmast(bar.value(), start, Sum(fran, langd, kRamMarginal), synligt)));
}

} // namespace

void HandelseFonster::VisaValtElement()
{
    if (!dok.valtElement)
        return;
    const std::optional<ElementRuta> ruta = MarkeradRuta(*dok.valtElement);
    if (!ruta)
        return;
    const double zoom = BildZoom(dok);
    Rulla(*hScroll, ruta->x, ruta->w, huvudbilden->width() / zoom);
    Rulla(*vScroll, ruta->y, ruta->h, huvudbilden->height() / zoom);
}
