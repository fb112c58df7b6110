// Drawing a whole view: background, page boundaries, arrows, events.
#include "layout/Aritmetik.h"
#include "layout/BarriarEtikett.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "platform/Strings.h"
#include "surface/Ankare.h"
#include "surface/Grafik.h"
#include "render/Omgivning.h"
#include "render/RitaDennaYta.h"
#include "render/RitaMig.h"
#include "render/Ritverktyg.h"
#include "render/Utskriftsyta.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr Colour kTopEdgeColour = Colour::fromRgb(0x90, 0x90, 0x90);

struct Parametrar {
    Colour linjeColor;
    float huvudLinjeStorlek = 0;
    float annanLinjeStorlek = 0;
    double Distans = 0;
    bool visaAvvikelser = true;
    bool visaBarriarer = true;
    bool visaOrsaker = true;
    bool visaTextrutor = true;

    explicit Parametrar(const Dictionary& p)
        : linjeColor(p.value(QStringLiteral("linjeColor")).toColour()),
          huvudLinjeStorlek(float(p.value(QStringLiteral("huvudLinjeStorlek")).toDouble())),
          annanLinjeStorlek(float(p.value(QStringLiteral("annanLinjeStorlek")).toDouble())),
          Distans(p.value(QStringLiteral("Distans")).toDouble()),
          visaAvvikelser(p.value(QStringLiteral("visaAvvikelser")).toBoolean()),
          visaBarriarer(p.value(QStringLiteral("visaBarriarer")).toBoolean()),
          visaOrsaker(p.value(QStringLiteral("visaOrsaker")).toBoolean()),
          visaTextrutor(p.value(QStringLiteral("visaTextrutor")).toBoolean())
    {
    }

    // The connectors' and arrows' colour and pen: the products in single precision, rounded.
    void applyLinePen(Grafik& g, float scale) const
    {
        g.setColour(linjeColor);
        g.setPenWidth(Round(double(huvudLinjeStorlek * scale)));
        g.setPenHeight(Round(double(annanLinjeStorlek * scale)));
    }
};

// A horizontal range and a top edge that hold every pixel an event's drawing
// can touch: its boxes with their frames, pens and selection frames, one
// glyph of text past a wrap width, glyphs rising above a box, the barrier's
// arrow and label. Text can run below its box without bound, so there is no
// bottom edge. Boxes are gathered in document units and mapped once: the
// mapping keeps their order, and the largest pen and text size give a margin
// that holds for every box.
class Reach {
public:
    Reach(qint64 ox, qint64 oy, float s) : m_ox(ox), m_oy(oy), m_s(s) {}

    void box(qint64 x, qint64 y, qint64 w, qint64 h, qint64 lineSize, qint64 fontSize)
    {
        // A negative size from a damaged document draws the box on the other side.
        const qint64 x2 = Sum(x, w);
        const qint64 y2 = Sum(y, h);
        m_docLeft = std::min({m_docLeft, x, x2});
        m_docRight = std::max({m_docRight, x, x2});
        m_docTop = std::min({m_docTop, y, y2});
        m_lineSize = std::max(m_lineSize, lineSize);
        m_fontSize = std::max(m_fontSize, std::abs(fontSize));
    }
    void range(double left, double right, qint64 lineSize, qint64 fontSize)
    {
        m_left = std::min(m_left, left - Margin(lineSize));
        m_right = std::max(m_right, right + Margin(lineSize) + Glyph(fontSize));
    }
    bool outside(const QRectF& area) const
    {
        double left = m_left;
        double right = m_right;
        double top = std::numeric_limits<double>::max();
        if (m_docLeft <= m_docRight) {
            const double margin = Margin(m_lineSize);
            const double glyph = Glyph(m_fontSize);
            left = std::min(left, ToDevice(m_docLeft, m_ox, m_s) - margin);
            right = std::max(right, ToDevice(m_docRight, m_ox, m_s) + margin + glyph);
            top = ToDevice(m_docTop, m_oy, m_s) - margin - glyph;
        }
        return right < area.left() || left > area.right() || top > area.bottom();
    }

private:
    // Selection frame margin and pen, the element's own pen, and slack for rounding.
    double Margin(qint64 lineSize) const
    {
        return 10.0 * double(m_s) + std::max(0.0, std::ceil(double(lineSize) * double(m_s))) + 4.0;
    }
    // Twice the text size in pixels holds any glyph's width and its rise above the box.
    double Glyph(qint64 fontSize) const { return 2.0 * std::abs(double(fontSize)) * double(m_s) * 96.0 / 72.0 + 2.0; }

