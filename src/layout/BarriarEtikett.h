#pragma once
// A barrier's label area (textensYtaX/Y/W/H, document units): the one rule by
// which both the barrier's drawing and the margin pass record where its label
// lies, the area its text is drawn in, which the hit tests and extents use.
class Barriar;
class Handelse;

// Measured with the barrier's font at its unscaled size, not bold: the width is
// Min(event w, text width) under fastVidd, else Min(stored width, text width);
// x centres that width on the event as the drawing does at scale 1; y and the
// height span the text's lines wrapped at that width, from the font's ascent
// above the first baseline (the bar's bottom + Round(fontSize + 6)) to their
// last line spacing, in whole units around them. A barrier without its event
// keeps its area.
void SetTextensYta(Barriar& barriar);
// The same for a barrier whose event is at hand.
void SetTextensYta(Barriar& barriar, const Handelse& handelse);

// A barrier that was never drawn has no label area yet: its fields are all 0,
// which is no place at all. Taken as an area at the origin it would reach every
// event back to x 0 (the extents would throw each such event, and every event
// after it, the whole width of the drawing further right). Only a recorded
// area counts.
bool HarEtikettYta(const Barriar& barriar);
