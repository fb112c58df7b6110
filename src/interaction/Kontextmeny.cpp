// The picture's context menu: the commands that fit the selection, recognised
// again by their captions when one is chosen.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/widgets/Kommandon.h"
#include "interaction/Bildhandelser.h"
#include "layout/Placering.h"
#include "model/Dokument.h"
#include "platform/Strings.h"
#include "text/DynStrings.h"

#include <functional>
#include <utility>

namespace
{
const QString kSeparator = QStringLiteral("-");
} // namespace

// Builds the list from the selection's kind. The captions are also the keys
// huvudbilden_ContextualMenuAction looks up, so a new entry here needs a row in its table.
QStringList huvudbilden_ConstructContextualMenu(const DocumentView& fonster)
{
    const std::shared_ptr<QORSObjekt>& vald = fonster.document().analysis().valtElement;
    // With nothing selected, the entries that act on an element are left out.
    if (!vald)
        return { DynStrings::strMenuAnalysdelNyH(), kSeparator, DynStrings::strMenuEditPaste() };
    QStringList meny { DynStrings::strMenuAnalysdelRedigera(), kSeparator };
    // An event can get every kind of new part; a selected Orsak only a further one of its own, and
    // other kinds go straight on to the reset entry.
    if (vald->kind() == ElementKind::Handelse)
        meny << DynStrings::strMenuAnalysdelNyH() << DynStrings::strMenuAnalysdelNyA()
             << DynStrings::strMenuAnalysdelNyB() << DynStrings::strMenuAnalysdelNyO()
             << DynStrings::strMenuAnalysdelNyT() << kSeparator;
    if (vald->kind() == ElementKind::Orsak)
        meny << DynStrings::strMenuAnalysdelNyO() << kSeparator;
    meny << DynStrings::strMenuAnalysdelResetS() << kSeparator << DynStrings::strMenuEditCut()
         << DynStrings::strMenuEditCopy() << DynStrings::strMenuEditPaste();
    // Offered only while kopieratElement is set; the plain paste above stands in the menu either
    // way.
    if (kopieratElement)
        meny << DynStrings::strMenuEditPasteAppearance();
    meny << kSeparator << DynStrings::strMenuEditClear();
    return meny;
}

// Fetches the captions anew at each call, as the menu does, and returns true even when none
// matched.
bool huvudbilden_ContextualMenuAction(DocumentView& fonster, const QString& caption)
{
    // Wraps a plain command as a call without arguments. k is captured by value because the
    // parameter is gone once this lambda returns, while the view outlives the table.
    const auto kommando = [&fonster](void (*k)(DocumentView&)) { return [&fonster, k] { k(fonster); }; };
    // In this order; the first caption equal to the chosen one, ignoring case, runs.
    const std::pair<QString, std::function<void()>> poster[] = {
        { DynStrings::strMenuAnalysdelRedigera(),
            [&fonster] { RedigeraElement(fonster, fonster.document().analysis().valtElement); } },
        { DynStrings::strMenuEditCut(), kommando(mEditCut) },
        { DynStrings::strMenuEditCopy(), kommando(KopieraValtElement) },
        { DynStrings::strMenuEditPaste(), kommando(mEditPaste) },
        { DynStrings::strMenuEditClear(), kommando(RaderaValtElement) },
        { DynStrings::strMenuAnalysdelNyH(), kommando(mNyHandelse) },
        { DynStrings::strMenuAnalysdelNyA(), kommando(mNyAvvikelse) },
        { DynStrings::strMenuAnalysdelNyB(), kommando(mNyBarrier) },
        { DynStrings::strMenuAnalysdelNyO(), kommando(mNyOrsak) },
        { DynStrings::strMenuAnalysdelNyT(), kommando(mNyText) },
        { DynStrings::strMenuAnalysdelResetS(), kommando(mResetStorlek) },
        { DynStrings::strMenuEditPasteAppearance(), kommando(PasteAppearance) },
        { DynStrings::strMenuAnalysdelJusteraS(), kommando(mJusteraStorlek) },
        { DynStrings::strMenuAnalysdelJusteraP(), [&fonster] { PlaceringsKommando(fonster, mJusteraPositioner); } },
    };
    // At most one command runs: should two captions read the same, the earlier row wins and the
    // later one cannot be reached from the menu.
    for (const auto& [text, kor] : poster) {
        if (EqualsIgnoringCase(caption, text)) {
            kor();
            break;
        }
    }
    return true;
}
