/*
 * Keeps one Gest as a direct child of each picture pane, so the handlers share it and Qt deletes
 * it with the pane.
 */
#include "interaction/Gest.h"

#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "model/Dokument.h"

#include <QWidget>

Gest& GestFor(DocumentView& fonster)
{
    if (auto* gest = fonster.picturePane().findChild<Gest*>(QString(), Qt::FindDirectChildrenOnly))
        return *gest;
    return *new Gest(&fonster.picturePane());
}

void AvbrytGest(DocumentView& fonster)
{
    Gest& gest = GestFor(fonster);
    // BildInteraktion calls this at each press and hover, so an idle pane must leave here without
    // a repaint.
    if (!gest.tagen && !fonster.document().analysis().isDragging)
        return;
    gest.tagen = false;
    gest.dubbelklick = false;
    gest.tryckt.reset();
    fonster.picturePane().setCursor(Qt::ArrowCursor);
    // The preview goes.
    fonster.document().change(AnalysisDocument::Picture, [](Dokument& dok) {
        dok.isDragging = false;
        dok.isChangingWidth = false;
        dok.isChangingHeight = false;
    });
}
