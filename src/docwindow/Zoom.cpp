// The zoom steps and the window's zoom commands.
#include "docwindow/Zoom.h"

#include "docwindow/HandelseFonster.h"
#include "platform/UserInteraction.h"
#include "render/Bildmalning.h"

ZoomSteg ZoomaIn(double skala)
{
    const double ny = skala * kZoomInSteg;
    if (ny >= kZoomInGrans)
        return { kStorstaSkala, true };
    return { ny, false };
}

ZoomSteg ZoomaUt(double skala)
{
    const double ny = skala * kZoomUtSteg;
    if (ny <= kMinstaSkala)
        return { kMinstaSkala, true };
    return { ny, false };
}

void HandelseFonster::Zooma(double skala, bool pip)
{
    if (pip)
        Ui().beep();
    dok.DokumentParametrar.setValue(QStringLiteral("bildSkala"), skala);
    m_document.SetScrollValues();
}

bool HandelseFonster::_ViewZoomain_Action()
{
    const ZoomSteg steg = ZoomaIn(BildSkala(dok.DokumentParametrar));
    Zooma(steg.skala, steg.pip);
    return true;
}

bool HandelseFonster::_ViewZoomut_Action()
{
    const ZoomSteg steg = ZoomaUt(BildSkala(dok.DokumentParametrar));
    Zooma(steg.skala, steg.pip);
    return true;
}

bool HandelseFonster::_ViewVerkligStorlek_Action()
{
    Zooma(kStandardSkala, false);
    return true;
}
