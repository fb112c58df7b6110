// The press, the drag, the hover, the wheel and the double click.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/widgets/Kommandon.h"
#include "interaction/Bildhandelser.h"
#include "interaction/Bildpunkt.h"
#include "interaction/Gest.h"
#include "interaction/Traff.h"
#include "model/Avvikelse.h"
#include "model/Dokument.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"

#include <QWidget>

bool huvudbilden_MouseDown(DocumentView& fonster, int X, int Y, bool kontextklick)
{
    Dokument& dok = fonster.document().dok;
    const Punkt p = DokumentPunkt(fonster, X, Y);
    emit fonster.document().endPendingEdits();
    fonster.picturePane().setFocus(Qt::MouseFocusReason);
    dok.isChangingHeight = false;
    dok.isChangingWidth = false;
    // Only this press decides which box of a deviation the selection means.
    const Traff traff = Hitta(dok, p.x, p.y);
    Markera(dok, traff.element);
    emit fonster.document().selectionChanged();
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
        fonster.picturePane().setCursor(Qt::ClosedHandCursor);
    return true;
}

void huvudbilden_MouseDrag(DocumentView& fonster, int X, int Y)
{
    Dokument& dok = fonster.document().dok;
    dok.isDragging = true;
    dok.mPosX = X;
    dok.mPosY = Y;
    if (X != dok.lastX || Y != dok.lastY)
        emit fonster.document().pictureChanged();
    dok.lastX = X;
    dok.lastY = Y;
}

void huvudbilden_MouseMove(DocumentView& fonster, int X, int Y)
{
    const Punkt p = DokumentPunkt(fonster, X, Y);
    const std::shared_ptr<QORSObjekt> e = InObjekt(fonster.document().dok, p.x, p.y);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (e)
        cursor = PointInsideChangeWidth(*e, p.x, p.y) ? Qt::SizeHorCursor
            : PointInsideChangeHeight(*e, p.x, p.y)   ? Qt::SizeVerCursor
                                                      : Qt::OpenHandCursor;
    if (fonster.picturePane().cursor().shape() != cursor)
        fonster.picturePane().setCursor(cursor);
}

bool huvudbilden_MouseWheel(DocumentView& fonster, int deltaX, int deltaY)
{
    const QPoint forra = fonster.scrollPosition();
    fonster.scrollPictureTo(SaturateToInt(qint64(forra.x()) + deltaX), SaturateToInt(qint64(forra.y()) + deltaY));
    return true;
}

void huvudbilden_DoubleClick(DocumentView& fonster)
{
    if (fonster.document().dok.valtElement)
        RedigeraElement(fonster, fonster.document().dok.valtElement);
    else
        Ui().beep();
}
