#include "surface/Grafik.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace
{

constexpr double kLargestPen = 1.0e6;
constexpr double kCutMargin = 8192;
// On a pixel device a polygon cut outside the painted area covers the pixels
// inside as the whole one does, give or take the rounding of the new corners
// (at most 2 of 255 levels at antialiased edges): a few pixels of margin hold
// the antialiasing without filling thousands of pixels nobody sees.
constexpr double kPixelCutMargin = 64;

double GuardPen(double value)
{
    if (!(value > 0)) // also not a number
        return 0;
    return std::min(value, kLargestPen);
}

bool Finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

double Cross(const QPointF& o, const QPointF& a, const QPointF& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The convex hull of a few points (monotone chain), counter-clockwise.
QPolygonF Hull(std::array<QPointF, 8> points)
{
    std::sort(points.begin(), points.end(),
        [](const QPointF& a, const QPointF& b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    std::array<QPointF, 16> hull {};
    int k = 0;
    for (const QPointF& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    const int lower = k + 1;
    for (int i = int(points.size()) - 2; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    return QPolygonF(QList<QPointF>(hull.begin(), hull.begin() + std::max(k - 1, 1)));
}

// The convex polygon cut to the rectangle, one side at a time (Sutherland and
// Hodgman).
QPolygonF CutTo(QPolygonF polygon, const QRectF& r)
{
    const auto cut = [&polygon](double edge, bool vertical, bool keepAbove) {
        const auto inside = [&](const QPointF& p) {
            const double v = vertical ? p.x() : p.y();
            return keepAbove ? v >= edge : v <= edge;
        };
        const QPolygonF in = std::exchange(polygon, {});
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& a = in[i];
            const QPointF& b = in[(i + 1) % in.size()];
            if (inside(a))
                polygon.append(a);
            if (inside(a) != inside(b)) {
                const double t = vertical ? (edge - a.x()) / (b.x() - a.x()) : (edge - a.y()) / (b.y() - a.y());
                polygon.append(
                    vertical ? QPointF(edge, a.y() + t * (b.y() - a.y())) : QPointF(a.x() + t * (b.x() - a.x()), edge));
            }
        }
    };
    cut(r.left(), true, true);
    cut(r.right(), true, false);
    cut(r.top(), false, true);
    cut(r.bottom(), false, false);
    return polygon;
}

QRectF Box(double x, double y, double w, double h)
{
    return QRectF(x, y, w, h).normalized();
}

// Whether the painter paints pixels (not a printer or a PDF).
bool Raster(const QPainter& painter)
{
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
}

// On a pixel device, rectangles on whole pixels are filled by the painter's
// rectangle fill, which covers exactly the pixels the path fill covers, many
// times faster. Other devices (printers, PDF) keep receiving paths.
bool Whole(const QPainter& painter, std::initializer_list<double> values)
{
    return Raster(painter) && std::all_of(values.begin(), values.end(), [](double v) { return v == std::floor(v); });
}

} // namespace

Grafik::Grafik(QPainter* painter, int width, int height)
    : m_painter(painter)
    , m_width(width)
    , m_height(height)
{
    if (m_painter)
        m_painter->setRenderHint(QPainter::Antialiasing, true);
}

QRectF Grafik::paintedArea() const
{
    QRectF area(0, 0, m_width, m_height);
    if (m_painter && m_painter->hasClipping())
        area &= m_painter->clipBoundingRect();
    return area;
}

Grafik Grafik::MeasuringSurface()
{
    return Grafik(nullptr, 10, 10);
}

void Grafik::setPenWidth(double width)
{
    m_penWidth = GuardPen(width);
}

void Grafik::setPenHeight(double height)
{
    m_penHeight = GuardPen(height);
}

void Grafik::drawLine(double x1, double y1, double x2, double y2)
{
    if (!m_painter || m_penWidth <= 0 || m_penHeight <= 0 || !Finite({ x1, y1, x2, y2 }))
        return;
    const double pw = m_penWidth;
    const double ph = m_penHeight;
    if ((x1 == x2 || y1 == y2) && Whole(*m_painter, { x1, y1, x2, y2, pw, ph })) {
        m_painter->fillRect(QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pw, std::abs(y2 - y1) + ph),
            m_colour.toQColor());
        return;
    }
    QPolygonF ink = Hull({ QPointF(x1, y1), QPointF(x1 + pw, y1), QPointF(x1, y1 + ph), QPointF(x1 + pw, y1 + ph),
        QPointF(x2, y2), QPointF(x2 + pw, y2), QPointF(x2, y2 + ph), QPointF(x2 + pw, y2 + ph) });
    // A line reaching far beyond the device (a document can place boxes millions
    // of pixels apart) is cut well outside it: the painter's fill costs the
    // height of what it is given, and the pixels inside are covered as before.
    const double margin = Raster(*m_painter) ? kPixelCutMargin : kCutMargin;
    const QRectF area = paintedArea().adjusted(-margin, -margin, margin, margin);
    if (!area.contains(ink.boundingRect())) {
        ink = CutTo(ink, area);
        if (ink.size() < 3)
            return;
    }
    QPainterPath path;
    path.addPolygon(ink);
    path.closeSubpath();
    m_painter->fillPath(path, m_colour.toQColor());
}

void Grafik::fillRect(double x, double y, double w, double h)
{
    if (!m_painter || !Finite({ x, y, w, h }))
        return;
    if (Whole(*m_painter, { x, y, w, h })) {
        m_painter->fillRect(Box(x, y, w, h), m_colour.toQColor());
        return;
    }
    QPainterPath path;
    path.addRect(Box(x, y, w, h));
    m_painter->fillPath(path, m_colour.toQColor());
}

void Grafik::drawRect(double x, double y, double w, double h)
{
    drawRoundRect(x, y, w, h, 0, 0);
}

void Grafik::fillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight)
{
    if (!m_painter || !Finite({ x, y, w, h, arcWidth, arcHeight }))
        return;
    QPainterPath path;
    path.addRoundedRect(Box(x, y, w, h), std::max(arcWidth, 0.0) / 2.0, std::max(arcHeight, 0.0) / 2.0);
    m_painter->fillPath(path, m_colour.toQColor());
}

void Grafik::drawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight)
{
    if (!m_painter || m_penWidth <= 0 || m_penHeight <= 0 || !Finite({ x, y, w, h, arcWidth, arcHeight }))
        return;
    const QRectF outer = Box(x, y, w, h);
    const double rx = std::max(arcWidth, 0.0) / 2.0;
    const double ry = std::max(arcHeight, 0.0) / 2.0;
    if (rx == 0 && ry == 0 && Whole(*m_painter, { x, y, w, h, m_penWidth, m_penHeight })) {
        FrameBands(outer);
        return;
    }
    QPainterPath path;
    path.addRoundedRect(outer, rx, ry);
    const QRectF inner = outer.adjusted(m_penWidth, m_penHeight, -m_penWidth, -m_penHeight);
    if (inner.width() > 0 && inner.height() > 0)
        path.addRoundedRect(inner, std::max(rx - m_penWidth, 0.0), std::max(ry - m_penHeight, 0.0));
    path.setFillRule(Qt::OddEvenFill);
    m_painter->fillPath(path, m_colour.toQColor());
}

void Grafik::FrameBands(const QRectF& outer)
{
    // Top and bottom bands across the whole width, the sides between them; a
    // frame thicker than half the box fills it.
    const QColor colour = m_colour.toQColor();
    const double band = std::min(m_penHeight, outer.height() / 2.0);
    const double side = std::min(m_penWidth, outer.width() / 2.0);
    if (band * 2.0 >= outer.height() || side * 2.0 >= outer.width()) {
        m_painter->fillRect(outer, colour);
        return;
    }
    m_painter->fillRect(QRectF(outer.left(), outer.top(), outer.width(), band), colour);
    m_painter->fillRect(QRectF(outer.left(), outer.bottom() - band, outer.width(), band), colour);
    m_painter->fillRect(QRectF(outer.left(), outer.top() + band, side, outer.height() - 2.0 * band), colour);
    m_painter->fillRect(QRectF(outer.right() - side, outer.top() + band, side, outer.height() - 2.0 * band), colour);
}

double Grafik::drawText(const HashadText& text, double x, double y, double wrapWidth)
{
    if (!m_painter || !Finite({ x, y }))
        return textHeight(text, wrapWidth);
    return TextMotor::Draw(*m_painter, paintedArea(), m_colour.toQColor(), m_stil, text, x, y, wrapWidth);
}

void Grafik::drawTextElided(const QString& text, double x, double y, double width)
{
    if (!m_painter || !Finite({ x, y }))
        return;
    TextMotor::DrawElided(*m_painter, paintedArea(), m_colour.toQColor(), m_stil, text, x, y, width);
}

double Grafik::textWidth(const HashadText& text) const
{
    return TextMotor::Width(m_stil, text);
}

double Grafik::textHeight(const HashadText& text, double wrapWidth) const
{
    return TextMotor::Height(m_stil, text, wrapWidth);
}

double Grafik::textAscent() const
{
    return TextMotor::Ascent(m_stil);
}
