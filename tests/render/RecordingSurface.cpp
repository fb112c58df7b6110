/*
 * Turns painter calls into a list of filled shapes that tests can measure. QPainter passes its
 * work to the engine returned by paintEngine; updateState tracks brush and transform, and drawPath
 * appends each shape already mapped to device coordinates. Polygons and glyph runs are led into
 * drawPath as well, while pixmaps leave no record. The surface reads and clears the engine's list,
 * and the shape checks on a recorded item compare its box and a few inner points.
 */
#include "RecordingSurface.h"

#include <QPaintEngine>
#include <cmath>

namespace
{

bool Near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

bool SameRect(const QRectF& r, double x, double y, double w, double h)
{
    return Near(r.x(), x) && Near(r.y(), y) && Near(r.width(), w) && Near(r.height(), h);
}

} // namespace

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // A state change flags just the parts that differ, so brush and transform must be
        // remembered between calls.
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawPath(const QPainterPath& path) override
    {
        // Mapping happens now, because a later transform must not move what is already recorded.
        // Only the brush's plain colour is kept.
        items.append({ m_transform.map(path), m_brush.color(), m_inText });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QPainterPath path;
        // The fill mode is dropped, so a polygon that crosses itself follows the path's default
        // odd-even rule.
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        drawPath(path);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    // Glyph runs become their outlines, filled through drawPath.
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        // The base class calls back into drawPath before it returns, so the flag marks exactly the
        // glyph outlines.
        m_inText = true;
        QPaintEngine::drawTextItem(p, textItem);
        m_inText = false;
    }

    QList<Recorded> items;

private:
    QBrush m_brush;
    QTransform m_transform;
    bool m_inText = false;
};

bool Recorded::isLine(double x1, double y1, double x2, double y2, double pw, double ph) const
{
    // Both diagonals of a box have the same bounds; the two pen centres tell them apart. From
    // (236, 40) to (231, 36) with a 2 x 2 pen the box is (231, 36) 7 x 6, and (237, 41) and (232,
    // 37) must be ink.
    return SameRect(bounds(), std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pw, std::abs(y2 - y1) + ph)
        && path.contains(QPointF(x1 + pw / 2, y1 + ph / 2)) && path.contains(QPointF(x2 + pw / 2, y2 + ph / 2));
}

bool Recorded::isFill(double x, double y, double w, double h) const
{
    return SameRect(bounds(), x, y, w, h) && path.contains(QPointF(x + w / 2, y + h / 2));
}

bool Recorded::isFrame(double x, double y, double w, double h) const
{
    return SameRect(bounds(), x, y, w, h) && !path.contains(QPointF(x + w / 2, y + h / 2));
}

RecordingSurface::RecordingSurface(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_engine(std::make_unique<RecordingEngine>())
{
}

// Defaulted here, where RecordingEngine is a complete type, as unique_ptr needs it to delete the
// engine.
RecordingSurface::~RecordingSurface() = default;

QPaintEngine* RecordingSurface::paintEngine() const
{
    // The surface keeps ownership, and successive painters share this engine, so items pile up
    // until clear().
    return m_engine.get();
}

const QList<Recorded>& RecordingSurface::items() const
{
    return m_engine->items;
}

void RecordingSurface::clear()
{
    m_engine->items.clear();
}

QList<Recorded> RecordingSurface::inColour(const QColor& colour) const
{
    QList<Recorded> found;
    for (const Recorded& item : m_engine->items)
        if (item.colour == colour)
            found.append(item);
    return found;
}

int RecordingSurface::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmWidthMM:
        // Millimetres at 96 dpi (25.4 / 96) in whole numbers, rounded down: 300 gives 79.
        return m_width * 254 / 960;
    case PdmHeightMM:
        return m_height * 254 / 960;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

// Members are built in declaration order and destroyed in reverse, so the painter ends before its
// device goes.
Recording::Recording(int width, int height)
    : device(width, height)
    , painter(&device)
    , g(&painter, width, height)
{
}
