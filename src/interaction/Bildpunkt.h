#pragma once
// From pixels of the picture pane to document units, at the zoom and scroll
// position of the moment, by the rule the paint draws with.
#include <QtGlobal>

class DocumentView;

struct Punkt {
    qint64 x = 0;
    qint64 y = 0;
};

// Trunc(scroll value + pixel / zoom) on each axis.
Punkt DokumentPunkt(const DocumentView& fonster, int X, int Y);
// A movement of `pixels` as whole document units: Round(pixels / zoom).
qint64 Enheter(const DocumentView& fonster, qint64 pixels);
