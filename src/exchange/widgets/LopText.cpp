// File > Create Text Document: the running text of the analysis in a new
// text-document window.
#include "exchange/LopText.h"

#include "docview/DocumentView.h"
#include "exchange/widgets/LopTextFonster.h"
#include "exchange/widgets/Utbyte.h"
#include "model/Dokument.h"

void SkapaLopText(DocumentView& fonster)
{
    auto* lopText = new LopTextFonster;
    BuildRunningText(fonster.document(), fonster.runningText());
    lopText->ShowThisText(fonster.runningText(), fonster.document().titel, Exportmapp(fonster.document()));
}
