#pragma once
// Printing the picture at its natural size, one document unit to one unit of the
// page (96 per inch), cut into a grid of pages of the printable area, row by row
// and left to right, each page as many times in a row as copies were asked for.
#include <QSize>
#include <QString>
#include <functional>

class Dokument;
class QPainter;

struct Sidrutnat {
    qint64 kolumner = 0;
    qint64 rader = 0;
};
// The grid over the drawing up to its far corner, each count rounded up.
Sidrutnat PageGrid(const Dokument& dok, QSize yta);

// Draws every sheet of the job on the painter: `nySida` starts a new page before
// every sheet but the first and answers false when it could not. The painter's
// units are scaled by `skala` to the 96-per-inch page units. The selection frame
// and the page boundaries are off while the sheets are drawn. False when a new
// page could not be started.
bool PrintSheets(Dokument& dok, QPainter& painter, double skala, QSize yta, int kopior,
                 const std::function<bool()>& nySida);
