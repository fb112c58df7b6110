#pragma once
// A paint device that records what is drawn on it instead of making pixels:
// every filled path (lines, rectangles and text all arrive as filled paths from
// the drawing surface) with its colour, in device coordinates, and whether it
// was a run of text. Tests compare drawings against the worked numbers exactly.
#include "surface/Grafik.h"

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <memory>

struct Recorded {
    QPainterPath path;
    QColor colour;
    bool text = false;

    QRectF bounds() const { return path.boundingRect(); }
    // The ink of a line from (x1, y1) to (x2, y2) drawn with a pen pw x ph hanging
    // right of and below the path: its box, and both pen ends on the right diagonal.
    bool isLine(double x1, double y1, double x2, double y2, double pw, double ph) const;
    // A filled rectangle, and an outline (whose middle is not ink).
    bool isFill(double x, double y, double w, double h) const;
    bool isFrame(double x, double y, double w, double h) const;
};

class RecordingEngine;

class RecordingSurface : public QPaintDevice
{
public:
    RecordingSurface(int width, int height);
    ~RecordingSurface() override;

    QPaintEngine* paintEngine() const override;
    const QList<Recorded>& items() const;
    void clear();
    // The items drawn in one colour, in drawing order.
    QList<Recorded> inColour(const QColor& colour) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    std::unique_ptr<RecordingEngine> m_engine;
};

// A recording surface with a painter open on it and the drawing surface over that.
struct Recording {
    Recording(int width, int height);
    RecordingSurface device;
    QPainter painter;
    Grafik g;
    const QList<Recorded>& items() const { return device.items(); }
};
