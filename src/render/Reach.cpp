#include "render/Reach.h"

#include "layout/Matning.h"
#include "layout/Tradvandring.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "platform/Aritmetik.h"
#include "platform/Dictionary.h"
#include "render/Ritverktyg.h"
#include "surface/Ankare.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"

#include <QHash>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Selection frame margin and pen, the element's own pen, and slack for rounding.
double Margin(qint64 lineSize, float s)
{
    return 10.0 * double(s) + std::max(0.0, std::ceil(double(lineSize) * double(s))) + 4.0;
}

// Twice the text size in pixels holds any glyph's width and its rise above the box.
double Glyph(qint64 fontSize, float s)
{
    return 2.0 * std::abs(double(fontSize)) * double(s) * 96.0 / 72.0 + 2.0;
}

// A horizontal range and a top edge that hold every pixel an event's drawing
// can touch: its boxes with their frames, pens and selection frames, one
// glyph of text past a wrap width, glyphs rising above a box, the barrier's
// arrow and label. Boxes are gathered in document units and mapped once: the
// mapping keeps their order, and the largest pen and text size give a margin
// that holds for every box.
class ReachOnSurface
{
public:
    ReachOnSurface(const Boxar& boxar, qint64 ox, qint64 oy, float s)
        : m_boxar(boxar)
        , m_ox(ox)
        , m_oy(oy)
        , m_s(s)
    {
    }

    void range(double left, double right, qint64 lineSize, qint64 fontSize)
    {
        m_left = std::min(m_left, left - Margin(lineSize, m_s));
        m_right = std::max(m_right, right + Margin(lineSize, m_s) + Glyph(fontSize, m_s));
    }
    bool outside(const QRectF& area) const
    {
        double left = m_left;
        double right = m_right;
        double top = std::numeric_limits<double>::max();
        if (m_boxar.left <= m_boxar.right) {
            const double margin = Margin(m_boxar.lineSize, m_s);
            const double glyph = Glyph(m_boxar.fontSize, m_s);
            left = std::min(left, ToDevice(m_boxar.left, m_ox, m_s) - margin);
            right = std::max(right, ToDevice(m_boxar.right, m_ox, m_s) + margin + glyph);
            top = ToDevice(m_boxar.top, m_oy, m_s) - margin - glyph;
        }
        return right < area.left() || left > area.right() || top > area.bottom();
    }
    // Whether a box itself comes down to the area's top: then no text needs measuring.
    bool boxReachesDown(const QRectF& area) const
    {
        return m_boxar.left <= m_boxar.right && ToDevice(m_boxar.bottom, m_oy, m_s) >= area.top();
    }

private:
    const Boxar& m_boxar;
    qint64 m_ox;
    qint64 m_oy;
    float m_s;
    double m_left = std::numeric_limits<double>::max();
    double m_right = std::numeric_limits<double>::lowest();
};

// The depth of a box below its own device top: the box (which a negative height
// draws above that top), its frames, and its text as the box-text rule draws it.
double BoxBelow(const Grafik& look, qint64 w, qint64 h, qint64 lineSize, const HashadText& text, int wrapInset,
    FirstLine firstLine, float s)
{
    const int height = ToDevice(h, s);
    const double frames = double(std::max(height, 0)) + Margin(lineSize, s);
    return std::max(frames, BoxTextBottomEdge(look, text, 0, ToDevice(w, s) - wrapInset, s, firstLine));
}

Grafik Look(const QORSObjekt& element, float s)
{
    Grafik g = Grafik::MeasuringSurface();
    InitGraphics(element, g, s);
    return g;
}

