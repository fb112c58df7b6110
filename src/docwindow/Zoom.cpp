// The zoom steps and the window's zoom commands.
#include "docwindow/Zoom.h"

#include "docwindow/HandelseFonster.h"
#include "platform/UserInteraction.h"
#include "render/Bildmalning.h"

// Turns a zoom command into a new scale: the current one is multiplied by a step, held at a bound,
// and passed to Zooma, which beeps at the bound and stores it in the document.
ZoomSteg ZoomaIn(double skala)
{
    const double ny = skala * kZoomInSteg;
    // From 4.7 a step gives 5.875, which is kept; from 4.8 it gives 6.0, which becomes
    // kStorstaSkala.
    if (ny >= kZoomInGrans)
        return { kStorstaSkala, true };
    return { ny, false };
}

ZoomSteg ZoomaUt(double skala)
{
    const double ny = skala * kZoomUtSteg;
    // From 0.6 a step gives 0.48, which becomes 0.512.
    if (ny <= kMinstaSkala)
        return { kMinstaSkala, true };
    return { ny, false };
}

void HandelseFonster::Zooma(double skala, bool pip)
{
    if (pip)
        Ui().beep();
    // The scale is a view setting: the scroll ranges follow, nothing is recorded.
    m_document.change(AnalysisDocument::Measure,
        [skala](Dokument& dok) { dok.DokumentParametrar.setValue(QStringLiteral("bildSkala"), skala); });
}

bool HandelseFonster::_ViewZoomain_Action()
{
    const ZoomSteg steg = ZoomaIn(BildSkala(analysis().DokumentParametrar));
    Zooma(steg.skala, steg.pip);
    return true;
}

bool HandelseFonster::_ViewZoomut_Action()
{
    const ZoomSteg steg = ZoomaUt(BildSkala(analysis().DokumentParametrar));
    Zooma(steg.skala, steg.pip);
    return true;
}

bool HandelseFonster::_ViewVerkligStorlek_Action()
{
    Zooma(kStandardSkala, false);
    return true;
}
