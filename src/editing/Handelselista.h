#pragma once
// The event list of a document and the numbering that follows its order.
// Neither operation refreshes anything: the caller runs the rest of its change
// sequence (table, layout, scroll values, undo snapshot).
#include "model/Dokument.h"

#include <memory>

// Inserts the event into Handelserna before the event that has `index` now, or
// after the last one when index is -1. An index outside -1 .. the number of
// events appends as -1 does. Numbers and links nothing. Returns the last index
// of Handelserna afterwards.
qint64 AddHandelse(Dokument& dok, const std::shared_ptr<Handelse>& handelse, qint64 index);

// Gives event i (from 0) the id "H" + (i + 1), and through it every part its id
// (H3-A, H3-B, H3-O1.2, H3-T1), and links the chain in list order: each event's
// parent is the one before it, its child the one after it, none at the ends.
// Touches nothing else: not the selection, positions, history or changed mark.
void RenumberAll(Dokument& dok);
