/*
 * Works out the near and far corners that enclose an element, reading the stored fields and, for a
 * barrier, measuring its label. One helper per kind of part gives each corner, and the event
 * helpers combine them. The event helpers take the corners of the cause trees as an argument, so a
 * caller that has already walked the trees does not walk them again. The public functions choose
 * the helper by kind or draw several results from one cause walk. Two more follow the parent and
 * child links to combine whole events.
 */
#include "layout/Punkter.h"

#include "layout/BarriarEtikett.h"
#include "layout/Lankar.h"
#include "layout/Matning.h"
#include "layout/Omfang.h"
#include "layout/Tradvandring.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"
#include "surface/Ankare.h"
#include "surface/Grafik.h"

#include <algorithm>

namespace
{

// Each coordinate is lowered separately, so the result may be a corner that no box has: (100, 50)
// lowered by (80, 120) gives (80, 50).
void Lower(Point& m, const Point& p)
{
    m.x = std::min(m.x, p.x);
    m.y = std::min(m.y, p.y);
}

void Raise(Point& m, const Point& p)
{
    m.x = std::max(m.x, p.x);
    m.y = std::max(m.y, p.y);
}

Point OwnMin(const QORSObjekt& e)
{
    return { e.Xpos, e.Ypos };
}
Point OwnMax(const QORSObjekt& e)
{
    return { Sum(e.Xpos, e.w), Sum(e.Ypos, e.h) };
}

// The label under the bar, measured as the extents see it: its height when
// wrapped at Min(event w, text width) + 12 - 6. Without an event no label counts.
qint64 EtikettHojd(const Barriar& b, const Handelse* handelse)
{
    if (!handelse)
        return 0;
    const Grafik g = MatYta(b, false);
    const HashadText text = MatText(b.GetRutText());
    // An event 100 wide with a text 40.5 wide gives 40.5 + 12 = 52.5, cut to 52, and the text is
    // then wrapped at 52 - 6 = 46.
    const qint64 lw = Trunc(std::min(double(handelse->w), g.textWidth(text)) + 12.0);
    return Trunc(g.textHeight(text, double(Diff(lw, 6))));
}

// The part's corners given its event: the event that holds the part passes
// itself, a part asked on its own finds its event through its parent link.
Point BarriarMaxNoText(const Barriar& b, const Handelse* handelse)
{
    return { Sum(b.Xpos, b.w), Sum(b.Ypos, b.h, EtikettHojd(b, handelse)) };
}

// Takes in the far corner of the barrier's recorded label area, when it has one.
void RaiseEtikett(Point& m, const Barriar& b)
{
    if (HarEtikettYta(b))
        Raise(m, { Sum(b.textensYtaX, b.textensYtaW), Sum(b.textensYtaY, b.textensYtaH) });
}

Point BarriarMax(const Barriar& b, const Handelse* handelse)
{
    Point m = BarriarMaxNoText(b, handelse);
    // The measured label only adds height below the bar; the recorded area can also move the
    // corner to the right.
    RaiseEtikett(m, b);
    return m;
}

Point BarriarMin(const Barriar& b, const Handelse* handelse)
{
    // With an event the left edge is the event's, and the bar's own Xpos counts only without one.
    // A recorded label area can move the edge further left, but its top is not considered.
    const qint64 left = handelse ? handelse->Xpos : b.Xpos;
    return { HarEtikettYta(b) ? std::min(left, b.textensYtaX) : left, b.Ypos };
}

Point AvvikelseMin(const Avvikelse& a)
{
    Point m = OwnMin(a);
    // While the second box is not drawn its fields are ignored, so whatever they hold cannot
    // stretch the corner.
    if (RitaAndraRutan(a))
        Lower(m, { a.Xpos2, a.Ypos2 });
    return m;
}

Point AvvikelseMax(const Avvikelse& a)
{
    Point m = OwnMax(a);
    if (RitaAndraRutan(a))
        Raise(m, { Sum(a.Xpos2, a.w2), Sum(a.Ypos2, a.h2) });
    return m;
}

Point OrsakMin(const Orsak& root)
{
    Point m = OwnMin(root);
    // The walk visits the root as well; taking it in twice changes nothing, since the start value
    // is its own corner.
    ForEachInSubtree(root, [&m](const Orsak& o) { Lower(m, OwnMin(o)); });
    return m;
}

Point OrsakMax(const Orsak& root)
{
    Point m = OwnMax(root);
    ForEachInSubtree(root, [&m](const Orsak& o) { Raise(m, OwnMax(o)); });
    return m;
}

// A text box's place is its event's corner plus its offset; without an event
// (a damaged document) the offset alone.
Point FritextMin(const QORSObjekt& t, const Handelse* handelse)
{
    return handelse ? Point { Sum(handelse->Xpos, t.Xpos), Sum(handelse->Ypos, t.Ypos) } : Point { t.Xpos, t.Ypos };
}

Point FritextMax(const QORSObjekt& t, const Handelse* handelse)
{
    // With the event at (200, 100), an offset of (10, -30) and a 50 by 20 box, the origin is (210,
    // 70) and the far corner (260, 90).
    const Point origin = FritextMin(t, handelse);
    return { Sum(origin.x, t.w), Sum(origin.y, t.h) };
}

enum class Texter { Med, Utan };

// The event with the corners of its cause trees given.
Point HandelseMin(const Handelse& e, Texter texter, const BoxCorners& causes)
{
    Point m = OwnMin(e);
    if (e.Avvikelsen)
        Lower(m, AvvikelseMin(*e.Avvikelsen));
    if (e.Barriaren)
        Lower(m, BarriarMin(*e.Barriaren, &e));
    // For an event without causes these corners still hold the largest qint64, so lowering to them
    // leaves m as it is.
    Lower(m, causes.min);
    if (texter == Texter::Med)
        for (const auto& fritext : e.Fritexter)
            if (fritext)
                Lower(m, FritextMin(*fritext, &e));
    return m;
}

Point HandelseMax(const Handelse& e, Texter texter, const BoxCorners& causes)
{
    Point m = OwnMax(e);
    if (e.Avvikelsen)
        Raise(m, AvvikelseMax(*e.Avvikelsen));
    // Utan leaves out the recorded label area but keeps the measured label, so the label's height
    // counts either way.
    if (e.Barriaren)
        Raise(m, texter == Texter::Med ? BarriarMax(*e.Barriaren, &e) : BarriarMaxNoText(*e.Barriaren, &e));
    Raise(m, causes.max);
    if (texter == Texter::Med)
        for (const auto& fritext : e.Fritexter)
            if (fritext)
                Raise(m, FritextMax(*fritext, &e));
    return m;
}

} // namespace

