// Delete with its confirmation.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/Raderingsfraga.h"
#include "editing/widgets/Kommandon.h"
#include "model/Dokument.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

void RaderaValtElement(DocumentView& fonster)
{
    // A document that does not store visaVarningar counts as one that asks, since the lookup falls
    // back to true.
    RaderaValtElement(fonster,
        fonster.document().analysis().DokumentParametrar.value(QStringLiteral("visaVarningar"), true).toBoolean());
}

void RaderaValtElement(DocumentView& fonster, bool fragaForst)
{
    fonster.document().apply([&fonster, fragaForst](Dokument& dok) -> AnalysisDocument::Aspects {
        // A shared pointer of its own keeps the element alive while the question is open and after
        // the analysis lets go of it.
        const std::shared_ptr<QORSObjekt> valt = dok.valtElement;
        if (!valt) {
            if (fragaForst)
                Ui().showMessage(DynStrings::strNoDelete());
            return AnalysisDocument::Nothing;
        }
        const auto plats = HittaElement(dok, *valt);
        if (!plats)
            return AnalysisDocument::Nothing;
        // The frame goes while the question is asked; a cancelled delete draws it again.
        valt->markeratElement = false;
        if (fragaForst) {
            const Question fraga { DynStrings::strVarning(), RaderingsFraga(*valt),
                { DynStrings::strOK(), DynStrings::strCancel() }, 0, 1, fonster.dialogParent() };
            // OK is button 0, so every other answer counts as a cancel.
            if (Ui().ask(fraga) != 0) {
                // The frame comes back only if the element is still the selection once the
                // question closes. Nothing but the frame changed, so a redraw is enough and no
                // snapshot is recorded.
                valt->markeratElement = dok.valtElement == valt;
                return AnalysisDocument::Picture;
            }
        }
        TaBortElement(dok, *valt, *plats);
        // Left in place, the selection would keep a removed element, which later commands could
        // not find.
        dok.valtElement.reset();
        return AnalysisDocument::kEdit;
    });
}
