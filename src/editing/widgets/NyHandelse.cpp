// New Event.
#include "app/DynStrings.h"
#include "docwindow/HandelseFonster.h"
#include "editing/widgets/Kommandon.h"
#include "platform/UserInteraction.h"

void mNyHandelse(HandelseFonster& fonster)
{
    const auto& valt = fonster.dok.valtElement;
    if (valt && valt->kind() != ElementKind::Handelse)
        Ui().showMessage(DynStrings::strMessageH());
}