// The barrier's depth below its bar's device top: the bar with its arrow head,
// the label under it at every width the drawing may give it (the stored label
// width, and the one the drawing records before the next page), and the
// selection frames around the recorded label area.
double BarrierBelow(const Barriar& b, const Handelse& e, float s)
{
    const Grafik look = Look(b, s);
    const int height = ToDevice(b.h, s);
    double below = double(std::max(height, 0)) + Margin(b.lineSize, s) + 3.0 * std::abs(double(b.lineSize)) * double(s);

    const HashadText text = b.GetRutText();
    const Grafik unscaled = Look(b, 1.0f);
    const HashadText label = MatText(text);
    const double unscaledWidth = unscaled.textWidth(label);
    const qint64 recorded = Trunc(std::min(double(b.fastVidd ? e.w : b.textensYtaW), unscaledWidth));
    const double scaledWidth = look.textWidth(label);
    for (const qint64 stored : { b.textensYtaW, recorded }) {
        const double limit = b.fastVidd ? double(ToDevice(e.w, s)) : double(ToDevice(stored, s));
        const int lw = Trunc(std::min(limit, scaledWidth));
        below = std::max(below, BoxTextBottomEdge(look, text, height, lw, s, FirstLine::Plain));
    }
    const double labelHeight = Trunc(unscaled.textHeight(label, double(recorded)));
    const double half = Round(double(b.fontSize) / 2.0);
    below = std::max(below,
        std::abs(double(height)) + std::abs(double(Sum(b.h, qint64(half)))) * double(s) + std::abs(half)
            + labelHeight * double(s) + Margin(b.lineSize, s));
    return below;
}

// The reach of a barrier's arrow beyond its bar: the head's strokes (3 outline
// sizes long) and pen (one), the head no smaller than the default outline's
// (BarriarPilhuvud), with their roundings.
double ArrowReach(qint64 lineSize, float s)
{
    const double outline = std::max(std::abs(double(lineSize)), double(Barriar::kStandardLineSize));
    return 25.0 * s + 4.0 * outline * s + 2.0;
}

// The test of the boxes layout keeps for an event, which hold its barrier's
// label area and whose largest pen is at least its barrier's outline: with the
// widest margin any of them draws, arrow heads included, on every side. It
// answers for the events beside and below a view with a few sums.
bool KeptBoxesOutside(const Boxar& boxar, const QRectF& area, qint64 ox, qint64 oy, float s)
{
    // Unrounded and unclamped: one more pixel holds the rounding, and a clamped
    // value lies as far off the area as the exact one.
    const double margin = Margin(boxar.lineSize, s) + Glyph(boxar.fontSize, s) + ArrowReach(boxar.lineSize, s) + 1.0;
    const auto device = [s](qint64 p, qint64 o) { return (double(p) - double(o)) * double(s); };
    return device(boxar.right, ox) + margin < area.left() || device(boxar.left, ox) - margin > area.right()
        || device(boxar.top, oy) - margin > area.bottom();
}

// The view's shown parts, one bit each.
quint8 ShownBits(const ShownParts& v)
{
    return quint8((v.avvikelser ? 1 : 0) | (v.barriarer ? 2 : 0) | (v.orsaker ? 4 : 0) | (v.textrutor ? 8 : 0));
}

// The bottom edges measured of events above the views, kept between paints: a
// view halfway down would otherwise measure the texts of every event above it
// at every paint. Each is kept under the generation of the boxes layout keeps
// for its event (Boxar::generation), which every gathering and move of boxes
// renews and which is never given twice: an edge cannot outlive the boxes it
// was measured with, nor be found by another event that comes to lie at the
// same address. For the interface thread only, as the text engine's cache.
QHash<quint64, MeasuredBottomEdge>& KeptBottomEdges()
{
    static QHash<quint64, MeasuredBottomEdge> kept;
    return kept;
}

// The edges of boxes since gathered anew are never looked up again: once this
// many are kept, far more than the events of any document, they all go.
constexpr qsizetype kMostKept = qsizetype(1) << 18;

// The bottom edge kept for the event's boxes when it was measured at this scale
// and view; else measured now and kept for the next paint.
BottomEdge KeptBottomEdge(const Handelse& e, const ViewSettings& v, float s)
{
    const quint8 shown = ShownBits(v);
    QHash<quint64, MeasuredBottomEdge>& kept = KeptBottomEdges();
    const auto found = kept.constFind(e.boxar.generation);
    if (found != kept.cend() && found->scale == s && found->shown == shown && found->linePen == v.linePen)
        return BottomEdge(*found);
    const BottomEdge measured(e, v, s);
    if (kept.size() >= kMostKept)
        kept.clear();
    kept.insert(e.boxar.generation, measured.asMeasured(s, shown, v.linePen));
    return measured;
}

