// The picture's scroll ranges and scroll position, and bringing the selection
// into the picture's view.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "layout/Placering.h"
#include "layout/Skrollomfang.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"
#include "render/Bildmalning.h"
#include "render/Markeringsram.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

// A stretch of device pixels, [fran, till), as drawn at a scroll value.
struct Stracka {
    double fran;
    double till;
};

// The scroll value nearest to `varde` at which the stretch lies within a view
// `synligt` pixels long; a stretch longer than the view shows its start. One
// unit scrolls `zoom` pixels; the estimate is then eased back while the
// pixel rounding still lets the stretch fit, so the view moves no further
// than it must.
qint64 Narmast(qint64 varde, double synligt, double zoom, const std::function<Stracka(qint64)>& stracka)
{
    const Stracka nu = stracka(varde);
    const bool vanster = nu.fran < 0;
    if (!vanster && nu.till <= synligt)
        return varde;
    const double tillStart = std::floor(nu.fran / zoom);
    const bool ryms = nu.till - nu.fran <= synligt;
    qint64 mal = Sum(varde, SaturateToInt64(vanster || !ryms ? tillStart : std::ceil((nu.till - synligt) / zoom)));
    const int varv = SaturateToInt(std::ceil(2.0 / zoom)) + 1;
    for (int i = 0; i < varv && mal != varde; ++i) {
        const qint64 narmare = vanster ? Sum(mal, 1) : Diff(mal, 1);
        const Stracka s = stracka(narmare);
        if (vanster ? s.fran < 0 : (!ryms || s.till > synligt))
            break;
        mal = narmare;
    }
    return mal;
}

} // namespace

void HandelseFonster::VisaValtElement()
{
    if (dok.valtElement)
        VisaElement(*dok.valtElement);
}

void HandelseFonster::VisaElement(const QORSObjekt& element)
{
    const float zoom = BildZoom(dok);
    const qint64 h = hScroll->value();
    const qint64 v = vScroll->value();
    if (!MarkeringsramFor(element, h, v, zoom))
        return;
    const auto ram = [&element, zoom](qint64 x, qint64 y) { return MarkeringsramFor(element, x, y, zoom)->yta; };
    hScroll->setValue(SaturateToInt(Narmast(h, huvudbilden->width(), double(zoom), [&ram, v](qint64 x) {
        const QRectF r = ram(x, v);
        return Stracka { r.left(), r.right() };
    })));
    vScroll->setValue(SaturateToInt(Narmast(v, huvudbilden->height(), double(zoom), [&ram, h](qint64 y) {
        const QRectF r = ram(h, y);
        return Stracka { r.top(), r.bottom() };
    })));
}

void HandelseFonster::SetScrollValues()
{
    // Before the window has opened there are no parameters to lay out with.
    if (dok.DokumentParametrar.isEmpty())
        return;
    AnpassaPositionSetYtterstaPunkten(dok);
    const Skrollomfang omfang = BeraknaSkrollomfang(
        dok.ytterstaPunkten, BildSkala(dok.DokumentParametrar), huvudbilden->width(), huvudbilden->height());
    hScroll->setMaximum(omfang.hMaximum);
    vScroll->setMaximum(omfang.vMaximum);
    hScroll->setPageStep(omfang.hSidsteg);
    vScroll->setPageStep(omfang.vSidsteg);
    huvudbilden->update();
}

QPoint HandelseFonster::scrollPosition() const
{
    return { hScroll->value(), vScroll->value() };
}

void HandelseFonster::scrollPictureTo(int x, int y)
{
    vScroll->setValue(y);
    hScroll->setValue(x);
}
