#pragma once
// Printing the picture at its natural size, one document unit to one unit of the
// page (96 per inch), cut into a grid of pages of the printable area, row by row
// and left to right, each page as many times in a row as copies were asked for.
#include "model/Point.h"

#include <QPageRanges>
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
// The number of pages of the grid.
qint64 PageCount(const Rutnat& rutnat);
// The most pages a print, or parts an export in parts, makes in one go: a
// document with a size near the integers' limit would otherwise keep printing
// (or asking where to save the next part) for ever.
constexpr qint64 kFlestSidor = 10000;

// What the print dialog asked for. Pages are numbered from 1 in the job's order:
// row by row, left to right; copies are not counted.
struct Sidval {
    int kopior = 1;
    QPageRanges sidor; // the pages to print; empty: every page
    bool sistForst = false; // the chosen pages from the last to the first
};

// How many pages of the grid the choice prints (each copy not counted).
qint64 ChosenPageCount(const Rutnat& rutnat, const Sidval& val);

// Draws every sheet of the job on the painter: `nySida` starts a new page before
// every sheet but the first and answers false when it could not. The painter's
// units are scaled by `skala` to the 96-per-inch page units; each sheet shows its
// own yta-sized rectangle of the drawing and nothing beyond it. The selection
// frame and the page boundaries are off while the sheets are drawn. False when a
// new page could not be started.
bool PrintSheets(
    Dokument& dok, QPainter& painter, double skala, QSize yta, const Sidval& val, const std::function<bool()>& nySida);
