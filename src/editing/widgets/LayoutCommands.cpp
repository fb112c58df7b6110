// The sizing and placing commands: fitting sizes, resetting them, placing every
// element again, spreading and gathering the parts, a copied look; each ends
// with the scroll ranges and an undo snapshot.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/widgets/Kommandon.h"
#include "layout/MinStorlek.h"
#include "platform/UserInteraction.h"

void mJusteraStorlek(DocumentView& fonster)
{
    AnalysisDocument& dokument = fonster.document();
    if (dokument.dok.valtElement)
        JusteraMinStorlek(*dokument.dok.valtElement);
    else
        JusteraAllasStorlek(dokument.dok);
    dokument.PlaceraOchSpara();
}

void mResetStorlek(DocumentView& fonster)
{
    AnalysisDocument& dokument = fonster.document();
    if (dokument.dok.valtElement)
        ResetMinStorlek(*dokument.dok.valtElement);
    else
        ResetAllasStorlek(dokument.dok);
    dokument.PlaceraOchSpara();
}

void PlaceringsKommando(DocumentView& fonster, void (*kommando)(Dokument&))
{
    AnalysisDocument& dokument = fonster.document();
    kommando(dokument.dok);
    dokument.SetScrollValues();
    dokument.UndoSaveState();
}

void PasteAppearance(DocumentView& fonster)
{
    AnalysisDocument& dokument = fonster.document();
    const std::shared_ptr<QORSObjekt> valt = dokument.dok.valtElement;
    if (!valt || !kopieratElement) {
        Ui().beep();
        return;
    }
    // A selection that is no longer part of the analysis takes nothing.
    if (!HittaElement(dokument.dok, *valt))
        return;
    // A new look changes the element's size: its row and its barrier's label
    // are laid out again.
    valt->SetSammaUtseende(*kopieratElement);
    dokument.PlaceraOchSpara();
}
