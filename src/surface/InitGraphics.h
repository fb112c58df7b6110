#pragma once
// Preparing a drawing surface with one element's look at a scale: every element
// drawing does it before it draws its box, and layout does it at scale 1.0 on the
// measuring surface before it measures a box text.
#include <QString>
#include <QtGlobal>

class Grafik;
class QORSObjekt;

// Pen width and height Ceil(lineSize x scale), font rutFont, text size
// fontSize x scale (formed in double precision, stored single). Colour and bold
// stay as they are.
void InitGraphics(const QORSObjekt& element, Grafik& g, float scale);
// The same preparation from a look given field by field (a deviation's second box).
void ApplyLook(Grafik& g, qint64 lineSize, const QString& rutFont, qint64 fontSize, float scale);
