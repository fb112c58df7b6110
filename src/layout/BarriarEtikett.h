#pragma once
// A barrier's label area (textensYtaX/Y/W/H, document units): the one rule by
// which both the barrier's drawing and the margin pass record where its label lies.
class Barriar;
class Handelse;

// Measured with the barrier's font at its unscaled size, not bold: the width is
// Min(event w, text width) under fastVidd, else Min(stored width, text width);
// x centres that width on the event; y is the bar's bottom + Round(fontSize / 2);
// the height is the text's wrapped at that width. A barrier without its event
// keeps its area.
void SetTextensYta(Barriar& barriar);
// The same for a barrier whose event is at hand.
void SetTextensYta(Barriar& barriar, const Handelse& handelse);
