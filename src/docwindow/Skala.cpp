// Zoom, scroll ranges, and the document operations that end in a refresh of the
// picture: placement, snapshots, undo and redo, and the layout commands.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "docwindow/Zoom.h"
#include "editing/Undo.h"
#include "layout/Avstand.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"
#include "layout/Skrollomfang.h"
#include "platform/UserInteraction.h"
#include "render/Bildmalning.h"
#include "table/Tabell.h"

#include <QScrollBar>

// Changes the document, then brings the scroll bars, the picture and the undo history into line
// with it. SetScrollValues is the step these paths share: it derives the scroll ranges from the
// drawing's far corner at the current scale and asks for a repaint. Zooming takes no undo
// snapshot, while the layout commands take one as their last step. Undo and redo pass what was
// read to EfterLasning, which refills the table before it sets the ranges.
void HandelseFonster::SetScrollValues()
{
    // Before the window has opened there are no parameters to lay out with.
    if (dok.DokumentParametrar.isEmpty())
        return;
    // Comes before the ranges are computed, because BeraknaSkrollomfang works from
    // dok.ytterstaPunkten.
    AnpassaPositionSetYtterstaPunkten(dok);
    const Skrollomfang omfang = BeraknaSkrollomfang(
        dok.ytterstaPunkten, BildSkala(dok.DokumentParametrar), huvudbilden->width(), huvudbilden->height());
    hScroll->setMaximum(omfang.hMaximum);
    vScroll->setMaximum(omfang.vMaximum);
    hScroll->setPageStep(omfang.hSidsteg);
    vScroll->setPageStep(omfang.vSidsteg);
    huvudbilden->update();
}

void HandelseFonster::Zooma(double skala, bool pip)
{
    if (pip)
        Ui().beep();
    // Stored before SetScrollValues, which reads the scale back through BildSkala to size the
    // ranges.
    dok.DokumentParametrar.setValue(QStringLiteral("bildSkala"), skala);
    SetScrollValues();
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

void HandelseFonster::JusteraAllasPositioner()
{
    ::JusteraAllasPositioner(dok);
}

void HandelseFonster::UndoSaveState()
{
    ::UndoSaveState(dok);
    VisaTitel();
    Event_EnableMenuItems();
}

// An empty result means nothing was read, so only the title and the menu items are refreshed.
void HandelseFonster::EfterLasning(const std::optional<ReadReport>& lasning)
{
    if (lasning && lasning->outcome == LasResultat::StangFonster) {
        // The messages are shown before close, and the return leaves the table and ranges as they
        // were.
        ShowMessages(lasning->messages);
        close();
        return;
    }
    if (lasning) {
        SetKolumnNamnen(*this, QStringLiteral("H"));
        // The reader has already given the elements their drawn-field flags.
        FyllTabellen(*this);
        SetScrollValues();
    }
    VisaTitel();
    Event_EnableMenuItems();
    // Told once the window shows what was read.
    if (lasning)
        ShowMessages(lasning->messages);
}

void HandelseFonster::UndoPrevState()
{
    EfterLasning(::UndoPrevState(dok));
}

void HandelseFonster::UndoNextState()
{
    EfterLasning(::UndoNextState(dok));
}

void HandelseFonster::PlaceraOchSpara()
{
    // The snapshot comes last, so it records the elements after placement and after
    // SetScrollValues has worked on the document.
    JusteraAllasPositioner();
    SetScrollValues();
    UndoSaveState();
}

void HandelseFonster::mJusteraStorlek()
{
    // With an element selected only that one is resized; without a selection the whole document
    // is. Positions are then adjusted for all elements in either case.
    if (dok.valtElement)
        JusteraMinStorlek(*dok.valtElement);
    else
        JusteraAllasStorlek(dok);
    PlaceraOchSpara();
}

void HandelseFonster::mResetStorlek()
{
    if (dok.valtElement)
        ResetMinStorlek(*dok.valtElement);
    else
        ResetAllasStorlek(dok);
    PlaceraOchSpara();
}

bool HandelseFonster::_ElementJusteraStorlek_Action()
{
    mJusteraStorlek();
    return true;
}

void HandelseFonster::mJusteraPositioner()
{
    PlaceringsKommando(::mJusteraPositioner);
}

bool HandelseFonster::_ElementJusteraPositioner_Action()
{
    mJusteraPositioner();
    return true;
}

// Runs a command that places the elements itself, so unlike PlaceraOchSpara it makes no call to
// JusteraAllasPositioner.
bool HandelseFonster::PlaceringsKommando(void (*kommando)(Dokument&))
{
    kommando(dok);
    SetScrollValues();
    UndoSaveState();
    return true;
}

bool HandelseFonster::_AnalysdelGles_Action()
{
    return PlaceringsKommando(AnalysdelGles);
}

bool HandelseFonster::_AnalysdelIhop_Action()
{
    return PlaceringsKommando(AnalysdelIhop);
}
