#include "Hjul.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

void HjuletNer(QWidget& kontroll)
{
    const QPoint mitt = kontroll.rect().center();
    QWidget* under = kontroll.childAt(mitt);
    QWidget& mal = under ? *under : kontroll;
    const QPointF plats = mal.mapFrom(&kontroll, QPointF(mitt));
    QWheelEvent hjul(plats, mal.mapToGlobal(plats), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    // Only a spontaneous wheel event goes on to the parents and moves the focus.
    QSpontaneKeyEvent::setSpontaneous(&hjul);
    QApplication::instance()->notify(&mal, &hjul);
}
