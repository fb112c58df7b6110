/*
 * Builds a test drawing and compares paintings of one drawing at several device-pixel ratios by
 * the ink they leave. PaintedAtRatio makes each picture, and InkPerBand scales it to the logical
 * size and sums its darkness by bands; the sums at ratio 1 are the reference for the others.
 */
#include "SkalaBlack.h"

#include "model/Fritext.h"
#include "model/Handelse.h"
#include "render/Omgivning.h"

#include <QList>
#include <QPainter>
#include <gtest/gtest.h>

QImage PaintedAtRatio(QSize size, double ratio, const std::function<void(QImage&)>& paint)
{
    // toSize rounds to whole pixels: 101 x 51 at ratio 1.5 is 151.5 x 76.5 and gives an image of
    // 152 x 77.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    paint(image);
    return image;
}

std::unique_ptr<Dokument> TextrutorNedat(qint64 bottom, qint64 step)
{
    auto dok = std::make_unique<Dokument>();
    FillDocumentDefaults(*dok);
    auto e = Handelse::Create(QStringLiteral("Pump stopped"), nullptr);
    e->IDNRStr = QStringLiteral("H1");
    e->Xpos = 10;
    e->Ypos = 10;
    e->w = 120;
    e->h = 50;
    dok->Handelserna.append(e);
    int n = 0;
    // A box is added only if its 24 units end by `bottom`: with bottom 100 and step 30, y takes
    // 10, 40 and 70. `step` must be positive, or y never passes the limit.
    for (qint64 y = 10; y + 24 <= bottom; y += step) {
        auto t = Fritext::Create(QStringLiteral("Note %1 on the seal").arg(++n), e);
        t->IDNRStr = QStringLiteral("H1-T%1").arg(n);
        t->SetFlag(2, true);
        t->Xpos = 140;
        t->Ypos = y - e->Ypos;
        t->w = 150;
        t->h = 24;
        e->AddFritext(t);
    }
    return dok;
}

namespace
{

// The darkness summed over each band of rows, the image scaled to `size` first
// (a smooth scaling keeps the ink of the pixels it merges).
QList<double> InkPerBand(const QImage& image, QSize size, int bands)
{
    QImage scaled = image;
    scaled.setDevicePixelRatio(1.0);
    scaled = scaled.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QList<double> ink(bands, 0.0);
    for (int y = 0; y < scaled.height(); ++y) {
        // Integer division spreads the rows over the bands: of 100 rows in 3 bands, rows 0 to 33
        // fall in band 0, 34 to 66 in band 1 and 67 to 99 in band 2.
        const int band = y * bands / scaled.height();
        for (int x = 0; x < scaled.width(); ++x)
            ink[band] += 255 - qGray(scaled.pixel(x, y));
    }
    return ink;
}

} // namespace

void ExpectSameInkAtEveryRatio(QSize size, int bands, const std::function<void(QImage&)>& paint)
{
    const QList<double> reference = InkPerBand(PaintedAtRatio(size, 1.0, paint), size, bands);
    // A blank reference band would match another blank one with a tolerance of 0 and prove
    // nothing.
    for (int band = 0; band < bands; ++band)
        EXPECT_GT(reference[band], 0.0) << "band " << band << " holds nothing to compare";
    for (double ratio : { 1.5, 2.0 }) {
        const QList<double> ink = InkPerBand(PaintedAtRatio(size, ratio, paint), size, bands);
        for (int band = 0; band < bands; ++band)
            EXPECT_NEAR(ink[band], reference[band], reference[band] / 4.0) << "ratio " << ratio << ", band " << band;
    }
}
