/*
 * Offers the pane's input, focus-loss and hide events to BildInteraktion before QWidget sees them,
 * and leaves painting to a callback.
 */
#include "docwindow/BildYta.h"

#include "docview/DocumentView.h"
#include "interaction/BildInteraktion.h"
#include "platform/widgets/Sakert.h"

#include <QEvent>
#include <QPainter>
#include <utility>

BildYta::BildYta(DocumentView& fonster, std::function<void(QPainter&)> rita, QWidget* parent)
    : QWidget(parent)
    , m_fonster(fonster)
    , m_rita(std::move(rita))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends MouseMove only while a button is held.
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
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
    case QEvent::Hide: {
        // Stays true if KorSakert returns without the assignment having run, so that event stops
        // here.
        bool hanterad = true;
        KorSakert([this, event, &hanterad] { hanterad = BildInteraktion(m_fonster, *event); });
        if (hanterad)
            return true;
        break;
    }
    default:
        break;
    }
    // Paint events pass here too: QWidget::event calls paintEvent.
    return QWidget::event(event);
}

void BildYta::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_rita(painter);
}
