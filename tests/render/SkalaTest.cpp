// The picture at display scales other than 1: painted into a surface whose
// device pixels are 1.5 or 2 to a unit, it shows what it shows at 1, text
// included, down to the bottom of the painted area.
#include "SkalaBlack.h"
#include "render/Bildmalning.h"
#include "surface/Grafik.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(Skala, ThePictureHoldsTheSameInkAtEveryDevicePixelRatio)
{
    const QSize yta(320, 480);
    const auto dok = TextrutorNedat(yta.height(), 40);
    ExpectSameInkAtEveryRatio(yta, 8, [&](QImage& image) {
        QPainter painter(&image);
        Grafik g(&painter, yta.width(), yta.height());
        RitaBilden(*dok, g, 0, 0, {});
    });
}
