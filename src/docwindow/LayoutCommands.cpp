// The sizing and placing commands: fitting sizes, resetting them, placing every
// element again, spreading and gathering the parts; each ends with the scroll
// ranges and an undo snapshot.
#include "docwindow/HandelseFonster.h"
#include "layout/Avstand.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"

void HandelseFonster::mJusteraStorlek()
{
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
