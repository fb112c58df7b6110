#include "layout/Placering.h"

#include "layout/BarriarEtikett.h"
#include "layout/Lankar.h"
#include "layout/Omfang.h"
#include "layout/Punkter.h"
#include "layout/Tradvandring.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>

namespace
{

// The space between neighbouring boxes of a row, and the clearance of a push.
constexpr qint64 kLucka = 6;

qint64 Parameter(const Dokument& dok, const QString& key, qint64 fallback)
{
    const qint64 value = dok.DokumentParametrar.value(key, Value(fallback)).toInteger();
    if (value <= 0)
        return fallback;
    return std::min(value, kStorstaAvstand);
}

// Subtree widths, computed once bottom-up and then looked up, so placing a tree
// costs one walk however deep it is.
class Bredder
{
public:
    Bredder() = default;
    explicit Bredder(const Orsak& root) { add(root); }
    void add(const Orsak& root)
    {
        ForEachPostOrder(root, [this](const Orsak& o) { m_widths.insert(&o, Row(o.Orsaker, o.w)); });
    }
    qint64 of(const Orsak& o) const { return m_widths.value(&o, o.w); }

    // The width of a row of causes under an element of width w: the sum of their
    // subtree widths plus 6 between neighbours, at least w.
    qint64 Row(const QList<std::shared_ptr<Orsak>>& row, qint64 w) const
    {
        qint64 sum = 0;
        qint64 count = 0;
        for (const auto& c : row)
            if (c) {
                sum = Sum(sum, of(*c));
                ++count;
            }
        if (count == 0)
            return w;
        return std::max(Sum(sum, kLucka * (count - 1)), w);
    }

private:
    QHash<const Orsak*, qint64> m_widths;
};

// Sets the corners of a row of causes under `owner`: each centred in a slot as
// wide as its subtree, slots 6 apart, the whole row centred on the owner and its
// bottom `gap` above the owner's top.
void LayRow(const QORSObjekt& owner, const QList<std::shared_ptr<Orsak>>& row, qint64 gap, const Bredder& bredder)
{
    const qint64 rowWidth = bredder.Row(row, owner.w);
    const qint64 start = Trunc(Round(double(owner.Xpos) + double(owner.w) / 2.0 - double(rowWidth) / 2.0));
    qint64 sum = 0;
    for (const auto& c : row) {
        if (!c)
            continue;
        const qint64 width = bredder.of(*c);
        c->Xpos = Trunc(double(Sum(start, sum)) + double(Diff(width, c->w)) / 2.0);
        c->Ypos = Diff(Diff(owner.Ypos, c->h), gap);
        sum = Sum(sum, width, kLucka);
    }
}

// A cause's own placement and its subtree's, top-down without recursion; each
// cause's corner depends only on its owner's final corner. The owner of a
// sub-cause is the cause that holds it; the root's is given.
void PlaceOrsak(Orsak& root, const QORSObjekt* rootOwner, qint64 gap, const Bredder& bredder)
{
    struct Step {
        Orsak* orsak;
        const QORSObjekt* owner;
    };
    QVarLengthArray<Step, 32> stack { { &root, rootOwner } };
    while (!stack.isEmpty()) {
        const Step step = stack.back();
        stack.removeLast();
        Orsak& o = *step.orsak;
        if (step.owner && step.owner->GetAntalOrsaker() == 1) {
            o.Xpos = Trunc(Round(double(step.owner->w) / 2.0 + double(step.owner->Xpos) - double(o.w) / 2.0));
            o.Ypos = Diff(Diff(step.owner->Ypos, o.h), gap);
        }
        if (!o.HarOrsaker())
            continue;
        LayRow(o, o.Orsaker, gap, bredder);
        for (const auto& c : o.Orsaker)
            if (c)
                stack.append({ c.get(), &o });
    }
}

void PlaceHandelse(Handelse& e, qint64 gap)
{
    const auto previous = AsHandelse(e.parent);
    if (!previous) {
        e.Xpos = 0;
        e.Ypos = 0;
    } else if (e.rad == 1) {
        e.Xpos = 0;
        const Point above = GetParentsMaxPoint(e);
        const Point row = e.child.lock() ? GetChildrensMinPoint(e) : GetMinPoint(e);
        e.Ypos = Sum(e.Ypos, Diff(Sum(above.y, gap), row.y));
    } else {
        e.Xpos = Sum(previous->Xpos, previous->w, gap);
        e.Ypos = e.toppjustering ? previous->Ypos
                                 : Round(double(previous->Ypos) + double(previous->h) / 2.0 - double(e.h) / 2.0);
    }
}

// Parts are placed under their event: the pass passes the event that holds them,
// a part placed on its own finds it through its parent link.
void PlaceAvvikelse(Avvikelse& a, const Handelse* e, qint64 gap)
{
    if (!e)
        return;
    const double centre = double(e->w) / 2.0 + double(e->Xpos);
    const qint64 top = Sum(e->Ypos, e->h, gap);
    a.Xpos = Round(centre + 6.0);
    a.Ypos = top;
    a.Xpos2 = Round(centre - double(a.w2) - 6.0);
    a.Ypos2 = top;
}

void PlaceBarriar(Barriar& b, const Handelse* e, qint64 gap)
{
    if (!e)
        return;
    b.Xpos = Round(double(e->Xpos) + double(e->w) / 2.0 - double(b.w) / 2.0);
    if (const auto& a = e->Avvikelsen)
        b.Ypos = Sum(std::max(Sum(a->Ypos, a->h), Sum(a->Ypos2, a->h2)), gap);
    else
        b.Ypos = Sum(e->Ypos, e->h, gap);
    SetTextensYta(b, *e);
}

// Every event's parent and child follow the order of the list, whatever the
// links were (a document read back from a snapshot leaves child empty).
QList<Handelse*> Relink(Dokument& dok)
{
    QList<Handelse*> events;
    events.reserve(dok.Handelserna.size());
    const auto same = [](const std::weak_ptr<QORSObjekt>& link, const std::shared_ptr<Handelse>& e) {
        return !link.owner_before(e) && !e.owner_before(link);
    };
    std::shared_ptr<Handelse> previous;
    for (const auto& e : dok.Handelserna) {
        if (!e)
            continue;
        // Links already right are left alone: most passes find them so.
        if (!same(e->parent, previous))
            e->parent = previous;
        if (previous && !same(previous->child, e))
            previous->child = e;
        previous = e;
        events.append(e.get());
    }
    if (previous && !same(previous->child, nullptr))
        previous->child.reset();
    return events;
}

void PlaceCauseRow(Handelse& e, qint64 gap)
{
    Bredder bredder;
    for (const auto& o : e.Orsaker)
        if (o)
            bredder.add(*o);
    LayRow(e, e.Orsaker, gap, bredder);
    for (const auto& o : e.Orsaker)
        if (o)
            PlaceOrsak(*o, &e, gap, bredder);
}

// A placement leaves the boxes kept for the element's event behind until the
// next margin pass gathers them again: they are dropped, and views gather the
// event's boxes themselves meanwhile.
void GlomBoxar(QORSObjekt& element)
{
    QORSObjekt* e = &element;
    while (e && e->kind() != ElementKind::Handelse)
        e = e->parent.lock().get(); // owned by its own owner, not by the lock
    if (e)
        static_cast<Handelse*>(e)->boxar = {};
}

} // namespace

