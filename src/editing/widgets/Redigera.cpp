// Edit Part: the element opens in the edit dialog of its kind.
#include "dialogs/EditAvvikelseFonster.h"
#include "dialogs/EditBarriarFonster.h"
#include "dialogs/EditHandelseFonster.h"
#include "dialogs/EditOrsakFonster.h"
#include "dialogs/EditTextFonster.h"
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/widgets/Kommandon.h"
#include "layout/MinStorlek.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

namespace
{
// True when the dialog left the element changed: after OK, or after a change
// that the dialog writes at once (the deviation dialog's Reset) and Cancel does
// not take back.
template <typename Dialog, typename Element>
bool Redigera(DocumentView& fonster, const std::shared_ptr<QORSObjekt>& element)
{
    Dialog dialog(fonster.dialogParent());
    const bool ok = dialog.DoDialog(std::static_pointer_cast<Element>(element));
    if constexpr (requires { dialog.elementAndrat(); })
        return ok || dialog.elementAndrat();
    return ok;
}

bool KorDialog(DocumentView& fonster, const std::shared_ptr<QORSObjekt>& element)
{
    switch (element->kind()) {
    case ElementKind::Handelse:
        return Redigera<EditHandelseFonster, Handelse>(fonster, element);
    case ElementKind::Orsak:
        return Redigera<EditOrsakFonster, Orsak>(fonster, element);
    case ElementKind::Barriar:
        return Redigera<EditBarriarFonster, Barriar>(fonster, element);
    case ElementKind::Avvikelse:
        return Redigera<EditAvvikelseFonster, Avvikelse>(fonster, element);
    case ElementKind::Fritext:
        return Redigera<EditTextFonster, Fritext>(fonster, element);
    }
    return false;
}
} // namespace

void RedigeraElement(DocumentView& fonster, const std::shared_ptr<QORSObjekt>& element)
{
    // The kind decides the dialog, never the id's letter: a new cause's
    // temporary id can read as another kind's.
    if (!element || !HittaElement(fonster.document().analysis(), *element))
        return;
    // After the dialog changed it: the element's size, its row, every element placed and recorded.
    fonster.document().apply([&fonster, &element](Dokument&) -> AnalysisDocument::Aspects {
        if (!KorDialog(fonster, element))
            return AnalysisDocument::Nothing;
        JusteraMinStorlek(*element);
        return AnalysisDocument::Rows | AnalysisDocument::Place | AnalysisDocument::Snapshot
            | AnalysisDocument::Picture;
    });
}
