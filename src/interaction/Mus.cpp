// The press, the drag, the hover, the wheel and the double click.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "editing/widgets/Kommandon.h"
#include "interaction/Bildhandelser.h"
#include "interaction/Bildpunkt.h"
#include "interaction/Gest.h"
#include "interaction/Traff.h"
#include "model/Avvikelse.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

#include <QScrollBar>

bool huvudbilden_MouseDown(HandelseFonster& fonster, int X, int Y, bool kontextklick)
{
    Dokument& dok = fonster.dok;
    const Punkt p = DokumentPunkt(fonster, X, Y);
    fonster.huvudtabellen->StangCellEditor();
    fonster.huvudbilden->setFocus(Qt::MouseFocusReason);
    dok.isChangingHeight = false;
    dok.isChangingWidth = false;
    // Only this press decides which box of a deviation the selection means.
    const Traff traff = Hitta(dok, p.x, p.y);
    Markera(dok, traff.element);
    SetTabellSelection(fonster);
    if (traff.element && traff.element->kind() == ElementKind::Avvikelse)
        static_cast<Avvikelse&>(*traff.element).andraRutanMarkerad = traff.andraRutan;
    if (kontextklick)
        return false;
    dok.firstX = X;
    dok.firstY = Y;
    const std::shared_ptr<QORSObjekt> e = dok.valtElement;
    GestFor(fonster).tryckt = e;
    if (!e)
        return true;
    if (PointInsideChangeWidth(*e, p.x, p.y))
        dok.isChangingWidth = true;
    else if (PointInsideChangeHeight(*e, p.x, p.y))
        dok.isChangingHeight = true;
    else if (e->kind() == ElementKind::Fritext || e->kind() == ElementKind::Handelse)
        fonster.huvudbilden->setCursor(Qt::ClosedHandCursor);
    return true;
}

void huvudbilden_MouseDrag(HandelseFonster& fonster, int X, int Y)
{
    Dokument& dok = fonster.dok;
    dok.isDragging = true;
    dok.mPosX = X;
    dok.mPosY = Y;
    if (X != dok.lastX || Y != dok.lastY)
        fonster.huvudbilden->update();
    dok.lastX = X;
    dok.lastY = Y;
}

void huvudbilden_MouseMove(HandelseFonster& fonster, int X, int Y)
{
    const Punkt p = DokumentPunkt(fonster, X, Y);
    const std::shared_ptr<QORSObjekt> e = InObjekt(fonster.dok, p.x, p.y);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (e)
        cursor = PointInsideChangeWidth(*e, p.x, p.y) ? Qt::SizeHorCursor
            : PointInsideChangeHeight(*e, p.x, p.y)   ? Qt::SizeVerCursor
                                                      : Qt::OpenHandCursor;
    if (fonster.huvudbilden->cursor().shape() != cursor)
        fonster.huvudbilden->setCursor(cursor);
}

bool huvudbilden_MouseWheel(HandelseFonster& fonster, int deltaX, int deltaY)
{
    fonster.vScroll->setValue(SaturateToInt(qint64(fonster.vScroll->value()) + deltaY));
    fonster.hScroll->setValue(SaturateToInt(qint64(fonster.hScroll->value()) + deltaX));
    return true;
}

void huvudbilden_DoubleClick(HandelseFonster& fonster)
{
    if (fonster.dok.valtElement)
        RedigeraElement(fonster, fonster.dok.valtElement);
    else
        Ui().beep();
}