qint64 Distans(const Dokument& dok)
{
    return Parameter(dok, QStringLiteral("Distans"), 60);
}

qint64 GridSize(const Dokument& dok)
{
    return Parameter(dok, QStringLiteral("gridSize"), 20);
}

void PlaceraMig(QORSObjekt& element, qint64 gap)
{
    switch (element.kind()) {
    case ElementKind::Handelse:
        PlaceHandelse(static_cast<Handelse&>(element), gap);
        break;
    case ElementKind::Avvikelse:
        PlaceAvvikelse(static_cast<Avvikelse&>(element), AsHandelse(element.parent).get(), gap);
        break;
    case ElementKind::Barriar:
        PlaceBarriar(static_cast<Barriar&>(element), AsHandelse(element.parent).get(), gap);
        break;
    case ElementKind::Orsak: {
        Orsak& orsak = static_cast<Orsak&>(element);
        PlaceOrsak(orsak, orsak.parent.lock().get(), gap, Bredder(orsak));
        break;
    }
    case ElementKind::Fritext:
        if (gap == -1) {
            element.Xpos = 0;
            element.Ypos = -element.h;
        }
        break;
    }
    GlomBoxar(element);
}

void FlyttaMig(QORSObjekt& element, qint64 x, qint64 y, bool subtree)
{
    const qint64 dx = Diff(x, element.Xpos);
    const qint64 dy = Diff(y, element.Ypos);
    switch (element.kind()) {
    case ElementKind::Handelse: {
        Handelse& e = static_cast<Handelse&>(element);
        e.Xpos = x;
        e.Ypos = y;
        e.boxar.flytta(dx, dy);
        if (const auto& a = e.Avvikelsen) {
            a->Xpos = Sum(a->Xpos, dx);
            a->Ypos = Sum(a->Ypos, dy);
            a->Xpos2 = Sum(a->Xpos2, dx);
            a->Ypos2 = Sum(a->Ypos2, dy);
        }
        if (const auto& b = e.Barriaren) {
            FlyttaMig(*b, Sum(b->Xpos, dx), Sum(b->Ypos, dy), subtree);
            // The label lies centred on the event under the bar: it moves with both.
            if (HarEtikettYta(*b)) {
                b->textensYtaX = Sum(b->textensYtaX, dx);
                b->textensYtaY = Sum(b->textensYtaY, dy);
            }
        }
        for (const auto& o : e.Orsaker)
            if (o)
                FlyttaMig(*o, Sum(o->Xpos, dx), Sum(o->Ypos, dy), subtree);
        break;
    }
    case ElementKind::Orsak:
        if (subtree) {
            ForEachInSubtree(static_cast<Orsak&>(element), [dx, dy](Orsak& o) {
                o.Xpos = Sum(o.Xpos, dx);
                o.Ypos = Sum(o.Ypos, dy);
            });
        } else {
            element.Xpos = x;
            element.Ypos = y;
        }
        break;
    case ElementKind::Avvikelse: {
        Avvikelse& a = static_cast<Avvikelse&>(element);
        if (a.andraRutanMarkerad) {
            a.Xpos2 = x;
            a.Ypos2 = y;
        } else {
            a.Xpos = x;
            a.Ypos = y;
        }
        break;
    }
    case ElementKind::Fritext: {
        const auto e = AsHandelse(element.parent);
        element.Xpos = e ? Diff(x, e->Xpos) : x;
        element.Ypos = e ? Diff(y, e->Ypos) : y;
        break;
    }
    case ElementKind::Barriar:
        element.Xpos = x;
        element.Ypos = y;
        break;
    }
}

