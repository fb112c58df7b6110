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
    Dokument& dok = fonster.document().dok;
    if (!gest.tagen && !dok.isDragging)
        return;
    gest.tagen = false;
    gest.dubbelklick = false;
    gest.tryckt.reset();
    dok.isDragging = false;
    dok.isChangingWidth = false;
    dok.isChangingHeight = false;
    fonster.picturePane().setCursor(Qt::ArrowCursor);
    emit fonster.document().pictureChanged();
}
