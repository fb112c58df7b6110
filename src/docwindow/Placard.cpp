/*
 * Turns the mouse events of a thin bar into signals that carry the pointer's place in the parent,
 * and paints the bar as a line along its longer side. Press, drag and release share one
 * conversion, so their positions stay comparable while the bar moves under the pointer.
 */
#include "docwindow/Placard.h"

#include "platform/Numbers.h"

#include <QMouseEvent>
#include <QPainter>

Placard::Placard(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(false);
}

QPoint Placard::inParent(const QMouseEvent* event) const
{
    const QPointF global = event->globalPosition();
    // The fraction is cut off, so 10.7 becomes 10. A handle without a parent reports the global
    // point.
    const QPoint globalPoint(Trunc(global.x()), Trunc(global.y()));
    return parentWidget() ? parentWidget()->mapFromGlobal(globalPoint) : globalPoint;
}

void Placard::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit MouseEnter();
}

void Placard::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit MouseExit();
}

void Placard::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes the handle receive the drag and the release.
    event->accept();
    emit MouseDown(inParent(event));
}

void Placard::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    emit MouseDrag(inParent(event));
}

void Placard::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(inParent(event));
}

void Placard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    // A bar of 200 by 8 gets a horizontal line at y 4, one of 8 by 200 a vertical line at x 4; a
    // square counts as horizontal.
    if (width() >= height())
        painter.drawLine(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
    else
        painter.drawLine(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
}