qint64 GetBredasteVidd(const QORSObjekt& element)
{
    if (element.kind() == ElementKind::Orsak) {
        const Orsak& orsak = static_cast<const Orsak&>(element);
        return Bredder(orsak).of(orsak);
    }
    if (element.kind() == ElementKind::Handelse) {
        const Handelse& e = static_cast<const Handelse&>(element);
        Bredder bredder;
        for (const auto& o : e.Orsaker)
            if (o)
                bredder.add(*o);
        return bredder.Row(e.Orsaker, e.w);
    }
    return element.w;
}

qint64 GetOrsakerLevels(const Orsak& orsak)
{
    QHash<const Orsak*, qint64> levels;
    ForEachPostOrder(orsak, [&levels](const Orsak& o) {
        qint64 deepest = -1;
        for (const auto& c : o.Orsaker)
            if (c)
                deepest = std::max(deepest, levels.value(c.get()));
        levels.insert(&o, deepest + 1);
    });
    return levels.value(&orsak);
}

qint64 CheckOrsaksnivaer(const Dokument& dok)
{
    qint64 deepest = 0;
    for (const auto& e : dok.Handelserna)
        if (e)
            for (const auto& o : e->Orsaker)
                if (o)
                    deepest = std::max(deepest, GetOrsakerLevels(*o));
    return deepest;
}

