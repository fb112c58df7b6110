// New Deviation, New Barrier, New Cause and New Text Box: each adds one part to
// the selected element through the part's edit dialog. An event has at most one
// deviation and one barrier: when it has one, that one opens instead.
#include "dialogs/EditAvvikelseFonster.h"
#include "dialogs/EditBarriarFonster.h"
#include "dialogs/EditOrsakFonster.h"
#include "dialogs/EditTextFonster.h"
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/Handelselista.h"
#include "editing/widgets/Andringssekvens.h"
#include "editing/widgets/Kommandon.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

namespace
{
// The selection when it is one of the kinds the command takes and part of the
// analysis. A selection of another kind (or none) is refused with a beep and the
// message; one that has left the analysis makes the command do nothing.
std::optional<ElementPlats> ValdAgare(
    const Dokument& dok, std::initializer_list<ElementKind> sorter, const QString& meddelande)
{
    const auto& valt = dok.valtElement;
    if (!valt || std::find(sorter.begin(), sorter.end(), valt->kind()) == sorter.end()) {
        Ui().beep();
        Ui().showMessage(meddelande);
        return std::nullopt;
    }
    return HittaElement(dok, *valt);
}

std::optional<ElementPlats> ValdHandelse(const Dokument& dok, const QString& meddelande)
{
    return ValdAgare(dok, { ElementKind::Handelse }, meddelande);
}

// A new part of the event titled "New " + its kind, with the id it carries while
// its dialog is open: "H3-A", "H3-T".
template <typename Del>
std::shared_ptr<Del> NyDel(const ElementPlats& plats, const QString& sort, const QString& bokstav)
{
    auto del = Del::Create(NyTitel(sort), plats.handelse);
    del->IDNRStr = QLatin1Char('H') + QString::number(plats.handelseIndex + 1) + QLatin1Char('-') + bokstav;
    return del;
}

// After OK: the part is selected and sized; the change renumbers every id.
AnalysisDocument::Aspects NyDelKlar(Dokument& dok, const std::shared_ptr<QORSObjekt>& del)
{
    Markera(dok, del);
    JusteraMinStorlek(*del);
    return AnalysisDocument::kEdit;
}

// Runs a command that makes a part as one change of the document; the new part,
// if any, then comes into view.
void LaggTillDel(DocumentView& fonster,
    const std::function<AnalysisDocument::Aspects(Dokument&, std::shared_ptr<QORSObjekt>&)>& kommando)
{
    std::shared_ptr<QORSObjekt> ny;
    fonster.document().apply([&kommando, &ny](Dokument& dok) { return kommando(dok, ny); });
    if (ny)
        VisaNyttElement(fonster, *ny);
}
} // namespace

void mNyAvvikelse(DocumentView& fonster)
{
    LaggTillDel(fonster, [&fonster](Dokument& dok, std::shared_ptr<QORSObjekt>& ny) -> AnalysisDocument::Aspects {
        const auto plats = ValdHandelse(dok, DynStrings::strMessageA());
        if (!plats)
            return AnalysisDocument::Nothing;
        const std::shared_ptr<Handelse>& handelse = plats->handelse;
        const bool fanns = handelse->HarAvvikelse();
        const auto del
            = fanns ? handelse->Avvikelsen : NyDel<Avvikelse>(*plats, DynStrings::strA(), QStringLiteral("A"));
        EditAvvikelseFonster dialog(fonster.dialogParent());
        const bool ok = dialog.DoDialog(del);
        TaFlaggor(*del, dok.AKolumnRitas, 7);
        if (ok) {
            handelse->Avvikelsen = del;
            ny = del;
            return NyDelKlar(dok, del);
        }
        if (fanns && dialog.elementAndrat()) {
            // Cancelled after a change that the dialog made at once: what is shown is kept.
            JusteraMinStorlek(*del);
            return AnalysisDocument::kEdit;
        }
        return AnalysisDocument::Nothing;
    });
}

void mNyBarrier(DocumentView& fonster)
{
    LaggTillDel(fonster, [&fonster](Dokument& dok, std::shared_ptr<QORSObjekt>& ny) -> AnalysisDocument::Aspects {
        const auto plats = ValdHandelse(dok, DynStrings::strMessageB());
        if (!plats)
            return AnalysisDocument::Nothing;
        const std::shared_ptr<Handelse>& handelse = plats->handelse;
        const auto del = handelse->HarBarriar() ? handelse->Barriaren
                                                : NyDel<Barriar>(*plats, DynStrings::strB(), QStringLiteral("B"));
        const bool ok = EditBarriarFonster(fonster.dialogParent()).DoDialog(del);
        TaFlaggor(*del, dok.BKolumnRitas, 5);
        if (!ok)
            return AnalysisDocument::Nothing;
        PlaceraMig(*del, GridSize(dok));
        del->textensYtaX = del->Xpos;
        handelse->Barriaren = del;
        ny = del;
        return NyDelKlar(dok, del);
    });
}

void mNyOrsak(DocumentView& fonster)
{
    LaggTillDel(fonster, [&fonster](Dokument& dok, std::shared_ptr<QORSObjekt>& ny) -> AnalysisDocument::Aspects {
        if (!ValdAgare(dok, { ElementKind::Handelse, ElementKind::Orsak }, DynStrings::strMessageO()))
            return AnalysisDocument::Nothing;
        const std::shared_ptr<QORSObjekt> agare = dok.valtElement;
        auto del = Orsak::Create(NyTitel(DynStrings::strO()), agare);
        del->IDNRStr = agare->IDNRStr + QLatin1Char('.') + QString::number(agare->GetAntalOrsaker() + 1);
        const bool ok = EditOrsakFonster(fonster.dialogParent()).DoDialog(del);
        TaFlaggor(*del, dok.OKolumnRitas, 5);
        if (!ok)
            return AnalysisDocument::Nothing;
        agare->AddOrsak(del);
        // Sized while the dialog's id is still in place; the renumbering follows.
        ny = del;
        return NyDelKlar(dok, del);
    });
}

void mNyText(DocumentView& fonster)
{
    LaggTillDel(fonster, [&fonster](Dokument& dok, std::shared_ptr<QORSObjekt>& ny) -> AnalysisDocument::Aspects {
        const auto plats = ValdHandelse(dok, DynStrings::strMessageT());
        if (!plats)
            return AnalysisDocument::Nothing;
        const auto del = NyDel<Fritext>(*plats, DynStrings::strT(), QStringLiteral("T"));
        if (!EditTextFonster(fonster.dialogParent()).DoDialog(del))
            return AnalysisDocument::Nothing;
        plats->handelse->AddFritext(del);
        TaFlaggor(*del, dok.TKolumnRitas, 5);
        Markera(dok, del);
        // A text box is measured with its final id, then set just above its event.
        RenumberAll(dok);
        JusteraMinStorlek(*del);
        PlaceraMig(*del, -1);
        ny = del;
        return AnalysisDocument::kEdit;
    });
}
