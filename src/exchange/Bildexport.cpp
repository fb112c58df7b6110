/*
 * Turns a drawing into pictures, from sizing to encoded bytes. The sizing functions work from the
 * drawing's far corner plus its margin, so a caller can choose a scale or a grid of parts before
 * any pixels exist. DrawPicture gets its image from MakePicture, which alone decides whether a
 * size can be had, and paints on it; EncodePicture then writes the result to memory. The
 * replaceable maker is the only state kept between calls.
 */
#include "exchange/Bildexport.h"

#include "platform/Aritmetik.h"
#include "platform/Numbers.h"
#include "render/RitaDennaYta.h"
#include "surface/Grafik.h"
#include "text/DynStrings.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <new>

namespace
{
// A side of the drawing with its margin at a scale; a far corner from a damaged
// document may lie anywhere, so the sum and the product saturate.
qint64 Sida(qint64 ytterst, int skala)
{
    return SaturateToInt64(double(skala) * double(Sum(ytterst, kBildMarginal)));
}

// Held inside a function so that it exists from the first call; it stays empty until
// SetPictureMaker fills it.
std::function<QImage(QSize, QImage::Format)>& Maker()
{
    static std::function<QImage(QSize, QImage::Format)> maker;
    return maker;
}
} // namespace

std::optional<BildMatt> WholePictureSize(Point ytterst)
{
    // Both sides must fit. A far corner at (15000, 900) gives a width of 45036 at scale 3, which
    // is too wide, and 30024 at scale 2, which is taken.
    for (const int skala : { 3, 2, 1 }) {
        const BildMatt matt { skala, Sida(ytterst.x, skala), Sida(ytterst.y, skala) };
        if (matt.w <= kStorstaSida && matt.h <= kStorstaSida)
            return matt;
    }
    return std::nullopt;
}

BildMatt ScaleOneSize(Point ytterst)
{
    return { 1, Sida(ytterst.x, 1), Sida(ytterst.y, 1) };
}

Rutnat PartGrid(Point ytterst, qint64 w, qint64 h)
{
    return GridOver({ Sida(ytterst.x, 1), Sida(ytterst.y, 1) }, w, h);
}

QString PartNumber(qint64 nummer)
{
    return QLatin1Char('_') + QStringLiteral("%1").arg(nummer, 3, 10, QLatin1Char('0'));
}

QString BoundsMessage(qint64 w, qint64 h)
{
    return DynStrings::strErrorBounds() + QStringLiteral("\n\n") + QString::number(w) + QStringLiteral(" * ")
        + QString::number(h);
}

QString MemoryMessage(Point ytterst)
{
    const double mb = double(ytterst.x) * double(ytterst.y) * 4.0 / 1024.0 / 1024.0;
    return DynStrings::strErrorMemory() + QStringLiteral("\n\n") + QString::number(mb) + QStringLiteral(" MB");
}

std::optional<QImage> MakePicture(qint64 w, qint64 h, QImage::Format format)
{
    // Checked while still 64 bits wide: the narrowing to int below could turn an oversized side
    // into a plausible one.
    if (w < 1 || h < 1 || w > kStorstaSida || h > kStorstaSida)
        return std::nullopt;
    const QSize storlek { int(w), int(h) };
    try {
        QImage bild = Maker() ? Maker()(storlek, format) : QImage(storlek, format);
        // QImage reports a failed allocation as a null image, while other allocations may throw;
        // both end as nullopt.
        if (bild.isNull())
            return std::nullopt;
        return bild;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void SetPictureMaker(std::function<QImage(QSize, QImage::Format)> maker)
{
    Maker() = std::move(maker);
}

std::optional<QImage> DrawPicture(
    const Dokument& dok, qint64 w, qint64 h, qint64 x, qint64 y, float scale, QImage::Format format)
{
    std::optional<QImage> bild = MakePicture(w, h, format);
    if (!bild)
        return std::nullopt;
    QPainter painter(&*bild);
    Grafik g(&painter, bild->width(), bild->height());
    RitaDennaYta(dok, g, x, y, scale);
    return bild;
}

QByteArray EncodePicture(const QImage& bild, bool jpeg)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, jpeg ? "jpg" : "bmp");
    if (jpeg)
        writer.setQuality(100);
    // A failed write may leave some bytes in the buffer, so an empty array is returned instead of
    // them.
    if (!writer.write(bild))
        return {};
    return data;
}
