/*
 * Inverts the painter's transform to bound what can show, erring towards too much.
 */
#include "surface/SynligYta.h"

#include <QPaintDevice>
#include <QPainter>

QRectF SynligYta(const QPainter& painter)
{
    // Beyond any coordinate a drawing hands the painter.
    constexpr double kFarthest = 1.0e12;
    bool invertible = false;
    const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
    // Nothing can be ruled out, so the area is practically unlimited.
    if (!invertible || !painter.device())
        return QRectF(-kFarthest, -kFarthest, 2 * kFarthest, 2 * kFarthest);
    // Under rotation, mapRect gives the bounding box, larger than what shows.
    QRectF area = toLogical.mapRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    return area;
}
