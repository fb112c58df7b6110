#pragma once
// The steps of Zoom In and Zoom Out over the picture's zoom factor, the document
// parameter "bildSkala" (pixels per document unit), which BildSkala (render/Bildmalning.h) reads.

inline constexpr double kZoomInSteg = 1.25;
inline constexpr double kZoomUtSteg = 0.8;
// Zoom In stops at the double nearest 5.96046447753906 once a step reaches 5.9;
// Zoom Out stops at 0.512 once a step reaches it or goes below.
inline constexpr double kZoomInGrans = 5.9;
inline constexpr double kStorstaSkala = 5.96046447753906;
inline constexpr double kMinstaSkala = 0.512;

struct ZoomSteg {
    double skala;
    bool pip; // the step hit its bound: the command beeps
};
ZoomSteg ZoomaIn(double skala);
ZoomSteg ZoomaUt(double skala);
