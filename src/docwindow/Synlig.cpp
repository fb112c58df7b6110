// The picture's scroll ranges.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "layout/Skrollomfang.h"
#include "render/Bildmalning.h"

#include <QScrollBar>

void HandelseFonster::updateScrollRanges()
{
    // Before the window has opened there are no parameters to lay out with.
    if (analysis().DokumentParametrar.isEmpty())
        return;
    // The document has measured the drawing: the window only reads its far corner.
    const Skrollomfang omfang = BeraknaSkrollomfang(analysis().ytterstaPunkten,
        BildSkala(analysis().DokumentParametrar), huvudbilden->width(), huvudbilden->height());
    hScroll->setMaximum(omfang.hMaximum);
    vScroll->setMaximum(omfang.vMaximum);
    hScroll->setPageStep(omfang.hSidsteg);
    vScroll->setPageStep(omfang.vSidsteg);
    huvudbilden->update();
}
