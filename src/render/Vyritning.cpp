// Drawing a whole view: background, page boundaries, arrows, events.
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "platform/Aritmetik.h"
#include "platform/Strings.h"
#include "render/Omgivning.h"
#include "render/Reach.h"
#include "render/RitaDennaYta.h"
#include "render/RitaMig.h"
#include "render/Ritverktyg.h"
#include "render/Utskriftsyta.h"
#include "surface/Ankare.h"
#include "surface/Grafik.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr Colour kTopEdgeColour = Colour::fromRgb(0x90, 0x90, 0x90);

struct Parametrar {
    Colour linjeColor;
    float huvudLinjeStorlek = 0;
    float annanLinjeStorlek = 0;
    double Distans = 0;
    ViewSettings view;

    Parametrar(const Dictionary& p, float scale)
        : linjeColor(p.value(QStringLiteral("linjeColor")).toColour())
        , huvudLinjeStorlek(float(p.value(QStringLiteral("huvudLinjeStorlek")).toDouble()))
        , annanLinjeStorlek(float(p.value(QStringLiteral("annanLinjeStorlek")).toDouble()))
        , Distans(p.value(QStringLiteral("Distans")).toDouble())
        , view(ViewSettings::Of(p, scale))
    {
    }

    // The connectors' and arrows' colour and pen.
    void applyLinePen(Grafik& g, float scale) const
    {
        g.setColour(linjeColor);
        g.setPenWidth(LinjePenna(huvudLinjeStorlek, scale));
        g.setPenHeight(LinjePenna(annanLinjeStorlek, scale));
    }
};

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
template <typename Draw> void RitaSidlinjer(qint64 size, qint64 offset, int extent, float scale, Draw draw)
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
            k = std::max(
                k, SaturateToInt64(std::ceil(((at + 0.5) / double(scale) + double(offset)) / double(size))) - 1);
    }
}

void RitaSidgranser(const Dokument& dok, Grafik& g, qint64 x, qint64 y, float scale)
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

// The arrows between consecutive events, drawn event by event in list order:
// each from the back of the event before to the tip of this one.
class Pilar
{
public:
    Pilar(const Parametrar& p, Grafik& g, const QRectF& area, qint64 x, qint64 y, float s)
        : m_p(p)
        , m_g(g)
        , m_area(area)
        , m_x(x)
        , m_y(y)
        , m_s(s)
        , m_head(HandelsePilhuvud(p.huvudLinjeStorlek, p.annanLinjeStorlek, s))
    {
        // Every arrow has the same pen: RitaPil gives it back after the head.
        p.applyLinePen(g, s);
        m_pw = Round(g.penWidth());
        m_tail = Round(m_pw / 2.0);
        m_headPen = Round(m_head.penWidth);
        m_reach = m_head.length + std::max(m_head.penWidth, m_head.penHeight) + m_pw + 2.0;
    }

    // How far an arrow's drawing reaches beyond its ends, as FarOff holds it.
    double reach() const { return m_reach + m_pw + 14.0 * double(m_s) + 4.0; }

    // The walk starts after `e`: the next arrow comes from its back.
    void efter(const Handelse& e)
    {
        m_bak = GetPilBakPunkt(e);
        m_harBak = true;
    }

    // The arrow into the event; the event first in the list gets none.
    void till(const Handelse& e, bool first)
    {
        // Any form but dotted and none is solid.
        const qint64 form = first ? 2 : e.typ;
        const Point spets = GetPilSpetsPunkt(e);
        if (form != 2 && !FarOff(spets, e.Xpos))
            Rita(e, form, spets);
        m_bak = GetPilBakPunkt(e);
        m_harBak = true;
    }

private:
    // Where the last arrow ended: the back of the event before, or the device
    // origin before the first.
    int tx() const { return m_harBak ? ToDevice(m_bak.x, m_x, m_s) : 0; }
    int ty() const { return m_harBak ? ToDevice(m_bak.y, m_y, m_s) : 0; }
    double Unrounded(qint64 p, qint64 o) const { return (double(p) - double(o)) * double(m_s); }

    // Whether nothing of the arrow to `spets` can reach the area: its ends, the
    // dotted stub's end either side and the dashes before the box at `xpos`, in
    // unrounded device values, held with the head's reach, the pen, the dashes'
    // length and a few pixels of rounding.
    bool FarOff(const Point& spets, qint64 xpos) const
    {
        const double pad = reach();
        const double stub = std::abs(m_p.Distans) / 3.0 * double(m_s) + 1.0;
        const double bx = m_harBak ? Unrounded(m_bak.x, m_x) : 0.0;
        const double by = m_harBak ? Unrounded(m_bak.y, m_y) : 0.0;
        const double hx = Unrounded(spets.x, m_x);
        const double hy = Unrounded(spets.y, m_y);
        const double ex = Unrounded(xpos, m_x);
        const double left = std::min({ bx - stub, hx, ex }) - pad;
        const double right = std::max({ bx + stub, hx, ex }) + pad;
        const double top = std::min(by, hy) - pad;
        const double bottom = std::max(by, hy) + pad;
        return right < m_area.left() || left > m_area.right() || bottom < m_area.top() || top > m_area.bottom();
    }

