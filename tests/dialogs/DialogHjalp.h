#pragma once
// What the dialog tests share.
#include <QStringList>
#include <QWidget>

// The names of the controls that Tab visits, in the order of the focus chain,
// from `start` once round (hidden and disabled controls left out; a set member
// named with its index).
inline QStringList TabOrdning(QWidget* start)
{
    QStringList names;
    QWidget* w = start;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(w->window()) && w->isEnabled() && w != w->window()) {
            const QVariant index = w->property("index");
            names.append(w->objectName() + (index.isValid() ? QString::number(index.toInt()) : QString()));
        }
        w = w->nextInFocusChain();
    } while (w != start);
    return names;
}
