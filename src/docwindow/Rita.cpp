// The picture's paint handler: the document as seen from the scroll position at
// the zoom factor, with the preview of a drag in progress.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "interaction/Traff.h"
#include "render/Bildmalning.h"
#include "surface/Grafik.h"

#include <QPainter>
#include <QScrollBar>

namespace
{
// At a display scale such as 1.5 a pane of odd width or height ends halfway into
// a device pixel. That pixel belongs to the pane (the widget beside it starts at
// the next one), but a drawing in logical pixels covers only half of it, so the
// other half would keep what stood there before: the table's colours after a
// switch of views, through every later paint. The last column and row are filled
// whole first, past the edges, where the pane's own clip cuts the fill off.
void FyllKanterna(QPainter& painter, QSize yta, const QColor& farg)
{
    painter.fillRect(QRect(yta.width() - 1, 0, 2, yta.height() + 1), farg);
    painter.fillRect(QRect(0, yta.height() - 1, yta.width() + 1, 2), farg);
}
} // namespace

void HandelseFonster::huvudbilden_Paint(QPainter& painter)
{
    // Before the window has opened the picture shows only its background.
    const Dokument& dok = analysis();
    if (dok.DokumentParametrar.isEmpty()) {
        FyllKanterna(painter, huvudbilden->size(), Qt::white);
        painter.fillRect(huvudbilden->rect(), Qt::white);
        return;
    }
    FyllKanterna(painter, huvudbilden->size(),
        dok.DokumentParametrar.value(QStringLiteral("bakgrundsColor")).toColour().toQColor());
    Grafik g(&painter, huvudbilden->width(), huvudbilden->height());
    RitaBilden(dok, g, hScroll->value(), vScroll->value(), [&dok](qint64 x, qint64 y) { return InObjekt(dok, x, y); });
}
