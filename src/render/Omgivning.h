#pragma once
// What the drawing reads of the desktop at the moment it draws: the system
// highlight colour (selection frames) and whether Shift is held (the snap of a
// move preview). Tests replace either source; an empty function restores the
// desktop's own.
#include "platform/Colour.h"

#include <functional>

Colour SystemHighlightColour();
bool ShiftKeyDown();

void SetHighlightColourSource(std::function<Colour()> source);
void SetShiftKeySource(std::function<bool()> source);
