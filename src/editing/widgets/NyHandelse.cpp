// New Event: a new event, filled in its dialog, goes where the placement dialog
// says; the events after it move along to follow it.
#include "dialogs/EditHandelseFonster.h"
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/Handelselista.h"
#include "editing/widgets/Andringssekvens.h"
#include "editing/widgets/Kommandon.h"
#include "layout/MinStorlek.h"
#include "model/Dokument.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

namespace
{
// The new event, filled in its dialog and inserted where the placement dialog
// says; none when the selection takes none or the dialog was cancelled.
std::shared_ptr<Handelse> NyHandelse(DocumentView& fonster, Dokument& dok)
{
    std::optional<ElementPlats> plats;
    if (dok.valtElement) {
        if (dok.valtElement->kind() != ElementKind::Handelse) {
            Ui().showMessage(DynStrings::strMessageH());
            return nullptr;
        }
        plats = HittaElement(dok, *dok.valtElement);
        if (!plats)
            return nullptr;
    }
    const qsizetype valdIndex = plats ? plats->handelseIndex : -1;
    // The number the event would have right after the selected one (1 with none).
    const qsizetype nummer = valdIndex + 2;
    auto handelse = Handelse::Create(NyTitel(DynStrings::strH()), plats ? plats->handelse : nullptr);
    handelse->IDNRStr = QLatin1Char('H') + QString::number(nummer);
    handelse->DefineKolumner(dok.HKolumnNamn);
    if (!EditHandelseFonster(fonster.dialogParent()).DoDialog(handelse))
        return nullptr;
    TaFlaggor(*handelse, dok.HKolumnRitas, dok.HKolumnRitas.size());
    const qsizetype index = SattInHandelse(fonster, dok, handelse, valdIndex);
    handelse->toppjustering = dok.DokumentParametrar.value(QStringLiteral("toppJusteradeH"), true).toBoolean();
    // Measured while the temporary id is in place; the numbers follow before the
    // events after it move along, as the placement of the chain reads them.
    JusteraMinStorlek(*handelse);
    Markera(dok, handelse);
    RenumberAll(dok);
    PlaceraInsatt(dok, index, valdIndex);
    return handelse;
}
} // namespace

void mNyHandelse(DocumentView& fonster)
{
    std::shared_ptr<Handelse> ny;
    fonster.document().apply([&fonster, &ny](Dokument& dok) -> AnalysisDocument::Aspects {
        ny = NyHandelse(fonster, dok);
        return ny ? AnalysisDocument::kEdit : AnalysisDocument::Nothing;
    });
    if (ny)
        VisaNyttElement(fonster, *ny);
}
