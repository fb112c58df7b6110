#include "interaction/BildInteraktion.h"

#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "interaction/Bildhandelser.h"
#include "interaction/Gest.h"
#include "model/Dokument.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"
#include "render/Bildmalning.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace
{

// The screen pixels one line of a wheel's notch scrolls, at every zoom.
constexpr double kRadPixlar = 20.0;

int Px(double v)
{
    return SaturateToInt(std::floor(v));
}

bool Tryck(DocumentView& fonster, const QMouseEvent& e, bool dubbel)
{
    Gest& gest = GestFor(fonster);
    // A press while a gesture is still taken: its release went elsewhere.
    AvbrytGest(fonster);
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

bool Slapp(DocumentView& fonster, const QMouseEvent& e)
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

bool Rorelse(DocumentView& fonster, const QMouseEvent& e)
{
    const int X = Px(e.position().x());
    const int Y = Px(e.position().y());
    if (e.buttons() == Qt::NoButton) {
        // No button held while a gesture is taken: its release went elsewhere.
        AvbrytGest(fonster);
        huvudbilden_MouseMove(fonster, X, Y);
    } else if (e.buttons().testFlag(Qt::LeftButton) && GestFor(fonster).tagen) {
        huvudbilden_MouseDrag(fonster, X, Y);
    }
    return true;
}

// A wheel turned by `pixlar` screen pixels as whole document units at the zoom;
// the rest waits for the next event.
int Hela(double& rest, double pixlar, float zoom)
{
    rest += -pixlar / double(zoom);
    const int hela = Trunc(rest);
    rest -= hela;
    return hela;
}

// A touchpad reports the pixels it moved; a wheel reports eighths of a degree,
// 120 a notch, which scrolls the desktop's wheel lines of kRadPixlar pixels each.
QPointF HjulPixlar(const QWheelEvent& e)
{
    if (!e.pixelDelta().isNull())
        return QPointF(e.pixelDelta());
    return QPointF(e.angleDelta()) / 120.0 * QApplication::wheelScrollLines() * kRadPixlar;
}

bool Hjul(DocumentView& fonster, const QWheelEvent& e)
{
    fonster.document().endPendingEdits();
    Gest& gest = GestFor(fonster);
    const QPointF pixlar = HjulPixlar(e);
    const float zoom = BildZoom(fonster.document().analysis());
    const int dx = Hela(gest.hjulRestX, pixlar.x(), zoom);
    const int dy = Hela(gest.hjulRestY, pixlar.y(), zoom);
    return huvudbilden_MouseWheel(fonster, dx, dy);
}

Tangent TangentAv(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return Tangent::Vanster;
    case Qt::Key_Right:
        return Tangent::Hoger;
    case Qt::Key_Up:
        return Tangent::Upp;
    case Qt::Key_Down:
        return Tangent::Ned;
    case Qt::Key_Backspace:
        return Tangent::Backsteg;
    case Qt::Key_Delete:
        return Tangent::Radera;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Tangent::Tabb;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Tangent::Retur;
    default:
        return Tangent::Annan;
    }
}

bool Tangenttryck(DocumentView& fonster, const QKeyEvent& e)
{
    const bool shift = e.modifiers().testFlag(Qt::ShiftModifier) || e.key() == Qt::Key_Backtab;
    return huvudbilden_KeyDown(fonster, TangentAv(e.key()), shift);
}

bool Kontextmeny(DocumentView& fonster, const QContextMenuEvent& e)
{
    const QStringList poster = huvudbilden_ConstructContextualMenu(fonster);
    const int vald = Ui().popupMenu(poster, e.globalPos());
    if (vald >= 0 && vald < poster.size())
        huvudbilden_ContextualMenuAction(fonster, poster[vald]);
    return true;
}

} // namespace

bool BildInteraktion(DocumentView& fonster, QEvent& event)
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
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
    case QEvent::Hide:
        // The release of a gesture under way will not come here.
        AvbrytGest(fonster);
        return false;
    default:
        return false;
    }
}