Point GetMinPoint(const QORSObjekt& element)
{
    switch (element.kind()) {
    case ElementKind::Handelse: {
        const auto& e = static_cast<const Handelse&>(element);
        return HandelseMin(e, Texter::Med, CauseCorners(e));
    }
    case ElementKind::Avvikelse:
        return AvvikelseMin(static_cast<const Avvikelse&>(element));
    case ElementKind::Barriar:
        // The raw pointer is used only within this expression, for which a temporary returned by
        // AsHandelse stays alive.
        return BarriarMin(static_cast<const Barriar&>(element), AsHandelse(element.parent).get());
    case ElementKind::Orsak:
        return OrsakMin(static_cast<const Orsak&>(element));
    case ElementKind::Fritext:
        return FritextMin(element, AsHandelse(element.parent).get());
    }
    return OwnMin(element);
}

Point GetMaxPoint(const QORSObjekt& element)
{
    switch (element.kind()) {
    case ElementKind::Handelse: {
        const auto& e = static_cast<const Handelse&>(element);
        return HandelseMax(e, Texter::Med, CauseCorners(e));
    }
    case ElementKind::Avvikelse:
        return AvvikelseMax(static_cast<const Avvikelse&>(element));
    case ElementKind::Barriar:
        return BarriarMax(static_cast<const Barriar&>(element), AsHandelse(element.parent).get());
    case ElementKind::Orsak:
        return OrsakMax(static_cast<const Orsak&>(element));
    case ElementKind::Fritext:
        return FritextMax(element, AsHandelse(element.parent).get());
    }
    return OwnMax(element);
}

Point GetMaxPointNoText(const QORSObjekt& element)
{
    switch (element.kind()) {
    case ElementKind::Handelse: {
        const auto& e = static_cast<const Handelse&>(element);
        return HandelseMax(e, Texter::Utan, CauseCorners(e));
    }
    case ElementKind::Barriar:
        return BarriarMaxNoText(static_cast<const Barriar&>(element), AsHandelse(element.parent).get());
    default:
        return GetMaxPoint(element);
    }
}

