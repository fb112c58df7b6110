// New Event: a new event, filled in its dialog, goes where the placement dialog
// says; the events after it move along to follow it.
#include "dialogs/EditHandelseFonster.h"
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/widgets/Andringssekvens.h"
#include "editing/widgets/Kommandon.h"
#include "layout/MinStorlek.h"
#include "model/Dokument.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

void mNyHandelse(DocumentView& fonster)
{
    Dokument& dok = fonster.document().dok;
    std::optional<ElementPlats> plats;
    if (dok.valtElement) {
        if (dok.valtElement->kind() != ElementKind::Handelse) {
            Ui().showMessage(DynStrings::strMessageH());
            return;
        }
        plats = HittaElement(dok, *dok.valtElement);
        if (!plats)
            return;
    }
    const qsizetype valdIndex = plats ? plats->handelseIndex : -1;
    // The number the event would have right after the selected one (1 with none).
    const qsizetype nummer = valdIndex + 2;
    auto handelse = Handelse::Create(NyTitel(DynStrings::strH()), plats ? plats->handelse : nullptr);
    handelse->IDNRStr = QLatin1Char('H') + QString::number(nummer);
    handelse->DefineKolumner(dok.HKolumnNamn);
    if (!EditHandelseFonster(fonster.dialogParent()).DoDialog(handelse))
        return;
    TaFlaggor(*handelse, dok.HKolumnRitas, dok.HKolumnRitas.size());
    const qsizetype index = SattInHandelse(fonster, handelse, valdIndex);
    handelse->toppjustering = dok.DokumentParametrar.value(QStringLiteral("toppJusteradeH"), true).toBoolean();
    // Measured while the temporary id is in place; the renumbering follows.
    JusteraMinStorlek(*handelse);
    Markera(dok, handelse);
    fonster.document().RenumberAll();
    PlaceraInsatt(dok, index, valdIndex);
    EfterNyttElement(fonster, *handelse);
}
