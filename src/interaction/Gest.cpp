#include "interaction/Gest.h"

#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"

Gest& GestFor(HandelseFonster& fonster)
{
    if (auto* gest = fonster.huvudbilden->findChild<Gest*>(QString(), Qt::FindDirectChildrenOnly))
        return *gest;
    return *new Gest(fonster.huvudbilden);
}