    qint64 m_ox;
    qint64 m_oy;
    float m_s;
    qint64 m_docLeft = std::numeric_limits<qint64>::max();
    qint64 m_docRight = std::numeric_limits<qint64>::min();
    qint64 m_docTop = std::numeric_limits<qint64>::max();
    qint64 m_lineSize = std::numeric_limits<qint64>::min();
    qint64 m_fontSize = 0;
    double m_left = std::numeric_limits<double>::max();
    double m_right = std::numeric_limits<double>::lowest();
};

bool EventOutside(const Handelse& e, const Parametrar& p, const QRectF& area, qint64 ox, qint64 oy, float s)
{
    Reach reach(ox, oy, s);
    reach.box(e.Xpos, e.Ypos, e.w, e.h, e.lineSize, e.fontSize);
    if (p.visaOrsaker) {
        thread_local std::vector<const Orsak*> pending;
        pending.clear();
        for (const auto& orsak : e.Orsaker)
            pending.push_back(orsak.get());
        while (!pending.empty()) {
            const Orsak* orsak = pending.back();
            pending.pop_back();
            if (!orsak)
                continue;
            reach.box(orsak->Xpos, orsak->Ypos, orsak->w, orsak->h, orsak->lineSize, orsak->fontSize);
            for (const auto& sub : orsak->Orsaker)
                pending.push_back(sub.get());
        }
    }
    if (p.visaAvvikelser && e.HarAvvikelse()) {
        const Avvikelse& a = *e.Avvikelsen;
        reach.box(a.Xpos, a.Ypos, a.w, a.h, a.lineSize, a.fontSize);
        reach.box(a.Xpos2, a.Ypos2, a.w2, a.h2, a.lineSize2, a.fontSize2);
    }
    if (p.visaBarriarer && e.HarBarriar()) {
        const Barriar& b = *e.Barriaren;
        reach.box(b.Xpos, b.Ypos, b.w, b.h, b.lineSize, b.fontSize);
        const DeviceBox bar = ToDeviceBox(b.Xpos, b.Ypos, b.w, b.h, ox, oy, s);
        const double arrow = 25.0 * s + 3.0 * std::abs(double(b.lineSize)) * s;
        reach.range(bar.X - arrow, double(bar.X) + bar.W + arrow, b.lineSize, b.fontSize);
        const double centre = ToDevice(e.Xpos, ox, s) + ToDevice(e.w, s) / 2.0;
        const double half = std::max(std::abs(ToDevice(e.w, s)), std::abs(ToDevice(b.textensYtaW, s))) / 2.0 + 1.0;
        reach.range(std::min<double>(centre - half, ToDevice(b.textensYtaX, ox, s)),
                    std::max<double>(centre + half, ToDevice(b.textensYtaX, ox, s) + ToDevice(b.textensYtaW, s)),
                    b.lineSize, b.fontSize);
    }
    if (p.visaTextrutor)
        for (const auto& t : e.Fritexter)
            if (t)
                reach.box(Sum(e.Xpos, t->Xpos), Sum(e.Ypos, t->Ypos), t->w, t->h, t->lineSize, t->fontSize);
    return reach.outside(area);
}

bool ArrowOutside(const QRectF& area, std::initializer_list<int> xs, std::initializer_list<int> ys, double reach)
{
    const auto [xmin, xmax] = std::minmax(xs);
    const auto [ymin, ymax] = std::minmax(ys);
    return xmax + reach < area.left() || xmin - reach > area.right() || ymax + reach < area.top()
        || ymin - reach > area.bottom();
}

// The page boundaries of one direction: lines at the multiples W, 2W, ... of the
// printable size while the position before the step is within the surface; the
// last may lie past its edge. Lines far before the offset, lines past the edge
// after the first, and lines that would fall on the same pixel as the one before
// are passed over: they change no pixel. A size of 0 or less draws none.
template <typename Draw>
void RitaSidlinjer(qint64 size, qint64 offset, int extent, float scale, Draw draw)
{
    if (size <= 0)
        return;
    const double limit = Round(extent / double(scale)) + double(offset);
    if (limit < 0)
        return;
    const qint64 steps = SaturateToInt64(std::floor(limit / double(size))) + 1;
    int last = std::numeric_limits<int>::min();
    for (qint64 k = std::max<qint64>(1, offset / size); k <= steps; ++k) {
        const int at = ClampDevice((double(k) * double(size) - double(offset)) * double(scale));
        if (at != last)
            draw(at);
        last = at;
        if (at > extent)
            break;
        // Pages narrower than a pixel: go on from the first multiple at the next pixel.
        if (double(size) * double(scale) < 1.0)
            k = std::max(k, SaturateToInt64(std::ceil(((at + 0.5) / double(scale) + double(offset)) / double(size))) - 1);
    }
}