    void Rita(const Handelse& e, qint64 form, const Point& spets)
    {
        const int tx = this->tx();
        const int ty = this->ty();
        const int hy = ToDevice(spets.y, m_y, m_s);
        if (form == 1) {
            const int d = ClampDevice(Round(m_p.Distans / 3.0) * double(m_s));
            const int dash = ToDevice(e.Xpos, m_x, m_s) - m_pw;
            if (!ArrowOutside(m_area, { tx - m_tail, tx + d, dash, dash - Round(14.0 * m_s) }, { ty, hy }, m_reach)) {
                RitaPil(m_g, tx - m_tail, ty, tx + d, ty, m_head);
                // Three short dashes lead into the box, each drawn from its right end.
                for (const double from : { 0.0, 6.0, 12.0 })
                    m_g.drawLine(dash - Round(from * m_s), hy, dash - Round((from + 2.0) * m_s), hy);
            }
        } else {
            // The tip stops one pen of the head short of the box.
            const int tip = ToDevice(spets.x, m_x, m_s) - m_headPen;
            if (!ArrowOutside(m_area, { tx - m_tail, tip }, { ty, hy }, m_reach))
                RitaPil(m_g, tx - m_tail, ty, tip, hy, m_head);
        }
    }

    const Parametrar& m_p;
    Grafik& m_g;
    const QRectF& m_area;
    qint64 m_x;
    qint64 m_y;
    float m_s;
    Pilhuvud m_head;
    int m_pw = 0;
    int m_tail = 0; // the shaft starts half a pen left of the back
    int m_headPen = 0;
    double m_reach = 0;
    Point m_bak;
    bool m_harBak = false;
};

// How many events ahead the walk over the list fetches what it will read.
constexpr qsizetype kIForvag = 8;

void RitaYtan(const Dokument& dok, Grafik& g, qint64 x, qint64 y, float scale, Surface surface, const Reaches* reaches)
{
    g.setTextSize(12);
    g.setTextFont(QStringLiteral("Calibri"));
    g.setColour(dok.DokumentParametrar.value(QStringLiteral("bakgrundsColor")).toColour());
    g.fillRect(0, 0, g.width(), g.height());
    if (surface == Surface::PicturePane) {
        g.setPenHeight(1);
        g.setPenWidth(1);
        g.setColour(kTopEdgeColour);
        g.drawLine(0, 0, g.width(), 0);
    }
    if (dok.DokumentParametrar.value(QStringLiteral("visaUtskriftsYta")).toBoolean())
        RitaSidgranser(dok, g, x, y, scale);

    const Parametrar p(dok.DokumentParametrar, scale);
    const ViewSettings& v = p.view;
    const QRectF area = g.paintedArea();
    // One walk over the list draws the arrows, which lie under every event, and
    // finds the events that reach the area; those are drawn after it. A view of
    // the picture walks only the events that can reach it and the arrow into the
    // next; the pages of a print job, measured beforehand, walk the whole list.
    Pilar pilar(p, g, area, x, y, scale);
    QVarLengthArray<const Handelse*, 64> synliga;
    const qsizetype count = dok.Handelserna.size();
    EventRange range { 0, count };
    if (!reaches) {
        range = EventsReaching(dok, v, area, y, scale, pilar.reach());
        for (qsizetype i = range.first; i-- > 0;)
            if (const Handelse* fore = dok.Handelserna[i].get()) {
                pilar.efter(*fore);
                break;
            }
    }
    for (qsizetype i = range.first; i < count; ++i) {
        // Events lie apart in memory and most of them are passed over: what the
        // walk reads of an event a few places on is fetched while it works here.
        if (i + kIForvag < count)
            if (const Handelse* kommande = dok.Handelserna[i + kIForvag].get()) {
                __builtin_prefetch(&kommande->Xpos);
                __builtin_prefetch(&kommande->boxar);
            }
        const Handelse* e = dok.Handelserna[i].get();
        if (!e)
            continue;
        pilar.till(*e, i == 0);
        if (i >= range.end)
            break; // it and all after it lie below the area: only the arrow into it may cross it
        const Reach* measured = reaches ? reaches->find(i, *e, v, scale) : nullptr;
        if (!EventOutside(*e, v, area, x, y, scale, measured))
            synliga.append(e);
    }
    for (const Handelse* e : synliga) {
        p.applyLinePen(g, scale);
        RitaMig(*e, g, x, y, scale, v.avvikelser, v.barriarer, v.orsaker, v.textrutor);
    }
}

} // namespace

void RitaDennaYta(const Dokument& dok, Grafik& g, qint64 x, qint64 y, float scale, Surface surface)
{
    RitaYtan(dok, g, x, y, scale, surface, nullptr);
}

void RitaDennaYta(const Dokument& dok, Grafik& g, qint64 x, qint64 y, float scale, const Reaches& reaches)
{
    RitaYtan(dok, g, x, y, scale, Surface::PictureOrPage, &reaches);
}
