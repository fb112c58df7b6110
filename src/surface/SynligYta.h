#pragma once
// The part of a painter's device that it draws on, in the painter's own
// coordinates: the device's rectangle mapped back through the painter's
// transform, within its clip where it has one. Drawing what lies outside costs
// time and shows nothing, and a document can place shapes millions of pixels away.
#include <QRectF>

class QPainter;

QRectF SynligYta(const QPainter& painter);