// What a view needs of the whole list to find the events it walks (see
// EventsReaching), in device pixels at the vertical offset 0, for one document,
// scale and view, and the boxes' generation it was measured at. The reach below
// is measured from the first event on only as far as a view has needed: a view
// at the top measures no text of the events under it.
struct ListReach {
    const void* list = nullptr;
    qsizetype count = -1;
    quint64 generation = 0;
    float scale = 0;
    ViewSettings view;
    std::vector<double> lowestSoFar; // the lowest reach of this event or one before it
    std::vector<double> longestSoFar; // and the longest reach below a part's own top
    std::vector<double> highestFrom; // the highest reach of this event or one after it
};

// The lists of the documents painted last. A document gone is never found
// again: its address taken by another, the other's boxes are newer.
QHash<const Dokument*, ListReach>& KeptListReaches()
{
    static QHash<const Dokument*, ListReach> kept;
    return kept;
}
constexpr qsizetype kMostListsKept = 16;

constexpr double kAll = std::numeric_limits<double>::infinity();

// The highest reach from each event on, from the boxes layout keeps, with the
// margin of KeptBoxesOutside, which holds every part above and beside them.
void GatherTops(ListReach& r, const Dokument& dok, float s)
{
    r.lowestSoFar.clear();
    r.longestSoFar.clear();
    r.highestFrom.assign(size_t(dok.Handelserna.size()), 0.0);
    double highest = kAll;
    for (qsizetype i = dok.Handelserna.size(); i-- > 0;) {
        if (const Handelse* e = dok.Handelserna[i].get(); e && e->boxar.tom()) {
            highest = -kAll;
        } else if (e) {
            const Boxar& b = e->boxar;
            const double margin = Margin(b.lineSize, s) + Glyph(b.fontSize, s) + ArrowReach(b.lineSize, s) + 1.0;
            highest = std::min(highest, double(b.top) * double(s) - margin);
        }
        r.highestFrom[size_t(i)] = highest;
    }
}

// The lowest reach of the next event and every one before it.
void MeasureNext(ListReach& r, const Dokument& dok)
{
    const qsizetype i = qsizetype(r.lowestSoFar.size());
    double lowest = i > 0 ? r.lowestSoFar.back() : -kAll;
    double longest = i > 0 ? r.longestSoFar.back() : -kAll;
    if (const Handelse* e = dok.Handelserna[i].get(); e && e->boxar.tom()) {
        lowest = kAll;
        longest = kAll;
    } else if (e) {
        const MeasuredBottomEdge m
            = KeptBottomEdge(*e, r.view, r.scale).asMeasured(r.scale, ShownBits(r.view), r.view.linePen);
        lowest = std::max(lowest, double(m.base) * double(r.scale) + m.lowest);
        longest = std::max(longest, m.longest);
    }
    r.lowestSoFar.push_back(lowest);
    r.longestSoFar.push_back(longest);
}

ListReach& ListReachOf(const Dokument& dok, const ViewSettings& v, float s)
{
    QHash<const Dokument*, ListReach>& kept = KeptListReaches();
    if (kept.size() >= kMostListsKept && !kept.contains(&dok))
        kept.clear();
    ListReach& r = kept[&dok];
    if (r.list == dok.Handelserna.constData() && r.count == dok.Handelserna.size()
        && r.generation == Boxar::LatestGeneration() && r.scale == s && r.view == v)
        return r;
    GatherTops(r, dok, s);
    r.list = dok.Handelserna.constData();
    r.count = dok.Handelserna.size();
    r.generation = Boxar::LatestGeneration();
    r.scale = s;
    r.view = v;
    return r;
}

} // namespace

ViewSettings ViewSettings::Of(const Dictionary& p, float scale)
{
    const float huvud = float(p.value(QStringLiteral("huvudLinjeStorlek")).toDouble());
    const float annan = float(p.value(QStringLiteral("annanLinjeStorlek")).toDouble());
    return {
        { p.value(QStringLiteral("visaAvvikelser")).toBoolean(), p.value(QStringLiteral("visaBarriarer")).toBoolean(),
            p.value(QStringLiteral("visaOrsaker")).toBoolean(), p.value(QStringLiteral("visaTextrutor")).toBoolean() },
        double(std::max(LinjePenna(huvud, scale), LinjePenna(annan, scale)))
    };
}