void JusteraAllasPositioner(Dokument& dok)
{
    const QList<Handelse*> events = Relink(dok);
    // Nothing in the pass changes the parameters, so one reading serves every event.
    const qint64 distans = Distans(dok);
    const qint64 grid = GridSize(dok);
    qsizetype rowStart = 0;
    qint64 aboveBottom = 0; // the bottom of the row before, as this pass laid it out
    qint64 rowTop = 0;
    qint64 rowBottom = 0;
    Point previous; // the previous event's far corner without its text boxes
    // A row's height follows from the whole row, below. Laid out first where it
    // stood relative to the first event, a row that has not changed is found in
    // place and need not be moved.
    const qint64 origin = events.isEmpty() ? 0 : events.front()->Ypos;
    for (qsizetype i = 0; i < events.size(); ++i) {
        Handelse& e = *events[i];
        e.boxar = {}; // out of date from here on: the margin pass gathers them again
        if (i > 0 && e.rad == 1) {
            e.Xpos = 0;
            e.Ypos = Diff(e.Ypos, origin);
        } else {
            PlaceHandelse(e, distans);
        }
        if (e.HarOrsaker())
            PlaceCauseRow(e, grid);
        if (e.Avvikelsen)
            PlaceAvvikelse(*e.Avvikelsen, &e, grid);
        if (e.Barriaren)
            PlaceBarriar(*e.Barriaren, &e, grid);
        // Text boxes keep their offsets: their placement with the grid gap changes nothing.
        // Its top, text boxes included, is the same after a move to the right.
        const MinPunkter own = GetMinPoints(e);
        if (i > 0 && e.rad == 0 && own.utan.x <= previous.x)
            FlyttaMig(e, Sum(e.Xpos, Sum(Diff(previous.x, own.utan.x), kLucka)), e.Ypos, true);
        // Later events of the row move it only as a whole, and only up or down.
        const MaxPunkter far = GetMaxPoints(e);
        previous = far.utan;
        const qint64 top = own.med.y;
        rowTop = i == rowStart ? top : std::min(rowTop, top);
        rowBottom = i == rowStart ? far.med.y : std::max(rowBottom, far.med.y);
        if (i + 1 < events.size() && events[i + 1]->rad != 1)
            continue;
        // The row is laid out: a row after the first moves as a whole so that its
        // top (text boxes included) lies the gap below the row before. No part's
        // place from an earlier pass, nor a new part not yet placed, enters it.
        const qint64 dy = rowStart > 0 ? Diff(Sum(aboveBottom, distans), rowTop) : 0;
        if (dy != 0)
            for (qsizetype k = rowStart; k <= i; ++k)
                FlyttaMig(*events[k], events[k]->Xpos, Sum(events[k]->Ypos, dy), true);
        aboveBottom = std::max<qint64>(0, Sum(rowBottom, dy));
        rowStart = i + 1;
    }
}

void AnpassaPositionSetYtterstaPunkten(Dokument& dok)
{
    const qint64 distans = Distans(dok);
    const qint64 grid = GridSize(dok);
    Point m { distans, grid };
    for (const auto& e : dok.Handelserna)
        if (e) {
            const Point p = GetMinPoint(*e);
            m.x = std::min(m.x, p.x);
            m.y = std::min(m.y, p.y);
        }
    Point far = m;
    // The same shift for every event; a zero shift moves nothing.
    const bool shift = m.x != distans || m.y != grid;
    // Each event in one visit: moved with its barrier's label area, its boxes
    // gathered for the views, then its far corner taken.
    for (const auto& e : dok.Handelserna) {
        if (!e)
            continue;
        if (shift)
            FlyttaMig(*e, Sum(distans, Diff(e->Xpos, m.x)), Sum(grid, Diff(e->Ypos, m.y)), true);
        e->boxar = AllaBoxarAv(*e);
        const Point q = GetMaxPoint(*e);
        far.x = std::max(far.x, q.x);
        far.y = std::max(far.y, q.y);
    }
    dok.ytterstaPunkten = far;
}

void mJusteraPositioner(Dokument& dok)
{
    const std::shared_ptr<QORSObjekt> valt = dok.valtElement;
    if (!valt) {
        JusteraAllasPositioner(dok);
        return;
    }
    const QString typ = valt->GetElementType();
    if (typ == QLatin1String("H")) {
        if (valt->GetElementIndex(true) == 1)
            JusteraAllasPositioner(dok);
        else
            PlaceraMig(*valt, Distans(dok));
    } else if (typ == QLatin1String("A") || typ == QLatin1String("B") || typ == QLatin1String("O")
        || typ == QLatin1String("T")) {
        PlaceraMig(*valt, GridSize(dok));
    }
}
