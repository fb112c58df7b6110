// File > Create Text Document: the running text of the analysis in a new
// text-document window.
#include "exchange/LopText.h"

#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "exchange/widgets/LopTextFonster.h"
#include "exchange/widgets/Utbyte.h"
#include "model/Dokument.h"

void SkapaLopText(DocumentView& fonster)
{
    AnalysisDocument& dokument = fonster.document();
    auto* lopText = new LopTextFonster;
    BuildRunningText(dokument.dok, dokument.runningText);
    lopText->ShowThisText(dokument.runningText, dokument.dok.titel, Exportmapp(dokument.dok));
}
