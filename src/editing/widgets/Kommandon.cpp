/*
 * Tests the window's selection, or the copied element for a paste, when an editing command is
 * called, and answers one that does not fit with a message.
 */
#include "editing/widgets/Kommandon.h"

#include "app/DynStrings.h"
#include "docwindow/HandelseFonster.h"
#include "platform/UserInteraction.h"

// Shared ownership keeps the element alive here even after a document has dropped it.
std::shared_ptr<QORSObjekt> kopieratElement;

namespace {
// An empty selection counts as ingen, so each caller decides through that argument whether having
// nothing selected passes its test.
ElementKind ValdSort(const HandelseFonster& fonster, ElementKind ingen)
{
    return fonster.dok.valtElement ? fonster.dok.valtElement->kind() : ingen;
}

// The refusal of a command that needs a selected event: a beep and its message.
bool KraverHandelse(const HandelseFonster& fonster, const QString& meddelande)
{
    if (fonster.dok.valtElement && fonster.dok.valtElement->kind() == ElementKind::Handelse)
        return true;
    Ui().beep();
    Ui().showMessage(meddelande);
    return false;
}
} // namespace

void mNyHandelse(HandelseFonster& fonster)
{
    // With nothing selected this passes silently; a selected Orsak gets the message, without a
    // beep.
    if (ValdSort(fonster, ElementKind::Handelse) != ElementKind::Handelse)
        Ui().showMessage(DynStrings::strMessageH());
}

void mNyAvvikelse(HandelseFonster& fonster)
{
    KraverHandelse(fonster, DynStrings::strMessageA());
}

void mNyBarrier(HandelseFonster& fonster)
{
    KraverHandelse(fonster, DynStrings::strMessageB());
}

void mNyOrsak(HandelseFonster& fonster)
{
    // Fritext stands in for no selection since the test below accepts neither: both are refused
    // alike.
    const ElementKind sort = ValdSort(fonster, ElementKind::Fritext);
    if (sort != ElementKind::Handelse && sort != ElementKind::Orsak) {
        Ui().beep();
        Ui().showMessage(DynStrings::strMessageO());
    }
}

void mNyText(HandelseFonster& fonster)
{
    KraverHandelse(fonster, DynStrings::strMessageT());
}

void mEditCut(HandelseFonster&) {}

void mEditPaste(HandelseFonster&)
{
    if (!kopieratElement)
        Ui().showMessage(DynStrings::strMessageNoPaste());
}

void KopieraValtElement(HandelseFonster&) {}

void RaderaValtElement(HandelseFonster&) {}

void RaderaValtElement(HandelseFonster&, bool) {}

void RedigeraElement(HandelseFonster&, const std::shared_ptr<QORSObjekt>&) {}
