#include "interaction/Gest.h"

#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"

Gest& GestFor(HandelseFonster& fonster)
{
    if (auto* gest = fonster.huvudbilden->findChild<Gest*>(QString(), Qt::FindDirectChildrenOnly))
        return *gest;
    return *new Gest(fonster.huvudbilden);
}

void AvbrytGest(HandelseFonster& fonster)
{
    Gest& gest = GestFor(fonster);
    Dokument& dok = fonster.dok;
    if (!gest.tagen && !dok.isDragging)
        return;
    gest.tagen = false;
    gest.dubbelklick = false;
    gest.tryckt.reset();
    dok.isDragging = false;
    dok.isChangingWidth = false;
    dok.isChangingHeight = false;
    fonster.huvudbilden->setCursor(Qt::ArrowCursor);
    fonster.huvudbilden->update();
}
