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

// Selects first and then tests the resize bands against the new selection, so one press can both
// choose an element and take hold of its edge.
bool huvudbilden_MouseDown(DocumentView& fonster, int X, int Y, bool kontextklick)
{
    AnalysisDocument& dokument = fonster.document();
    const Punkt p = DokumentPunkt(fonster, X, Y);
    // Done before the hit test, so that Hitta searches the document as the ended edits leave it.
    dokument.endPendingEdits();
    fonster.picturePane().setFocus(Qt::MouseFocusReason);
    // Only this press decides which box of a deviation the selection means.
    const Traff traff = Hitta(dokument.analysis(), p.x, p.y);
    // The resize flags are cleared here, for a context click too, because the code below only ever
    // sets them.
    dokument.change(AnalysisDocument::Selection, [&traff](Dokument& dok) {
        dok.isChangingHeight = false;
        dok.isChangingWidth = false;
        Markera(dok, traff.element);
        if (traff.element && traff.element->kind() == ElementKind::Avvikelse)
            static_cast<Avvikelse&>(*traff.element).andraRutanMarkerad = traff.andraRutan;
    });
    // A context click leaves tryckt, firstX and firstY as they were.
    if (kontextklick)
        return false;
    const std::shared_ptr<QORSObjekt> e = dokument.analysis().valtElement;
    // The release compares this with the selection of that moment. Being weak, it does not keep a
    // deleted element alive and then locks to null.
    GestFor(fonster).tryckt = e;
    // Where the gesture began and which edge it took hold of.
    dokument.change(AnalysisDocument::Nothing, [&](Dokument& dok) {
        // Kept in pixels: the release compares them with its own pixels and converts only the
        // distance to document units.
        dok.firstX = X;
        dok.firstY = Y;
        // Width is tried first, so a point inside both bands changes the width.
        if (e && PointInsideChangeWidth(*e, p.x, p.y))
            dok.isChangingWidth = true;
        else if (e && PointInsideChangeHeight(*e, p.x, p.y))
            dok.isChangingHeight = true;
    });
    const bool kant = dokument.analysis().isChangingWidth || dokument.analysis().isChangingHeight;
    // The closed hand is shown only for the two kinds that a release can move.
    if (e && !kant && (e->kind() == ElementKind::Fritext || e->kind() == ElementKind::Handelse))
        fonster.picturePane().setCursor(Qt::ClosedHandCursor);
    return true;
}

void huvudbilden_MouseDrag(DocumentView& fonster, int X, int Y)
{
    fonster.document().apply([X, Y](Dokument& dok) {
        // The preview follows the drag point: the picture paints again only when it moved.
        const bool flyttad = X != dok.lastX || Y != dok.lastY;
        dok.isDragging = true;
        dok.mPosX = X;
        dok.mPosY = Y;
        dok.lastX = X;
        dok.lastY = Y;
        // No aspect is reported for an unchanged point, though isDragging is set all the same.
        return flyttad ? AnalysisDocument::Aspects(AnalysisDocument::Picture) : AnalysisDocument::Aspects();
    });
}

void huvudbilden_MouseMove(DocumentView& fonster, int X, int Y)
{
    const Punkt p = DokumentPunkt(fonster, X, Y);
    const std::shared_ptr<QORSObjekt> e = InObjekt(fonster.document().analysis(), p.x, p.y);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // Tests the bands in the same order as the press, so the cursor names the edge a press would
    // take.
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
    // Added in 64 bits and then clamped: a position of 2147483647 plus 10 stays at 2147483647
    // instead of overflowing.
    fonster.scrollPictureTo(SaturateToInt(qint64(forra.x()) + deltaX), SaturateToInt(qint64(forra.y()) + deltaY));
    return true;
}

void huvudbilden_DoubleClick(DocumentView& fonster)
{
    // Runs after the second release has been committed, so the dialog opens on whatever is
    // selected by then.
    if (fonster.document().analysis().valtElement)
        RedigeraElement(fonster, fonster.document().analysis().valtElement);
    else
        Ui().beep();
}
