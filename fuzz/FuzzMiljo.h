#pragma once
// What every fuzz target sets up once: an offscreen GUI application (fonts and
// colours need one) and the silent interaction seam.
void FuzzMiljo();
