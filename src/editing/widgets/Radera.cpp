// Delete with its confirmation.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/Raderingsfraga.h"
#include "editing/widgets/Andringssekvens.h"
#include "editing/widgets/Kommandon.h"
#include "model/Dokument.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

void RaderaValtElement(DocumentView& fonster)
{
    RaderaValtElement(
        fonster, fonster.document().dok.DokumentParametrar.value(QStringLiteral("visaVarningar"), true).toBoolean());
}

void RaderaValtElement(DocumentView& fonster, bool fragaForst)
{
    Dokument& dok = fonster.document().dok;
    const std::shared_ptr<QORSObjekt> valt = dok.valtElement;
    if (!valt) {
        if (fragaForst)
            Ui().showMessage(DynStrings::strNoDelete());
        return;
    }
    const auto plats = HittaElement(dok, *valt);
    if (!plats)
        return;
    // The frame goes while the question is asked; a cancelled delete draws it again.
    valt->markeratElement = false;
    if (fragaForst) {
        const Question fraga { DynStrings::strVarning(), RaderingsFraga(*valt),
            { DynStrings::strOK(), DynStrings::strCancel() }, 0, 1, fonster.dialogParent() };
        if (Ui().ask(fraga) != 0) {
            valt->markeratElement = dok.valtElement == valt;
            emit fonster.document().pictureChanged();
            return;
        }
    }
    TaBortElement(dok, *valt, *plats);
    fonster.document().RenumberAll();
    dok.valtElement.reset();
    EfterAndring(fonster);
}
