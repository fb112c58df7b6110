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
    // The text's bold runs are kept with the analysis, which nothing else shows.
    dokument.change(
        AnalysisDocument::Nothing, [&dokument](Dokument& dok) { BuildRunningText(dok, dokument.runningText); });
    const Dokument& dok = dokument.analysis();
    lopText->ShowThisText(dokument.runningText, dok.titel, Exportmapp(dok));
}
