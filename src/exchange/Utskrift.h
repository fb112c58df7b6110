#pragma once
// Printing the picture at its natural size, one document unit to one unit of the
// page (96 per inch), cut into a grid of pages of the printable area, row by row
// and left to right, each page as many times in a row as copies were asked for.
#include "model/Point.h"

#include <QSize>
#include <QString>
#include <functional>

class Dokument;
class QPainter;

struct Rutnat {
    qint64 kolumner = 0;
    qint64 rader = 0;
};
// The grid of w x h cells over the extent from the origin to `ytterst`: columns
// and rows, each rounded up and at least 1. Pages and picture parts share it.
Rutnat GridOver(Point ytterst, qint64 w, qint64 h);
// The grid of pages over the drawing up to its far corner.
Rutnat PageGrid(const Dokument& dok, QSize yta);

// Draws every sheet of the job on the painter: `nySida` starts a new page before
// every sheet but the first and answers false when it could not. The painter's
// units are scaled by `skala` to the 96-per-inch page units. The selection frame
// and the page boundaries are off while the sheets are drawn. False when a new
// page could not be started.
bool PrintSheets(Dokument& dok, QPainter& painter, double skala, QSize yta, int kopior,
                 const std::function<bool()>& nySida);
