#pragma once
// The boxes of an event's drawing, gathered for the views' test of what lies
// outside them.
#include "model/Boxar.h"

class Handelse;

// Which parts a drawing shows besides the events.
struct ShownParts {
    bool avvikelser = true;
    bool barriarer = true;
    bool orsaker = true;
    bool textrutor = true;
    friend bool operator==(const ShownParts&, const ShownParts&) = default;
};

// The event's box and the boxes of the parts shown: every cause of its trees, both
// deviation boxes, the barrier's bar, the text boxes at their places.
Boxar BoxarAv(const Handelse& handelse, const ShownParts& shown = {});
// What layout keeps for the views (Handelse::boxar): every part's box, and the
// barrier's recorded label area with a pen no thinner than its outline or the
// default outline, so that its arrow's reach follows from the largest pen. The
// label area counts whatever `shown` leaves out.
Boxar AllaBoxarAv(const Handelse& handelse, const ShownParts& shown = {});
