#include "interaction/Traff.h"

#include "layout/BarriarEtikett.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "platform/Aritmetik.h"
#include "surface/Ankare.h"

#include <QVarLengthArray>
#include <algorithm>

namespace
{

constexpr qint64 kBand = 8;
// How far a barrier's width band reaches past the right edge of its label.
constexpr qint64 kEtikettBand = 20;

struct Ruta {
    qint64 x;
    qint64 y;
    qint64 w;
    qint64 h;

    qint64 right() const { return Sum(x, w); }
    qint64 bottom() const { return Sum(y, h); }
    bool contains(qint64 px, qint64 py) const { return x <= px && px <= right() && y <= py && py <= bottom(); }
    bool inRightBand(qint64 px, qint64 py) const
    {
        return Diff(right(), kBand) <= px && px <= right() && y <= py && py <= bottom();
    }
    bool inBottomBand(qint64 px, qint64 py) const
    {
        return x <= px && px <= right() && Diff(bottom(), kBand) <= py && py <= bottom();
    }
    bool inCorner(qint64 px, qint64 py) const { return inRightBand(px, py) && inBottomBand(px, py); }
};

Ruta EgenRuta(const QORSObjekt& e)
{
    return { e.Xpos, e.Ypos, e.w, e.h };
}
Ruta AndraRutan(const Avvikelse& a)
{
    return { a.Xpos2, a.Ypos2, a.w2, a.h2 };
}
Ruta Etikett(const QORSObjekt& b)
{
    return { b.textensYtaX, b.textensYtaY, b.textensYtaW, b.textensYtaH };
}

// A text box's box in document coordinates; none without its event.
std::optional<Ruta> AbsolutRuta(const QORSObjekt& t)
{
    const std::shared_ptr<QORSObjekt> event = t.parent.lock();
    if (!event)
        return std::nullopt;
    return Ruta { Sum(event->Xpos, t.Xpos), Sum(event->Ypos, t.Ypos), t.w, t.h };
}

using Band = bool (Ruta::*)(qint64, qint64) const;

// The band of the element's box: a deviation's first box, else its shown second
// box; a text box's box where it stands in the document.
bool InBand(const QORSObjekt& element, Band band, qint64 x, qint64 y)
{
    switch (element.kind()) {
    case ElementKind::Avvikelse: {
        const auto& a = static_cast<const Avvikelse&>(element);
        return (EgenRuta(a).*band)(x, y) || (RitaAndraRutan(a) && (AndraRutan(a).*band)(x, y));
    }
    case ElementKind::Fritext: {
        const std::optional<Ruta> ruta = AbsolutRuta(element);
        return ruta && ((*ruta).*band)(x, y);
    }
    default:
        return (EgenRuta(element).*band)(x, y);
    }
}

std::shared_ptr<QORSObjekt> Sjalv(const QORSObjekt& e)
{
    return std::const_pointer_cast<QORSObjekt>(e.shared_from_this());
}

// A cause tree, each cause before its sub-causes, without recursion: chains of
// any depth come from crafted documents.
std::shared_ptr<QORSObjekt> IOrsaker(const QList<std::shared_ptr<Orsak>>& rotter, qint64 x, qint64 y)
{
    QVarLengthArray<const Orsak*, 64> kvar;
    for (auto it = rotter.crbegin(); it != rotter.crend(); ++it)
        kvar.push_back(it->get());
    while (!kvar.empty()) {
        const Orsak* o = kvar.back();
        kvar.removeLast();
        if (!o)
            continue;
        if (EgenRuta(*o).contains(x, y))
            return Sjalv(*o);
        for (auto it = o->Orsaker.crbegin(); it != o->Orsaker.crend(); ++it)
            kvar.push_back(it->get());
    }
    return nullptr;
}

// Whether the event's search may find something at the point. The boxes layout
// keeps for an event hold every box the search looks in, but for a barrier's
// label before its first placement: its all-zero box holds the origin alone.
// Without kept boxes the search looks.
bool SearchMayFind(const Handelse& e, qint64 x, qint64 y)
{
    const Boxar& b = e.boxar;
    if (b.tom() || (b.left <= x && x <= b.right && b.top <= y && y <= b.bottom))
        return true;
    return x == 0 && y == 0 && e.Barriaren && !HarEtikettYta(*e.Barriaren);
}

Traff IHandelse(const Handelse& e, qint64 x, qint64 y)
{
    if (EgenRuta(e).contains(x, y))
        return { Sjalv(e) };
    if (e.Avvikelsen) {
        Traff t = PointInsideMe(*e.Avvikelsen, x, y);
        if (t.element)
            return t;
    }
    if (e.Barriaren) {
        Traff t = PointInsideMe(*e.Barriaren, x, y);
        if (t.element)
            return t;
    }
    if (std::shared_ptr<QORSObjekt> o = IOrsaker(e.Orsaker, x, y))
        return { o };
    // A text box's place is an offset from the event that holds it.
    for (const std::shared_ptr<Fritext>& t : e.Fritexter)
        if (t && Ruta { Sum(e.Xpos, t->Xpos), Sum(e.Ypos, t->Ypos), t->w, t->h }.contains(x, y))
            return { t };
    return {};
}

} // namespace

Traff PointInsideMe(const QORSObjekt& element, qint64 x, qint64 y)
{
    switch (element.kind()) {
    case ElementKind::Handelse:
        return IHandelse(static_cast<const Handelse&>(element), x, y);
    case ElementKind::Orsak: {
        const auto& o = static_cast<const Orsak&>(element);
        if (EgenRuta(o).contains(x, y))
            return { Sjalv(o) };
        return { IOrsaker(o.Orsaker, x, y) };
    }
    case ElementKind::Avvikelse: {
        const auto& a = static_cast<const Avvikelse&>(element);
        if (EgenRuta(a).contains(x, y))
            return { Sjalv(a) };
        if (AndraRutan(a).contains(x, y) && RitaAndraRutan(a))
            return { Sjalv(a), true };
        return {};
    }
    case ElementKind::Barriar:
        if (EgenRuta(element).contains(x, y) || Etikett(element).contains(x, y))
            return { Sjalv(element) };
        return {};
    case ElementKind::Fritext: {
        const std::optional<Ruta> ruta = AbsolutRuta(element);
        if (ruta && ruta->contains(x, y))
            return { Sjalv(element) };
        return {};
    }
    }
    return {};
}

bool PointInsideChangeWidth(const QORSObjekt& element, qint64 x, qint64 y)
{
    if (element.kind() == ElementKind::Barriar) {
        const Ruta etikett = Etikett(element);
        return Diff(etikett.right(), kBand) <= x && x <= Sum(etikett.right(), kEtikettBand) && etikett.y <= y
            && y <= etikett.bottom();
    }
    return InBand(element, &Ruta::inRightBand, x, y);
}

bool PointInsideChangeHeight(const QORSObjekt& element, qint64 x, qint64 y)
{
    return element.kind() != ElementKind::Barriar && InBand(element, &Ruta::inBottomBand, x, y);
}

bool PointInsideChangeSize(const QORSObjekt& element, qint64 x, qint64 y)
{
    return element.kind() != ElementKind::Barriar && InBand(element, &Ruta::inCorner, x, y);
}

Traff Hitta(const Dokument& dok, qint64 x, qint64 y)
{
    // An event whose kept boxes lie off the point is passed over, its parts unread.
    for (const std::shared_ptr<Handelse>& e : dok.Handelserna) {
        if (!e || !SearchMayFind(*e, x, y))
            continue;
        Traff t = IHandelse(*e, x, y);
        if (t.element)
            return t;
    }
    return {};
}
