// File > Create Text Document: the running text of the analysis in a new
// text-document window.
#include "exchange/LopText.h"

#include "docwindow/HandelseFonster.h"
#include "exchange/widgets/LopTextFonster.h"
#include "exchange/widgets/Utbyte.h"

void SkapaLopText(HandelseFonster& fonster)
{
    auto* lopText = new LopTextFonster;
    BuildRunningText(fonster.dok, *fonster.stiladeTexten);
    lopText->ShowThisText(*fonster.stiladeTexten, fonster.dok.titel, Exportmapp(fonster.dok));
}
