// Bringing an element into the picture's view, as little as the picture must scroll.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"
#include "render/Bildmalning.h"
#include "render/Markeringsram.h"

#include <QWidget>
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

void VisaValtElement(DocumentView& fonster)
{
    if (const std::shared_ptr<QORSObjekt> vald = fonster.document().analysis().valtElement)
        VisaElement(fonster, *vald);
}

void VisaElement(DocumentView& fonster, const QORSObjekt& element)
{
    const float zoom = BildZoom(fonster.document().analysis());
    const QPoint rullat = fonster.scrollPosition();
    const qint64 h = rullat.x();
    const qint64 v = rullat.y();
    if (!MarkeringsramFor(element, h, v, zoom))
        return;
    const auto ram = [&element, zoom](qint64 x, qint64 y) { return MarkeringsramFor(element, x, y, zoom)->yta; };
    const QWidget& bild = fonster.picturePane();
    const qint64 x = Narmast(h, bild.width(), double(zoom), [&ram, v](qint64 x) {
        const QRectF r = ram(x, v);
        return Stracka { r.left(), r.right() };
    });
    const qint64 y = Narmast(v, bild.height(), double(zoom), [&ram, h](qint64 y) {
        const QRectF r = ram(h, y);
        return Stracka { r.top(), r.bottom() };
    });
    fonster.scrollPictureTo(SaturateToInt(x), SaturateToInt(y));
}
