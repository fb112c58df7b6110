#include "layout/Placering.h"

#include "layout/BarriarEtikett.h"
#include "layout/Lankar.h"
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
#include <optional>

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

// Cause trees laid out flat, level by level, so that the sub-causes of every
// cause stand side by side: the subtree widths follow in one pass from the last
// level up, and the corners in one pass from the first level down, each cause
// placed from its owner's final corner. No recursion, and no lookup by cause.
class CauseLevels
{
public:
    // The trees of the causes in `roots` (empty entries left out), held by `owner`.
    CauseLevels(const QList<std::shared_ptr<Orsak>>& roots, const QORSObjekt* owner)
    {
        for (const auto& c : roots)
            if (c)
                m_nodes.append({ c.get(), owner });
        m_roots = m_nodes.size();
        expand();
    }
    // The tree of one cause, held by `owner` (none in a damaged document).
    CauseLevels(Orsak& root, const QORSObjekt* owner)
    {
        m_nodes.append({ &root, owner });
        m_roots = 1;
        expand();
    }

    // The width the row of the roots needs under an element of width w: the sum
    // of their subtree widths plus 6 between neighbours, at least w.
    qint64 rootRow(qint64 w) const { return row(0, m_roots, w); }
    // Sets the roots' corners in a row under `owner`.
    void layRoots(const QORSObjekt& owner, qint64 gap) { layRow(owner, 0, m_roots, rootRow(owner.w), gap); }
    // Places every cause below the roots' own row: an only cause re-centred over
    // its owner, each cause's sub-causes in a row above it. Every cause is taken
    // into `placed` once its corner is final.
    void place(qint64 gap, BoxCorners& placed)
    {
        for (const Node& n : m_nodes) {
            Orsak& o = *n.orsak;
            if (n.owner && n.owner->GetAntalOrsaker() == 1) {
                o.Xpos = Trunc(Round(double(n.owner->w) / 2.0 + double(n.owner->Xpos) - double(o.w) / 2.0));
                o.Ypos = Diff(Diff(n.owner->Ypos, o.h), gap);
            }
            placed.add(o);
            if (n.count > 0)
                layRow(o, n.first, n.count, n.width, gap);
        }
    }

private:
    struct Node {
        Orsak* orsak;
        const QORSObjekt* owner;
        qint64 width = 0; // of its subtree
        qsizetype first = 0; // its sub-causes: `count` nodes from `first`
        qsizetype count = 0;
    };

    void expand()
    {
        // A cause's sub-causes follow every cause of its own level and before it.
        for (qsizetype i = 0; i < m_nodes.size(); ++i) {
            Orsak* o = m_nodes[i].orsak;
            const qsizetype first = m_nodes.size();
            for (const auto& c : o->Orsaker)
                if (c)
                    m_nodes.append({ c.get(), o });
            m_nodes[i].first = first;
            m_nodes[i].count = m_nodes.size() - first;
        }
        for (qsizetype i = m_nodes.size(); i-- > 0;)
            m_nodes[i].width = row(m_nodes[i].first, m_nodes[i].count, m_nodes[i].orsak->w);
    }

    qint64 row(qsizetype first, qsizetype count, qint64 w) const
    {
        if (count == 0)
            return w;
        qint64 sum = 0;
        for (qsizetype k = first; k < first + count; ++k)
            sum = Sum(sum, m_nodes[k].width);
        return std::max(Sum(sum, kLucka * (count - 1)), w);
    }

    // Each cause of the row centred in a slot as wide as its subtree, slots 6
    // apart, the whole row centred on the owner and its bottom `gap` above the
    // owner's top.
    void layRow(const QORSObjekt& owner, qsizetype first, qsizetype count, qint64 rowWidth, qint64 gap)
    {
        const qint64 start = Trunc(Round(double(owner.Xpos) + double(owner.w) / 2.0 - double(rowWidth) / 2.0));
        qint64 sum = 0;
        for (qsizetype k = first; k < first + count; ++k) {
            Orsak& c = *m_nodes[k].orsak;
            const qint64 width = m_nodes[k].width;
            c.Xpos = Trunc(double(Sum(start, sum)) + double(Diff(width, c.w)) / 2.0);
            c.Ypos = Diff(Diff(owner.Ypos, c.h), gap);
            sum = Sum(sum, width, kLucka);
        }
    }

    QVarLengthArray<Node, 16> m_nodes;
    qsizetype m_roots = 0;
};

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

// Lays out the event's cause trees and returns the corners of every cause.
BoxCorners PlaceCauseRow(Handelse& e, qint64 gap)
{
    CauseLevels levels(e.Orsaker, &e);
    levels.layRoots(e, gap);
    BoxCorners placed;
    levels.place(gap, placed);
    return placed;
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
        BoxCorners placed;
        CauseLevels(orsak, orsak.parent.lock().get()).place(gap, placed);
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
        return CauseLevels(orsak.Orsaker, &orsak).rootRow(orsak.w);
    }
    if (element.kind() == ElementKind::Handelse) {
        const Handelse& e = static_cast<const Handelse&>(element);
        return CauseLevels(e.Orsaker, &e).rootRow(e.w);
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
        // The causes' corners are taken as they are placed: no second walk over the trees.
        const BoxCorners causes = e.HarOrsaker() ? PlaceCauseRow(e, grid) : BoxCorners {};
        if (e.Avvikelsen)
            PlaceAvvikelse(*e.Avvikelsen, &e, grid);
        if (e.Barriaren)
            PlaceBarriar(*e.Barriaren, &e, grid);
        // Text boxes keep their offsets: their placement with the grid gap changes nothing.
        const MinPunkter own = GetMinPoints(e, causes);
        MaxPunkter far = GetMaxPoints(e, causes);
        if (i > 0 && e.rad == 0 && own.utan.x <= previous.x) {
            // Everything of the event moves right alike: its top, and its bottom and
            // far corner but for x, are what they were.
            const qint64 dx = Sum(Diff(previous.x, own.utan.x), kLucka);
            FlyttaMig(e, Sum(e.Xpos, dx), e.Ypos, true);
            far.utan.x = Sum(far.utan.x, dx);
            far.med.x = Sum(far.med.x, dx);
        }
        // Later events of the row move it only as a whole, and only up or down.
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
    // Each event's extent and boxes from one walk, before the shift, which
    // moves every event and its kept boxes alike.
    std::optional<Point> far;
    for (const auto& e : dok.Handelserna) {
        if (!e)
            continue;
        EventExtent extent = GatherExtent(*e);
        e->boxar = std::move(extent.boxar);
        m.x = std::min(m.x, extent.min.x);
        m.y = std::min(m.y, extent.min.y);
        far = far ? Point { std::max(far->x, extent.max.x), std::max(far->y, extent.max.y) } : extent.max;
    }
    const qint64 dx = Diff(distans, m.x);
    const qint64 dy = Diff(grid, m.y);
    // The same shift for every event; a zero shift moves nothing.
    if (dx != 0 || dy != 0)
        for (const auto& e : dok.Handelserna)
            if (e)
                FlyttaMig(*e, Sum(distans, Diff(e->Xpos, m.x)), Sum(grid, Diff(e->Ypos, m.y)), true);
    // Every event lies at or beyond m once moved.
    dok.ytterstaPunkten = m;
    if (far) {
        dok.ytterstaPunkten.x = std::max(m.x, Sum(far->x, dx));
        dok.ytterstaPunkten.y = std::max(m.y, Sum(far->y, dy));
    }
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
