// Draws the program's own pictures (toolbar icons and the About window's logos)
// into pictures/. Not part of the build: run draw-pictures.sh after changing it
// and commit the PNG files it writes.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace
{
// Side of the square icon canvas in pixels. The icon painters use fixed coordinates that fit 32,
// so another value would change the canvas but not the drawings; only the mirroring in curvedArrow
// follows it.
constexpr int kIcon = 32;

const QColor kOutline(60, 60, 70);
const QColor kPaper(252, 252, 252);
const QColor kGreen(46, 160, 67);
const QColor kBlue(40, 110, 200);

// Draws a sheet with a folded top right corner and ruled lines, scaled to the rectangle given. The
// painter's pen and brush are left changed, so whatever is drawn next has to set its own.
void page(QPainter& p, const QRectF& r)
{
    const qreal fold = r.width() / 3.0;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kPaper);
    p.drawPath(path);
    // This path stays open on purpose of its outline: the fill closes it along the diagonal, but
    // the pen strokes just the two inner sides, the diagonal having been stroked with the sheet.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(QColor(220, 220, 225));
    p.drawPath(corner);
    p.setPen(QPen(QColor(170, 175, 190), 1.5));
    // The rules start 4 below the fold and stop short of the bottom edge. For a sheet 17 by 22
    // with its top at 2, the fold is about 5.67, giving rules near 11.67, 15.67 and 19.67.
    for (qreal y = r.top() + fold + 4; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

void plusBadge(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour)
{
    p.setPen(QPen(colour.darker(130), 1.5));
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
    // Flat caps end the strokes exactly at the arm length, which scales with the badge: radius 13
    // gives a stroke 5 wide and arms of 7.15.
    p.setPen(QPen(Qt::white, radius / 2.6, Qt::SolidLine, Qt::FlatCap));
    const qreal arm = radius * 0.55;
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

void curvedArrow(QPainter& p, bool pointsLeft)
{
    // The shape below points left. Translating before scaling maps x to 32 - x, so the tip at 2
    // lands at 30; in the opposite order the arrow would fall outside the canvas. The transform is
    // not undone here, which works because save gives every picture a new painter.
    if (!pointsLeft) {
        p.translate(kIcon, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(9, 13);
    arc.cubicTo(16, 6, 30, 8, 27, 20);
    arc.cubicTo(25, 26, 20, 27, 16, 27);
    p.setPen(QPen(kBlue, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // Painted after the arc so that it covers the arc's round starting end at (9, 13).
    QPolygonF head({ QPointF(2, 14), QPointF(13, 5), QPointF(14, 19) });
    p.setPen(QPen(kBlue.darker(120), 1));
    p.setBrush(kBlue);
    p.drawPolygon(head);
}

void magnifier(QPainter& p, bool plus)
{
    // The handle goes first, so the lens drawn over it hides its rounded inner end.
    p.setPen(QPen(QColor(90, 70, 50), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    p.setPen(QPen(QColor(80, 80, 90), 2.5));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(QPointF(13, 13), 9.5, 9.5);
    p.setPen(QPen(kOutline, 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    if (plus)
        p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
}

// Each name becomes a file name in save and must match what Pictures.cpp asks for without ".png";
// cut1() there loads "cut". Within an entry, later shapes cover earlier ones, so the order of the
// calls is part of the picture.
const std::vector<std::pair<const char*, std::function<void(QPainter&)>>> kIcons = {
    { "page_white_add",
        [](QPainter& p) {
            page(p, QRectF(5, 2, 19, 26));
            plusBadge(p, QPointF(23, 23), 7.5, kGreen);
        } },
    { "folder",
        [](QPainter& p) {
            p.setPen(QPen(QColor(150, 110, 20), 1.5));
            p.setBrush(QColor(230, 180, 60));
            // The body starts at 9 and covers the lower part of this tab, leaving about 3 units
            // showing.
            p.drawRoundedRect(QRectF(2, 6, 13, 8), 2, 2);
            p.drawRoundedRect(QRectF(2, 9, 28, 19), 2, 2);
            p.setBrush(QColor(250, 210, 100));
            QPolygonF front({ QPointF(5, 14), QPointF(31, 14), QPointF(28, 28), QPointF(2, 28) });
            p.drawPolygon(front);
        } },
    { "diskette",
        [](QPainter& p) {
            p.setPen(QPen(QColor(20, 50, 110), 1.5));
            p.setBrush(QColor(50, 90, 170));
            QPolygonF body({ QPointF(3, 3), QPointF(26, 3), QPointF(29, 6), QPointF(29, 29), QPointF(3, 29) });
            p.drawPolygon(body);
            p.setBrush(QColor(200, 205, 215));
            p.drawRect(QRectF(9, 3, 14, 9));
            // The body colour again, so this small rectangle looks like an opening in the metal
            // slide.
            p.setBrush(QColor(50, 90, 170));
            p.drawRect(QRectF(18, 5, 3, 5));
            p.setBrush(kPaper);
            p.drawRect(QRectF(7, 16, 18, 13));
        } },
    { "printer",
        [](QPainter& p) {
            p.setPen(QPen(kOutline, 1.5));
            p.setBrush(kPaper);
            p.drawRect(QRectF(9, 3, 14, 10));
            // The printer body covers the last unit of the sheet above it, while the sheet below
            // is painted later and lies over the body.
            p.setBrush(QColor(150, 155, 165));
            p.drawRoundedRect(QRectF(3, 12, 26, 12), 3, 3);
            p.setBrush(kPaper);
            p.drawRect(QRectF(9, 20, 14, 9));
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
        } },
    { "add", [](QPainter& p) { plusBadge(p, QPointF(16, 16), 13, kGreen); } },
    { "cut",
        [](QPainter& p) {
            p.setPen(QPen(QColor(120, 125, 135), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(10, 21), QPointF(24, 3));
            p.drawLine(QPointF(22, 21), QPointF(8, 3));
            p.setPen(QPen(QColor(200, 40, 40), 2.5));
            p.setBrush(Qt::NoBrush);
            // The rings meet the blade ends: (10, 21) is about 4.47 from (8, 25), and the radius
            // is 4.5.
            p.drawEllipse(QPointF(8, 25), 4.5, 4.5);
            p.drawEllipse(QPointF(24, 25), 4.5, 4.5);
        } },
    { "page_white_copy",
        [](QPainter& p) {
            page(p, QRectF(3, 2, 17, 22));
            page(p, QRectF(12, 8, 17, 22));
        } },
    { "page_white_paste",
        [](QPainter& p) {
            p.setPen(QPen(QColor(110, 70, 30), 1.5));
            p.setBrush(QColor(190, 140, 80));
            p.drawRoundedRect(QRectF(3, 4, 20, 25), 2, 2);
            p.setBrush(QColor(200, 200, 210));
            p.drawRoundedRect(QRectF(8, 2, 10, 5), 1.5, 1.5);
            page(p, QRectF(13, 11, 16, 19));
        } },
    { "arrow_undo", [](QPainter& p) { curvedArrow(p, true); } },
    { "arrow_redo", [](QPainter& p) { curvedArrow(p, false); } },
    { "magnifier_zoom_in", [](QPainter& p) { magnifier(p, true); } },
    { "magnifier_zoom_out", [](QPainter& p) { magnifier(p, false); } },
};

// The product logo: a chain of events with a cause above, the way an analysis looks.
void productLogo(QPainter& p)
{
    p.setPen(QPen(QColor(30, 60, 120), 2));
    p.setBrush(QColor(235, 242, 252));
    p.drawRoundedRect(QRectF(2, 2, 66, 66), 12, 12);
    p.setPen(QPen(QColor(30, 60, 120), 1.5));
    p.drawLine(QPointF(35, 22), QPointF(35, 30));
    p.drawLine(QPointF(24, 37), QPointF(28, 37));
    p.drawLine(QPointF(42, 37), QPointF(46, 37));
    p.setBrush(QColor(255, 255, 235));
    // Boxes 14 wide at steps of 18 leave gaps of 4, from 24 to 28 and from 42 to 46, which the two
    // horizontal lines above bridge at mid-height.
    for (qreal x : { 10.0, 28.0, 46.0 })
        p.drawRect(QRectF(x, 31, 14, 12));
    p.setBrush(QColor(255, 225, 170));
    p.drawRoundedRect(QRectF(27, 10, 16, 12), 4, 4);
    // Qt substitutes another font if this one is not installed, so the lettering in the PNG
    // depends on the machine that runs the program.
    QFont font(QStringLiteral("Carlito"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 60, 120));
    p.drawText(QRectF(2, 46, 66, 18), Qt::AlignCenter, QStringLiteral("ELVOR"));
}

void makerLogo(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    p.drawEllipse(QRectF(6, 7, 28, 28));
    // An opaque white disc, not a hole: the middle of the ring stays white on a coloured
    // background.
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(13, 14, 14, 14));
    QFont font(QStringLiteral("Carlito"));
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(QColor(60, 60, 70));
    p.drawText(QRectF(40, 0, 110, 42), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("example.org"));
}

// Paints one picture on a transparent image and writes it as a PNG in an existing folder. A failed
// write is reported on stderr and returned as false.
bool save(const QString& folder, const char* name, QSize size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this the unpainted parts could hold garbage.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter);
    }
    const QString path = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    // Drawing text with QPainter needs a running application object for its fonts.
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pictures");
    QDir().mkpath(folder);
    bool ok = true;
    // save stands before && so that it runs even after a failure; with ok first, one failed file
    // would skip the rest. The exit code is 1 if any write failed.
    for (const auto& [name, draw] : kIcons)
        ok = save(folder, name, QSize(kIcon, kIcon), draw) && ok;
    ok = save(folder, "ELVOR_logo_small", QSize(70, 70), productLogo) && ok;
    ok = save(folder, "maker_logo", QSize(150, 42), makerLogo) && ok;
    return ok ? 0 : 1;
}
