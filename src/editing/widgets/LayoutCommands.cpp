// The sizing and placing commands: fitting sizes, resetting them, placing every
// element again, spreading and gathering the parts, a copied look; each ends
// with the scroll ranges and an undo snapshot.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/widgets/Kommandon.h"
#include "layout/MinStorlek.h"
#include "platform/UserInteraction.h"

namespace
{
// Sizes change the boxes: every element is placed again, measured and recorded.
constexpr AnalysisDocument::Aspects kSizes
    = AnalysisDocument::Place | AnalysisDocument::Snapshot | AnalysisDocument::Picture;
} // namespace

void mJusteraStorlek(DocumentView& fonster)
{
    fonster.document().change(kSizes, [](Dokument& dok) {
        if (dok.valtElement)
            JusteraMinStorlek(*dok.valtElement);
        else
            JusteraAllasStorlek(dok);
    });
}

void mResetStorlek(DocumentView& fonster)
{
    fonster.document().change(kSizes, [](Dokument& dok) {
        if (dok.valtElement)
            ResetMinStorlek(*dok.valtElement);
        else
            ResetAllasStorlek(dok);
    });
}

void PlaceringsKommando(DocumentView& fonster, void (*kommando)(Dokument&))
{
    // The command places what it moves itself: the change measures and records it.
    fonster.document().change(AnalysisDocument::Measure | AnalysisDocument::Snapshot, kommando);
}

void PasteAppearance(DocumentView& fonster)
{
    fonster.document().apply([](Dokument& dok) -> AnalysisDocument::Aspects {
        const std::shared_ptr<QORSObjekt> valt = dok.valtElement;
        if (!valt || !kopieratElement) {
            Ui().beep();
            return AnalysisDocument::Nothing;
        }
        // A selection that is no longer part of the analysis takes nothing.
        if (!HittaElement(dok, *valt))
            return AnalysisDocument::Nothing;
        // A new look changes the element's size: its row and its barrier's label
        // are laid out again.
        valt->SetSammaUtseende(*kopieratElement);
        return kSizes;
    });
}
