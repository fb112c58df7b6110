#pragma once
// Where connectors and arrows meet the boxes, and which deviation boxes are
// shown. Document units; each call returns a new point. The deviation's extents
// and hit tests use the same visibility tests as its drawing.
#include "model/Point.h"

class Avvikelse;
class Handelse;
class Orsak;

// The first box (real outcome) is shown when its outcome is shown and not empty,
// or its id, title or description flag is on.
bool RitaForstaRutan(const Avvikelse& avvikelse);
// The second box (expected outcome), by the same rule with its own flags.
bool RitaAndraRutan(const Avvikelse& avvikelse);

// The middle of the top edge of the deviation's first and second box.
Point GetLinkPunkt(const Avvikelse& avvikelse);
Point GetLinkPunkt2(const Avvikelse& avvikelse);
// The middle of the bottom edge of a cause's box.
Point GetLinkPunkt(const Orsak& orsak);

// Where the arrow to the next event starts (the box's right edge) and where the
// arrow from the previous event ends (3 units left of the box); both at 12 below
// the top for a top-aligned event, else at half its height.
Point GetPilBakPunkt(const Handelse& handelse);
Point GetPilSpetsPunkt(const Handelse& handelse);
