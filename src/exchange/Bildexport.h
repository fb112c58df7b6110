#pragma once
// The drawn analysis as pictures: the whole drawing at the largest scale that
// fits, page-sized parts at scale 5, and the sizes, names and messages that go
// with them. All sizes are computed in 64 bits; a picture side lies between 1
// and kStorstaSida pixels.
#include "exchange/Utskrift.h"
#include "model/Point.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class Dokument;

inline constexpr qint64 kStorstaSida = 32767;
// Added to the far corner in both directions before a picture or a grid is sized.
inline constexpr qint64 kBildMarginal = 12;
inline constexpr int kDelSkala = 5;

struct BildMatt {
    int skala = 1;
    qint64 w = 0;
    qint64 h = 0;
};
// The first of the scales 3, 2 and 1 at which the whole drawing up to the far
// corner fits; nullopt when not even scale 1 does.
std::optional<BildMatt> WholePictureSize(Point ytterst);
// The sizes at scale 1, which the bounds message names.
BildMatt ScaleOneSize(Point ytterst);

// The grid of parts of a page's printable width and height (at least 1) over the
// drawing and its margin.
Rutnat PartGrid(Point ytterst, qint64 w, qint64 h);
// What a part's name adds to the title: "_" and the part number with at least
// three digits ("_001", "_1000").
QString PartNumber(qint64 nummer);

// "The Picture is too big…", a blank line, then w, " * " and h.
QString BoundsMessage(qint64 w, qint64 h);
// The memory message with the size of the whole drawing in MB at 4 bytes a pixel.
QString MemoryMessage(Point ytterst);

// Makes the pictures of the exports and of Copy Window: nullopt when the size is
// outside 1 .. kStorstaSida or the memory for it cannot be had.
std::optional<QImage> MakePicture(qint64 w, qint64 h, QImage::Format format);
// Tests put a maker here that fails as a machine without memory would; an empty
// function restores the ordinary one.
void SetPictureMaker(std::function<QImage(QSize, QImage::Format)> maker);

// The view of the document with the document point (x, y) at the top-left corner
// and `scale` pixels per document unit, drawn on a new picture of w x h pixels;
// nullopt when the picture cannot be made.
std::optional<QImage> DrawPicture(const Dokument& dok, qint64 w, qint64 h, qint64 x, qint64 y, float scale,
    QImage::Format format = QImage::Format_ARGB32);

// The picture as a JPEG file at quality 100, or a Windows bitmap; empty when it
// could not be encoded.
QByteArray EncodePicture(const QImage& bild, bool jpeg);
