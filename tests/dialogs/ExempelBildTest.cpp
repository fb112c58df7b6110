// The sample box that the edit dialogs' previews draw.
#include "dialogs/ExempelBild.h"

#include "SkalaBlack.h"
#include "surface/Grafik.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{

const Colour kRed(0x00FF0000), kGreen(0x0000FF00), kBlue(0x000000FF);

QImage Rita(const ExempelRuta& ruta)
{
    QImage bild(220, 100, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter painter(&bild);
    Grafik g(&painter, bild.width(), bild.height());
    RitaExempelRuta(g, ruta);
    return bild;
}

int Antal(const QImage& bild, QRgb farg, const QRect& yta)
{
    int n = 0;
    for (int y = yta.top(); y <= yta.bottom(); ++y)
        for (int x = yta.left(); x <= yta.right(); ++x)
            n += bild.pixel(x, y) == farg;
    return n;
}

} // namespace

TEST(ExempelRuta, DrawsTheBoxAndItsTitleFromTheControls)
{
    const QImage bild = Rita({ "Pump stopped", "Carlito", 10, 3, kRed, kGreen, kBlue });
    EXPECT_EQ(bild.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(219, 99), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(10, 10), qRgb(255, 0, 0)); // frame, inside the box
    EXPECT_EQ(bild.pixel(12, 50), qRgb(255, 0, 0)); // a pen of 3
    EXPECT_EQ(bild.pixel(13, 50), qRgb(0, 255, 0)); // fill
    EXPECT_EQ(bild.pixel(189, 89), qRgb(255, 0, 0));
    EXPECT_EQ(bild.pixel(190, 90), qRgb(255, 255, 255));
    // The title in the text colour on one line between x 16 and 184, above the baseline at 25.
    EXPECT_GT(Antal(bild, qRgb(0, 0, 255), QRect(16, 14, 168, 12)), 10);
    EXPECT_EQ(Antal(bild, qRgb(0, 0, 255), QRect(0, 28, 220, 72)), 0);
}

TEST(ExempelRuta, ANoFramePenAndSizesOutOfRangeDrawSafely)
{
    const QImage utan = Rita({ "x", "Carlito", 10, 0, kRed, kGreen, kBlue });
    EXPECT_EQ(utan.pixel(10, 10), qRgb(0, 255, 0));
    for (double size : { -5.0, 0.0, 1.0e300, -1.0e300 }) {
        const QImage bild = Rita({ "title", "Carlito", size, size, kRed, kGreen, kBlue });
        EXPECT_EQ(bild.pixel(0, 0), qRgb(255, 255, 255)) << size;
    }
}

TEST(ExempelRuta, ALongTitleIsShortenedWithAnEllipsis)
{
    const QString lang = QString("The pump stopped and nobody noticed it ").repeated(3);
    const QImage bild = Rita({ lang, "Carlito", 10, 1, kRed, kGreen, kBlue });
    // Ink of the text colour (blended with the green fill at its edges).
    const auto blatt = [&bild](const QRect& yta) {
        int n = 0;
        for (int y = yta.top(); y <= yta.bottom(); ++y)
            for (int x = yta.left(); x <= yta.right(); ++x)
                n += qBlue(bild.pixel(x, y)) > 100;
        return n;
    };
    // One line that fills the box's text width and stops there.
    EXPECT_GT(blatt(QRect(150, 14, 34, 12)), 0);
    EXPECT_EQ(blatt(QRect(185, 11, 4, 78)), 0);
    EXPECT_EQ(blatt(QRect(11, 28, 178, 60)), 0);
}

// The widget paints its whole area at any display scale: lines of text down to
// its bottom hold the same ink at device-pixel ratios 1, 1.5 and 2.
TEST(ExempelBild, PaintsItsWholeAreaAtEveryDevicePixelRatio)
{
    const QSize yta(220, 200);
    ExempelBild bild(
        [](Grafik& g) {
            g.setColour(Colour(0x000000));
            for (int y = 20; y < g.height(); y += 25)
                g.drawText(HashadText(QStringLiteral("Sample line at %1").arg(y)), 10, y, 200);
        },
        nullptr);
    bild.resize(yta);
    ExpectSameInkAtEveryRatio(yta, 5, [&](QImage& image) { bild.render(&image); });
}
