#pragma once
// The live preview of the edit dialogs: a canvas that paints itself with its
// dialog's drawing function, from the controls' current contents, never from
// the element. A press repaints it. It takes no keyboard focus.
#include "platform/Colour.h"

#include <QString>
#include <QWidget>
#include <functional>

class Grafik;

class ExempelBild final : public QWidget
{
    Q_OBJECT
public:
    using Ritare = std::function<void(Grafik&)>;
    ExempelBild(Ritare rita, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Ritare m_rita;
};

// What the sample box shows, read from a dialog's controls.
struct ExempelRuta {
    QString titel;
    QString font;
    double textSize = 0; // as typed: the drawing keeps it within what the text engine draws
    double penSize = 0; // as typed: 0 or less draws no frame
    Colour frame;
    Colour fill;
    Colour text; // as the swatch holds it
    double horn = 0; // corner arc; 0: square corners
};

// The sample box: the canvas white, the box (10, 10, 180, 80) filled and framed,
// the title on one line from x 16 with its baseline at 15 + the text size,
// shortened with an ellipsis to a width of 168.
void RitaExempelRuta(Grafik& g, const ExempelRuta& ruta);
