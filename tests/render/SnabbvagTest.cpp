// A paint on a pixel device takes quicker routes than on other devices: glyphs
// kept at their drawn size, rectangles on whole pixels filled as rectangles.
// Neither may change a pixel.
#include "RecordingSurface.h"
#include "RitDokument.h"
#include "render/Bildmalning.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace
{

QImage Tom(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// A drawing on a 260 x 140 picture straight, and as the paths a vector device
// receives, filled the way the surface fills its other shapes.
std::pair<QImage, QImage> RakOchSomVagar(const std::function<void(Grafik&)>& rita)
{
    QImage direkt = Tom(260, 140);
    {
        QPainter painter(&direkt);
        Grafik g(&painter, direkt.width(), direkt.height());
        rita(g);
    }
    Recording r(260, 140);
    rita(r.g);
    QImage vagar = Tom(260, 140);
    {
        QPainter painter(&vagar);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const Recorded& item : r.items())
            painter.fillPath(item.path, item.colour);
    }
    return { direkt, vagar };
}

// Frames, fills and lines on whole pixels, drawn straight and as the paths a
// vector device receives, filled the way the surface fills its other shapes.
TEST(Snabbvag, RectanglesOnWholePixelsCoverThePixelsOfTheirPaths)
{
    const auto rita = [](Grafik& g) {
        g.setColour(Colour(0x204080));
        g.fillRect(3, 4, 50, 30);
        for (int pen : { 1, 2, 3, 9, 40 }) {
            g.setPenWidth(pen);
            g.setPenHeight(pen == 9 ? 2 : pen);
            g.drawRect(10 + pen, 40 + 2 * pen, 60, 25);
            g.drawLine(100, 10 + 3 * pen, 180, 10 + 3 * pen);
            g.drawLine(190 + 3 * pen, 100, 190 + 3 * pen, 20);
        }
        g.setColour(Colour(0x80FF0000)); // half transparent: overlaps would show
        g.setPenWidth(4);
        g.setPenHeight(4);
        g.drawRect(20, 20, 150, 90);
        g.drawRect(30, 30, 5, 5);
    };
    const auto [direkt, vagar] = RakOchSomVagar(rita);
    EXPECT_EQ(direkt, vagar);
}

// The largest difference of any colour channel between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    return largest;
}

// Slanted lines from thousands of pixels off the device into it (the arrow
// from the end of one row to the start of the next): a pixel device cuts them
// just outside the painted area, a vector device far outside it. Inside, the
// pixels are those of the whole paths but for the rounding of the new corners.
TEST(Snabbvag, LinesFromFarOffCoverThePixelsOfTheirWholePaths)
{
    const auto rita = [](Grafik& g) {
        g.setColour(Colour(0x000000));
        g.setPenWidth(2);
        g.setPenHeight(2);
        g.drawLine(7000, 20, 40, 120);
        g.drawLine(-6000, -900, 200, 70);
        g.setPenWidth(3);
        g.drawLine(130, -7500, 90, 900);
    };
    const auto [direkt, vagar] = RakOchSomVagar(rita);
    ASSERT_NE(vagar, Tom(260, 140));
    EXPECT_LE(LargestDifference(direkt, vagar), 2);
}

TEST(Snabbvag, RepaintFromTheGlyphCacheEqualsTheFirstPaint)
{
    auto dok = NyttDokument();
    auto e = LaggTillHandelse(*dok, 40, 30, 150, 60);
    e->namn = QStringLiteral("Glyphs drawn once at this odd zoom");
    e->SetFlag(1, true);
    dok->DokumentParametrar.setValue(QStringLiteral("bildSkala"), 1.37);
    const auto paint = [&dok] {
        QImage image = Tom(400, 200);
        QPainter painter(&image);
        Grafik g(&painter, image.width(), image.height());
        RitaBilden(*dok, g, 0, 0, {});
        return image;
    };
    const QImage forsta = paint();
    EXPECT_EQ(paint(), forsta);
    EXPECT_NE(forsta, Tom(400, 200));
}

// A long title is split into its drawn lines once and found again by its hash;
// a title changed at the same length is drawn with its new letters.
TEST(Snabbvag, ALongTitleChangedInPlaceIsDrawnAnew)
{
    const auto paint = [](Dokument& dok) {
        QImage image = Tom(400, 200);
        QPainter painter(&image);
        Grafik g(&painter, image.width(), image.height());
        RitaBilden(dok, g, 0, 0, {});
        return image;
    };
    const auto dokumentMed = [](const QString& namn) {
        auto dok = NyttDokument();
        auto e = LaggTillHandelse(*dok, 40, 30, 150, 60);
        e->IDNRStr = QStringLiteral("H1");
        e->namn = namn;
        e->SetFlag(0, true);
        e->SetFlag(1, true);
        return dok;
    };
    const QString lang = QStringLiteral("Pump ") + QString(20000, QLatin1Char('i'));
    auto dok = dokumentMed(lang);
    const QImage forsta = paint(*dok);
    EXPECT_EQ(paint(*dok), forsta);

    dok->Handelserna.front()->namn[1] = QLatin1Char('a');
    const QImage andra = paint(*dok);
    EXPECT_NE(andra, forsta);
    EXPECT_EQ(andra, paint(*dokumentMed(QStringLiteral("Pamp ") + QString(20000, QLatin1Char('i')))));
}

} // namespace