BottomEdge::BottomEdge(const Handelse& e, const ViewSettings& v, float s)
    : m_base(e.Ypos)
{
    const int inset = Round(12.0 * s);
    const bool bold = e.Flag(0) || e.Flag(1);
    add(e.Ypos, s,
        v.linePen
            + BoxBelow(Look(e, s), e.w, e.h, e.lineSize, e.GetRutText(), inset,
                bold ? FirstLine::BoldRounded : FirstLine::Plain, s));
    if (v.orsaker)
        for (const auto& orsak : e.Orsaker)
            if (orsak)
                ForEachInSubtree(*orsak, [&](const Orsak& o) {
                    add(o.Ypos, s,
                        v.linePen
                            + BoxBelow(Look(o, s), o.w, o.h, o.lineSize, o.GetRutText(), inset, FirstLine::Plain, s));
                });
    if (v.avvikelser && e.HarAvvikelse()) {
        const Avvikelse& a = *e.Avvikelsen;
        const bool forsta = RitaForstaRutan(a);
        add(a.Ypos, s,
            v.linePen
                + BoxBelow(Look(a, s), a.w, a.h, a.lineSize, forsta ? a.GetRutText() : HashadText(), inset,
                    a.Flag(0) || a.Flag(4) ? FirstLine::BoldTruncated : FirstLine::Plain, s));
        Grafik look2 = Grafik::MeasuringSurface();
        ApplyLook(look2, a.lineSize2, a.rutFont2, a.fontSize2, s);
        const bool andra = RitaAndraRutan(a);
        add(a.Ypos2, s,
            v.linePen
                + BoxBelow(look2, a.w2, a.h2, a.lineSize2, andra ? a.GetRutText2() : HashadText(), inset,
                    a.Flag(0) || a.Flag(1) ? FirstLine::BoldTruncated : FirstLine::Plain, s));
    }
    if (v.barriarer && e.HarBarriar())
        add(e.Barriaren->Ypos, s, BarrierBelow(*e.Barriaren, e, s));
    if (v.textrutor)
        for (const auto& t : e.Fritexter)
            if (t)
                add(Sum(e.Ypos, t->Ypos), s,
                    BoxBelow(Look(*t, s), t->w, t->h, t->lineSize, t->GetRutText(), 0, FirstLine::Plain, s));
}

BottomEdge::BottomEdge(const MeasuredBottomEdge& measured)
    : m_base(measured.base)
    , m_lowest(measured.lowest)
    , m_longest(measured.longest)
{
}

MeasuredBottomEdge BottomEdge::asMeasured(float scale, quint8 shown, double linePen) const
{
    return { scale, shown, linePen, m_base, m_lowest, m_longest };
}

void BottomEdge::add(qint64 y, float s, double below)
{
    m_lowest = std::max(m_lowest, (double(y) - double(m_base)) * double(s) + below);
    m_longest = std::max(m_longest, below);
}

double BottomEdge::at(qint64 oy, float s) const
{
    // A part's device top is its mapped y rounded, or the far-off bound that
    // holds every mapped value: at most half a pixel below the unrounded map,
    // or at the upper bound. One pixel holds that half and the arithmetic's error.
    return std::max((double(m_base) - double(oy)) * double(s) + m_lowest, double(-kFarOff) + m_longest) + 1.0;
}

Reaches::Reaches(const Dokument& dok, float scale)
    : m_scale(scale)
    , m_view(ViewSettings::Of(dok.DokumentParametrar, scale))
{
    m_entries.reserve(size_t(dok.Handelserna.size()));
    for (const std::shared_ptr<Handelse>& e : dok.Handelserna) {
        if (!e) {
            m_entries.push_back({ nullptr, std::nullopt });
            continue;
        }
        m_entries.push_back({ e.get(), Reach { BoxarAv(*e, m_view), BottomEdge(*e, m_view, scale) } });
    }
}

