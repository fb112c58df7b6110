#include "docwindow/BildYta.h"

#include "docwindow/HandelseFonster.h"
#include "interaction/BildInteraktion.h"
#include "platform/UserInteraction.h"

#include <QEvent>
#include <QPainter>

BildYta::BildYta(HandelseFonster& fonster, QWidget* parent) : QWidget(parent), m_fonster(fonster)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

bool BildYta::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
        try {
            if (BildInteraktion(m_fonster, *event))
                return true;
        } catch (const std::exception& fel) {
            Ui().showMessage(QString::fromLocal8Bit(fel.what()));
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void BildYta::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_fonster.huvudbilden_Paint(painter);
}
