#pragma once
// The picture's scroll ranges: how far the scroll bars reach so that the
// drawing's far corner and a margin beyond it can be brought into view. Pure
// arithmetic on the far corner that the margin pass records, so any analysis
// (a document may hold any 64-bit size) gives ranges without a window.
#include "model/Point.h"

// Scrolling reaches this many document units beyond the drawing's far corner.
inline constexpr qint64 kSkrollMarginal = 12;

struct Skrollomfang {
    int hMaximum = 0;
    int vMaximum = 0;
    int hSidsteg = 0; // the visible width in document units
    int vSidsteg = 0; // the visible height in document units
};

// The ranges for a view of bredd x hojd pixels at zoom `skala` (pixels per
// document unit, a finite number above 0): page steps Round(pixels / skala),
// maximums Max(0, far corner + margin - page step), saturated to int.
Skrollomfang BeraknaSkrollomfang(Point ytterst, double skala, int bredd, int hojd);