const Reach* Reaches::find(qsizetype index, const Handelse& handelse, const ViewSettings& view, float scale) const
{
    if (scale != m_scale || !(view == m_view) || index < 0 || size_t(index) >= m_entries.size()
        || m_entries[size_t(index)].handelse != &handelse)
        return nullptr;
    return &*m_entries[size_t(index)].reach;
}

bool EventOutside(
    const Handelse& e, const ViewSettings& v, const QRectF& area, qint64 ox, qint64 oy, float s, const Reach* measured)
{
    // The kept boxes hold every part of the event, so the view's too: past their
    // own test they stand for the view's boxes.
    const bool stored = !measured && !e.boxar.tom();
    if (stored && KeptBoxesOutside(e.boxar, area, ox, oy, s))
        return true;
    std::optional<Boxar> gathered;
    if (!measured && !stored)
        gathered = BoxarAv(e, v);
    ReachOnSurface reach(measured ? measured->boxar : stored ? e.boxar : *gathered, ox, oy, s);
    if (v.barriarer && e.HarBarriar()) {
        const Barriar& b = *e.Barriaren;
        const DeviceBox bar = ToDeviceBox(b.Xpos, b.Ypos, b.w, b.h, ox, oy, s);
        const double arrow = ArrowReach(b.lineSize, s);
        reach.range(bar.X - arrow, double(bar.X) + bar.W + arrow, b.lineSize, b.fontSize);
        const double centre = ToDevice(e.Xpos, ox, s) + ToDevice(e.w, s) / 2.0;
        const double half = std::max(std::abs(ToDevice(e.w, s)), std::abs(ToDevice(b.textensYtaW, s))) / 2.0 + 1.0;
        reach.range(std::min<double>(centre - half, ToDevice(b.textensYtaX, ox, s)),
            std::max<double>(centre + half, ToDevice(b.textensYtaX, ox, s) + ToDevice(b.textensYtaW, s)), b.lineSize,
            b.fontSize);
    }
    if (reach.outside(area))
        return true;
    // The bottom edge last, and measured only when every box ends above the area.
    if (measured)
        return measured->bottomEdge.at(oy, s) < area.top();
    return !reach.boxReachesDown(area)
        && (stored ? KeptBottomEdge(e, v, s) : BottomEdge(e, v, s)).at(oy, s) < area.top();
}

EventRange EventsReaching(
    const Dokument& dok, const ViewSettings& view, const QRectF& area, qint64 oy, float s, double arrowReach)
{
    ListReach& r = ListReachOf(dok, view, s);
    const double shift = double(oy) * double(s);
    // As BottomEdge::at, with a pixel more for the arithmetic's error, and the arrow.
    const auto above = [&](qsizetype i) {
        return std::max(r.lowestSoFar[size_t(i)] - shift, double(-kFarOff) + r.longestSoFar[size_t(i)]) + 2.0
            + arrowReach
            < area.top();
    };
    const auto notBelow
        = [&](qsizetype i) { return r.highestFrom[size_t(i)] - shift - arrowReach - 1.0 <= area.bottom(); };
    // The measure goes on only while every event measured ends above the area.
    while (qsizetype(r.lowestSoFar.size()) < r.count && (r.lowestSoFar.empty() || above(r.lowestSoFar.size() - 1)))
        MeasureNext(r, dok);
    qsizetype first = 0;
    for (qsizetype count = qsizetype(r.lowestSoFar.size()); count > 0;) {
        const qsizetype half = count / 2;
        if (above(first + half)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    qsizetype end = first;
    for (qsizetype count = r.count - first; count > 0;) {
        const qsizetype half = count / 2;
        if (notBelow(end + half)) {
            end += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return { first, end };
}

std::optional<MeasuredBottomEdge> KeptBottomEdgeOf(const Boxar& boxar)
{
    const QHash<quint64, MeasuredBottomEdge>& kept = KeptBottomEdges();
    const auto found = kept.constFind(boxar.generation);
    if (found == kept.cend())
        return std::nullopt;
    return *found;
}
