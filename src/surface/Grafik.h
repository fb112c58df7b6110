#pragma once
// The drawing surface that every element drawing and every text measurement
// uses: a thin layer over QPainter that keeps its own readable state (drawing
// colour, pen width and height, font name, text size in points, bold). No
// operation saves or restores that state; each drawing sets what it needs.
//
// The pen model, the one rule for every line and frame: the pen is a rectangle
// penWidth wide and penHeight high whose top-left corner follows the path, so a
// line's ink hangs right of and below the path it draws (a line from p to q
// covers every pen rectangle placed on the way, a point is one pen rectangle).
// Rectangles and round rectangles are framed inside their bounds: the frame of
// (x, y, w, h) covers the band penWidth wide at the left and right edges and
// penHeight high at the top and bottom, all inside the rectangle. A pen of 0 or
// less in either direction draws nothing. Corner arcs are given as diameters.
//
// The surface switches antialiasing on for its painter: shapes on whole
// coordinates stay crisp, slanted lines and arcs are smooth.
//
// A surface without a painter only measures (the reference surface of the
// layout); its drawing operations do nothing.
#include "platform/Colour.h"
#include "surface/TextMotor.h"

#include <QRectF>
#include <QString>

class QPainter;

class Grafik
{
public:
    // Paints the area (0, 0, width, height) of the painter's coordinates as they
    // are now: a widget's rectangle, a page, an image. The device is never asked
    // for its size, which for a widget is in logical pixels while the painter's
    // transform already holds the device-pixel ratio.
    Grafik(QPainter* painter, int width, int height);

    // The reference surface on which layout measures text: 10 x 10, no painter.
    static Grafik MeasuringSurface();

    QPainter* painter() const { return m_painter; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The part of the surface being painted (within the painter's clip, where it
    // has one), in surface pixels: what lies outside is not drawn at all.
    QRectF paintedArea() const;

    Colour colour() const { return m_colour; }
    void setColour(Colour colour) { m_colour = colour; }
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double width);
    double penHeight() const { return m_penHeight; }
    void setPenHeight(double height);
    QString textFont() const { return m_stil.font; }
    void setTextFont(const QString& font) { m_stil.font = font; }
    float textSize() const { return m_stil.size; }
    void setTextSize(float size) { m_stil.size = size; }
    bool bold() const { return m_stil.bold; }
    void setBold(bool bold) { m_stil.bold = bold; }

    void drawLine(double x1, double y1, double x2, double y2);
    void fillRect(double x, double y, double w, double h);
    void drawRect(double x, double y, double w, double h);
    void fillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);
    void drawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);

    // The text with the left end of its first baseline at (x, y), wrapped at
    // wrapWidth; returns its textHeight, drawn or not.
    double drawText(const HashadText& text, double x, double y, double wrapWidth);
    // The text on one line, shortened with an ellipsis to fit `width` (see TextMotor).
    void drawTextElided(const QString& text, double x, double y, double width);
    // Measured in the current font, size and bold setting (see TextMotor).
    double textWidth(const HashadText& text) const;
    double textHeight(const HashadText& text, double wrapWidth) const;
    // How far the text's lines reach above the first baseline (see TextMotor).
    double textAscent() const;

private:
    // The frame of a rectangle on whole pixels, as four filled bands.
    void FrameBands(const QRectF& outer);

    QPainter* m_painter;
    int m_width;
    int m_height;
    Colour m_colour;
    double m_penWidth = 1.0;
    double m_penHeight = 1.0;
    TextStil m_stil { QStringLiteral("Calibri"), 10.0f, false };
};
