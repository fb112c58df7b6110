#include "dialogs/FargValjarRuta.h"

#include "platform/UserInteraction.h"

#include <QMouseEvent>
#include <QPainter>

FargValjarRuta::FargValjarRuta(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void FargValjarRuta::mousePressEvent(QMouseEvent* event)
{
    if (const std::optional<Colour> picked = Ui().pickColour(PromptText, Fargen)) {
        Fargen = *picked;
        emit FargVald();
    }
    update();
    // Not claimed: the window may still see the press.
    event->ignore();
}

void FargValjarRuta::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF all(0, 0, width(), height());
    painter.fillRect(all, Qt::white);
    // The outline lies on the edge, inside the widget: a one-pixel frame.
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.fillRect(QRectF(5, 5, width() - 10, height() - 10), Fargen.toQColor());
}
