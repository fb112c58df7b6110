#pragma once
// The spacing commands of the Parts menu. Both change the gaps Distans and
// gridSize (which are also the drawing's left and top margin) from their values
// before the command and re-place the whole diagram; the change is then
// measured and recorded, also when a floor left a value unchanged.
class Dokument;

// More Space Between Events: Distans + gridSize, gridSize + 6. No upper limit.
void AnalysdelGles(Dokument& dok);
// Less Space Between Events: Distans - gridSize and gridSize - 6, each replaced
// by 6, with a beep, where it would be 0 or less.
void AnalysdelIhop(Dokument& dok);
