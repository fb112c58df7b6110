#include "interaction/BildInteraktion.h"

#include "interaction/Bildhandelser.h"
#include "interaction/Gest.h"

#include "docwindow/HandelseFonster.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"
#include "table/chpListbox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace {

int Px(double v) { return SaturateToInt(std::floor(v)); }

bool Tryck(HandelseFonster& fonster, const QMouseEvent& e, bool dubbel)
{
    Gest& gest = GestFor(fonster);
    const QPoint p(Px(e.position().x()), Px(e.position().y()));
    if (e.button() == Qt::RightButton) {
        huvudbilden_MouseDown(fonster, p.x(), p.y(), true);
        return true;
    }
    if (e.button() != Qt::LeftButton)
        return false;
    gest.dubbelklick = dubbel;
    gest.tagen = huvudbilden_MouseDown(fonster, p.x(), p.y(), false);
    return true;
}

bool Slapp(HandelseFonster& fonster, const QMouseEvent& e)
{
    Gest& gest = GestFor(fonster);
    if (e.button() != Qt::LeftButton || !gest.tagen)
        return e.button() == Qt::RightButton;
    gest.tagen = false;
    huvudbilden_MouseUp(fonster, Px(e.position().x()), Px(e.position().y()));
    if (gest.dubbelklick) {
        gest.dubbelklick = false;
        huvudbilden_DoubleClick(fonster);
    }
    return true;
}

bool Rorelse(HandelseFonster& fonster, const QMouseEvent& e)
{
    const int X = Px(e.position().x());
    const int Y = Px(e.position().y());
    if (e.buttons() == Qt::NoButton)
        huvudbilden_MouseMove(fonster, X, Y);
    else if (e.buttons().testFlag(Qt::LeftButton) && GestFor(fonster).tagen)
        huvudbilden_MouseDrag(fonster, X, Y);
    return true;
}

// Whole units of the wheel's lines; the rest waits for the next event.
int Hela(double& rest, int vinkel)
{
    rest += -double(vinkel) / 120.0 * QApplication::wheelScrollLines();
    const int hela = Trunc(rest);
    rest -= hela;
    return hela;
}

bool Hjul(HandelseFonster& fonster, const QWheelEvent& e)
{
    fonster.huvudtabellen->StangCellEditor();
    Gest& gest = GestFor(fonster);
    const int dx = Hela(gest.hjulRestX, e.angleDelta().x());
    const int dy = Hela(gest.hjulRestY, e.angleDelta().y());
    return huvudbilden_MouseWheel(fonster, dx, dy);
}

Tangent TangentAv(int key)
{
    switch (key) {
    case Qt::Key_Left: return Tangent::Vanster;
    case Qt::Key_Right: return Tangent::Hoger;
    case Qt::Key_Up: return Tangent::Upp;
    case Qt::Key_Down: return Tangent::Ned;
    case Qt::Key_Backspace: return Tangent::Backsteg;
    case Qt::Key_Delete: return Tangent::Radera;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Tangent::Tabb;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Tangent::Retur;
    default: return Tangent::Annan;
    }
}

bool Tangenttryck(HandelseFonster& fonster, const QKeyEvent& e)
{
    const bool shift = e.modifiers().testFlag(Qt::ShiftModifier) || e.key() == Qt::Key_Backtab;
    return huvudbilden_KeyDown(fonster, TangentAv(e.key()), shift);
}

bool Kontextmeny(HandelseFonster& fonster, const QContextMenuEvent& e)
{
    const QStringList poster = huvudbilden_ConstructContextualMenu(fonster);
    const int vald = Ui().popupMenu(poster, e.globalPos());
    if (vald >= 0 && vald < poster.size())
        huvudbilden_ContextualMenuAction(fonster, poster[vald]);
    return true;
}

} // namespace

bool BildInteraktion(HandelseFonster& fonster, QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        return Tryck(fonster, static_cast<QMouseEvent&>(event), false);
    case QEvent::MouseButtonDblClick:
        return Tryck(fonster, static_cast<QMouseEvent&>(event), true);
    case QEvent::MouseButtonRelease:
        return Slapp(fonster, static_cast<QMouseEvent&>(event));
    case QEvent::MouseMove:
        return Rorelse(fonster, static_cast<QMouseEvent&>(event));
    case QEvent::Wheel:
        return Hjul(fonster, static_cast<QWheelEvent&>(event));
    case QEvent::KeyPress:
        return Tangenttryck(fonster, static_cast<QKeyEvent&>(event));
    case QEvent::ContextMenu:
        return Kontextmeny(fonster, static_cast<QContextMenuEvent&>(event));
    default:
        return false;
    }
}
