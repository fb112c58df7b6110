// The picture's scroll ranges.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "layout/Placering.h"
#include "layout/Skrollomfang.h"
#include "render/Bildmalning.h"

#include <QScrollBar>

void HandelseFonster::updateScrollRanges()
{
    // Before the window has opened there are no parameters to lay out with.
    if (dok.DokumentParametrar.isEmpty())
        return;
    AnpassaPositionSetYtterstaPunkten(dok);
    const Skrollomfang omfang = BeraknaSkrollomfang(
        dok.ytterstaPunkten, BildSkala(dok.DokumentParametrar), huvudbilden->width(), huvudbilden->height());
    hScroll->setMaximum(omfang.hMaximum);
    vScroll->setMaximum(omfang.vMaximum);
    hScroll->setPageStep(omfang.hSidsteg);
    vScroll->setPageStep(omfang.vSidsteg);
    huvudbilden->update();
}
