#pragma once
// Finding an element of an analysis by identity, and taking it out again.
// Commands act on the selection this way: a selection that outlived a rebuild of
// the analysis (undo, redo, open) is found nowhere, so nothing is read, attached
// or removed through positions that its stale id would name.
#include "model/Dokument.h"

#include <optional>

struct ElementPlats {
    qsizetype handelseIndex = -1; // the index of the element's event in Handelserna
    std::shared_ptr<Handelse> handelse; // that event (the element itself for an event)
    std::shared_ptr<QORSObjekt> agare; // the list's owner: an event or a cause; none for an event
};

// Where the element sits: every link from it up to its event is checked against
// the owner's own lists, and the event against Handelserna. Nothing when any
// link fails: the element is not part of this analysis.
std::optional<ElementPlats> HittaElement(const Dokument& dok, const QORSObjekt& element);

// Takes the element, found at `plats`, out of the analysis with everything it
// owns. Numbers and links nothing: the caller renumbers.
void TaBortElement(Dokument& dok, const QORSObjekt& element, const ElementPlats& plats);
