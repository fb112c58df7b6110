/*
 * Paints the sample box of the edit dialogs. The widget knows nothing of what it shows: each paint
 * wraps its painter in a Grafik and calls the function given at construction, which reads the
 * controls and normally ends in RitaExempelRuta. An update() is therefore enough to show new
 * values.
 */
#include "dialogs/ExempelBild.h"

#include "dialogs/Falttext.h"
#include "surface/Grafik.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

ExempelBild::ExempelBild(Ritare rita, QWidget* parent)
    : QWidget(parent)
    , m_rita(std::move(rita))
{
    setFocusPolicy(Qt::NoFocus);
}

void ExempelBild::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Grafik g(&painter, width(), height());
    m_rita(g);
}

void ExempelBild::mousePressEvent(QMouseEvent* event)
{
    update();
    event->ignore();
}

void RitaExempelRuta(Grafik& g, const ExempelRuta& ruta)
{
    constexpr double kX = 10, kY = 10, kW = 180, kH = 80;
    g.setColour(Colour(0xFFFFFF));
    g.fillRect(0, 0, g.width(), g.height());
    g.setPenWidth(ruta.penSize);
    g.setPenHeight(ruta.penSize);
    g.setColour(ruta.fill);
    // The frame below makes the same test, so that fill and outline have the same corners.
    if (ruta.horn > 0)
        g.fillRoundRect(kX, kY, kW, kH, ruta.horn, ruta.horn);
    else
        g.fillRect(kX, kY, kW, kH);
    g.setColour(ruta.frame);
    if (ruta.horn > 0)
        g.drawRoundRect(kX, kY, kW, kH, ruta.horn, ruta.horn);
    else
        g.drawRect(kX, kY, kW, kH);

    g.setTextFont(ruta.font);
    // Held in single precision: a typed size beyond its range is kept within it.
    const double maxSize = std::numeric_limits<float>::max();
    // A typed 1e39 becomes about 3.4e38; converting a double outside float's range is undefined.
    g.setTextSize(float(std::clamp(ruta.textSize, -maxSize, maxSize)));
    g.setBold(false);
    g.setColour(ruta.text);
    // An effective size of 12 puts the baseline at 27.
    const double baseline = 15.0 + double(TextMotor::EffectiveSize(g.textSize()));
    // One line, whatever the title holds.
    g.drawTextElided(TitelText(ruta.titel), 16, baseline, 168);
}
