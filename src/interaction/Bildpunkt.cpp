/*
 * Divides pane pixels by the zoom in force at the call, adding the scroll position for a point but
 * not for a distance: scrolled to 100 at zoom 2, pixel 51 becomes 125.
 */
#include "interaction/Bildpunkt.h"

#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "model/Dokument.h"
#include "platform/Numbers.h"
#include "render/Bildmalning.h"

Punkt DokumentPunkt(const DocumentView& fonster, int X, int Y)
{
    const double s = BildZoom(fonster.document().analysis());
    const QPoint rullat = fonster.scrollPosition();
    return { Trunc(double(rullat.x()) + double(X) / s), Trunc(double(rullat.y()) + double(Y) / s) };
}

qint64 Enheter(const DocumentView& fonster, qint64 pixels)
{
    return Round(double(pixels) / double(BildZoom(fonster.document().analysis())));
}
