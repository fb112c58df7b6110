#pragma once
// Painting at display scales: the same drawing painted at device-pixel ratios
// 1, 1.5 and 2 must put the same ink in every part of its area once the larger
// pictures are scaled down to the drawing's own size.
#include "model/Dokument.h"

#include <QImage>
#include <QSize>
#include <functional>
#include <memory>

// An analysis with one event at the top left and, beside it, a text box every
// `step` document units down to `bottom`: text in every part of a view that tall.
std::unique_ptr<Dokument> TextrutorNedat(qint64 bottom, qint64 step);

// An image of `size` logical pixels at the ratio (size x ratio device pixels),
// white, painted by `paint`.
QImage PaintedAtRatio(QSize size, double ratio, const std::function<void(QImage&)>& paint);

// Paints at ratios 1, 1.5 and 2 and expects ink in each of `bands` horizontal
// bands of the area at ratio 1, and in each band at the other ratios within a
// quarter of it.
void ExpectSameInkAtEveryRatio(QSize size, int bands, const std::function<void(QImage&)>& paint);