void RitaSidgranser(Dokument& dok, Grafik& g, qint64 x, qint64 y, float scale)
{
    const QString setup = dok.DokumentParametrar.value(QStringLiteral("utskriftsInstallning")).toText();
    if (EqualsIgnoringCase(setup, QStringLiteral("nil")))
        return;
    g.setColour(SystemHighlightColour());
    g.setPenHeight(1);
    g.setPenWidth(1);
    const std::optional<QSize> page = PrintableAreaOf(setup);
    if (!page || !(scale > 0.0f) || !std::isfinite(scale))
        return;
    RitaSidlinjer(page->width(), x, g.width(), scale, [&](int X) { g.drawLine(X, 0, X, g.height()); });
    RitaSidlinjer(page->height(), y, g.height(), scale, [&](int Y) { g.drawLine(0, Y, g.width(), Y); });
}

void RitaPilar(const Dokument& dok, const Parametrar& p, Grafik& g, const QRectF& area, qint64 x, qint64 y, float s)
{
    int tx = 0;
    int ty = 0;
    const qsizetype count = dok.Handelserna.size();
    for (qsizetype i = 0; i < count; ++i) {
        const Handelse* e = dok.Handelserna[i].get();
        if (!e)
            continue;
        p.applyLinePen(g, s);
        // The first event gets no arrow; any form but dotted and none is solid.
        const qint64 form = i > 0 ? e->typ : 2;
        const Point spets = GetPilSpetsPunkt(*e);
        const int hx = ToDevice(spets.x, x, s);
        const int hy = ToDevice(spets.y, y, s);
        const int pw = Round(g.penWidth());
        const int length = Round(3.0 * pw);
        const double reach = length + pw + 2.0;
        if (form == 1) {
            const int d = ClampDevice(Round(p.Distans / 3.0) * double(s));
            const int bx = ToDevice(e->Xpos, x, s);
            const int dash = bx - pw;
            if (!ArrowOutside(area, {tx - Round(pw / 2.0), tx + d, dash, dash - Round(14.0 * s)}, {ty, hy}, reach)) {
                RitaPil(g, tx - Round(pw / 2.0), ty, tx + d, ty, length);
                // Three short dashes lead into the box, each drawn from its right end.
                for (const double from : {0.0, 6.0, 12.0})
                    g.drawLine(dash - Round(from * s), hy, dash - Round((from + 2.0) * s), hy);
            }
        } else if (form != 2) {
            if (!ArrowOutside(area, {tx - Round(pw / 2.0), hx - pw}, {ty, hy}, reach))
                RitaPil(g, tx - Round(pw / 2.0), ty, hx - pw, hy, length);
        }
        const Point bak = GetPilBakPunkt(*e);
        tx = ToDevice(bak.x, x, s);
        ty = ToDevice(bak.y, y, s);
    }
}

} // namespace

void RitaDennaYta(Dokument& dok, Grafik& g, qint64 x, qint64 y, float scale)
{
    g.setTextSize(12);
    g.setTextFont(QStringLiteral("Calibri"));
    g.setColour(dok.DokumentParametrar.value(QStringLiteral("bakgrundsColor")).toColour());
    g.fillRect(0, 0, g.width(), g.height());
    g.setPenHeight(1);
    g.setPenWidth(1);
    g.setColour(kTopEdgeColour);
    g.drawLine(0, 0, g.width(), 0);
    if (dok.DokumentParametrar.value(QStringLiteral("visaUtskriftsYta")).toBoolean())
        RitaSidgranser(dok, g, x, y, scale);

    const Parametrar p(dok.DokumentParametrar);
    const QRectF area = PaintedArea(g);
    RitaPilar(dok, p, g, area, x, y, scale);

    for (const std::shared_ptr<Handelse>& e : dok.Handelserna) {
        if (!e)
            continue;
        if (EventOutside(*e, p, area, x, y, scale)) {
            // Off the painted area: no pixel to draw, but the label area is kept
            // exactly as the drawing would record it.
            if (p.visaBarriarer && e->HarBarriar())
                SetTextensYta(*e->Barriaren);
            continue;
        }
        p.applyLinePen(g, scale);
        RitaMig(*e, g, x, y, scale, p.visaAvvikelser, p.visaBarriarer, p.visaOrsaker, p.visaTextrutor);
    }
}