void BoxCorners::add(const QORSObjekt& element)
{
    // The first box replaces both start values, because any coordinate is at most the largest
    // qint64 and at least the smallest.
    Lower(min, OwnMin(element));
    Raise(max, OwnMax(element));
}

BoxCorners CauseCorners(const Handelse& e)
{
    BoxCorners corners;
    for (const auto& orsak : e.Orsaker)
        if (orsak)
            ForEachInSubtree(*orsak, [&corners](const Orsak& o) { corners.add(o); });
    return corners;
}

MaxPunkter GetMaxPoints(const Handelse& e)
{
    return GetMaxPoints(e, CauseCorners(e));
}

MaxPunkter GetMaxPoints(const Handelse& e, const BoxCorners& causes)
{
    MaxPunkter m { {}, HandelseMax(e, Texter::Utan, causes) };
    // med starts as utan and is only raised from here, so it is never the smaller of the two in
    // either coordinate.
    m.med = m.utan;
    if (e.Barriaren)
        RaiseEtikett(m.med, *e.Barriaren);
    for (const auto& fritext : e.Fritexter)
        if (fritext)
            Raise(m.med, FritextMax(*fritext, &e));
    return m;
}

MinPunkter GetMinPoints(const Handelse& e)
{
    return GetMinPoints(e, CauseCorners(e));
}

MinPunkter GetMinPoints(const Handelse& e, const BoxCorners& causes)
{
    // Utan drops only the text boxes here: a barrier's recorded label area still counts towards
    // the near corner, unlike in the far corner without text.
    MinPunkter m { {}, HandelseMin(e, Texter::Utan, causes) };
    m.med = m.utan;
    for (const auto& fritext : e.Fritexter)
        if (fritext)
            Lower(m.med, FritextMin(*fritext, &e));
    return m;
}

EventExtent GatherExtent(const Handelse& e)
{
    // The parts but the causes from their few fields; the causes, the bulk of
    // most events, in one walk that takes in both their corners and their boxes.
    ShownParts withoutCauses;
    // The walk below adds the cause boxes itself, so they must be left out here or they would be
    // gathered twice.
    withoutCauses.orsaker = false;
    EventExtent extent { {}, {}, AllaBoxarAv(e, withoutCauses) };
    BoxCorners causes;
    for (const auto& orsak : e.Orsaker)
        if (orsak)
            ForEachInSubtree(*orsak, [&](const Orsak& o) {
                causes.add(o);
                extent.boxar.add(o);
            });
    extent.min = HandelseMin(e, Texter::Med, causes);
    extent.max = HandelseMax(e, Texter::Med, causes);
    return extent;
}

Point GetParentsMaxPoint(const Handelse& handelse)
{
    // Starting at (0, 0) gives an event without a parent a defined answer and keeps both
    // coordinates from going negative.
    Point m { 0, 0 };
    for (auto previous = AsHandelse(handelse.parent); previous; previous = AsHandelse(previous->parent)) {
        Raise(m, GetMaxPoint(*previous));
        // The test comes after the event is taken in, so the row's first event counts. The asking
        // event's own rad is not looked at: one that begins a row gets the corner of the row
        // before it.
        if (previous->rad != 0)
            break;
    }
    return m;
}

Point GetChildrensMinPoint(const Handelse& handelse)
{
    Point m = GetMinPoint(handelse);
    // Here rad is tested before the event is taken in, so the first event of the next row stays
    // out.
    for (auto next = AsHandelse(handelse.child); next && next->rad == 0; next = AsHandelse(next->child))
        Lower(m, GetMinPoint(*next));
    return m;
}

bool OverlappingMe(const QORSObjekt& element, const QORSObjekt& other)
{
    // The strict comparisons keep touching boxes apart: a box from 0 to 10 and one starting at 10
    // fail on 10 < 10. A box of zero width strictly inside another's span still passes the
    // horizontal test.
    return other.Xpos < Sum(element.Xpos, element.w) && element.Xpos < Sum(other.Xpos, other.w)
        && other.Ypos < Sum(element.Ypos, element.h) && element.Ypos < Sum(other.Ypos, other.h);
}
