// The picture's keys: arrows move a selected text box (with Shift onto the
// grid), Backspace and Delete delete, Tab steps through the table's rows,
// Return edits. After an arrow key or Tab the selection is scrolled into view.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/widgets/Kommandon.h"
#include "interaction/Bildhandelser.h"
#include "model/Dokument.h"
#include "platform/Aritmetik.h"
#include "render/Bildmalning.h"

namespace
{

// The new offset of a text box along the key's axis. With Shift the centre (the
// top edge for Up and Down under top alignment) moves one grid step and then
// onto the nearest grid line; a grid of 0 or less moves 1 unit.
void FlyttaText(QORSObjekt& t, Tangent tangent, bool shift, qint64 g, bool toppJusterad)
{
    const bool vagrat = tangent == Tangent::Vanster || tangent == Tangent::Hoger;
    const qint64 riktning = tangent == Tangent::Vanster || tangent == Tangent::Upp ? -1 : 1;
    qint64& varde = vagrat ? t.Xpos : t.Ypos;
    if (!shift || g <= 0) {
        varde = Sum(varde, riktning);
        return;
    }
    const qint64 storlek = vagrat ? t.w : (toppJusterad ? 0 : t.h);
    varde = Snap(Sum(varde, riktning * g), storlek, g);
}

void Pil(DocumentView& fonster, Tangent tangent, bool shift, qint64 g)
{
    // Only a text box moves: on any other element the keys change nothing, so
    // they record no step and leave the changed mark alone.
    fonster.document().apply([tangent, shift, g](Dokument& dok) -> AnalysisDocument::Aspects {
        QORSObjekt& e = *dok.valtElement;
        if (e.kind() != ElementKind::Fritext)
            return AnalysisDocument::Nothing;
        const bool toppJusterad = dok.DokumentParametrar.value(QStringLiteral("toppJusteradeH")).toBoolean();
        FlyttaText(e, tangent, shift, g, toppJusterad);
        return AnalysisDocument::Measure | AnalysisDocument::Snapshot;
    });
}

} // namespace

bool huvudbilden_KeyDown(DocumentView& fonster, Tangent tangent, bool shift)
{
    const qint64 g = SnapGrid(fonster.document().analysis());
    fonster.document().endPendingEdits();
    switch (tangent) {
    case Tangent::Vanster:
    case Tangent::Hoger:
    case Tangent::Upp:
    case Tangent::Ned:
        if (!fonster.document().analysis().valtElement)
            return false;
        Pil(fonster, tangent, shift, g);
        VisaValtElement(fonster);
        return true;
    case Tangent::Backsteg:
    case Tangent::Radera:
        RaderaValtElement(fonster);
        return true;
    case Tangent::Tabb:
        fonster.document().stepSelection(shift ? -1 : 1);
        VisaValtElement(fonster);
        return true;
    case Tangent::Retur:
        RedigeraElement(fonster, fonster.document().analysis().valtElement);
        return true;
    case Tangent::Annan:
        break;
    }
    return false;
}
