/*
 * Finds an element by comparing addresses, not ids, and removes it from the field or list that
 * holds it. HittaElement climbs the parent links to the event, checking each owner, then looks
 * that event up in Handelserna. TaBortElement trusts the resulting place without checking it
 * again, so the event list must not change between the two calls.
 */
#include "editing/ElementPlats.h"

#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <algorithm>

namespace
{
template <typename T> bool Innehaller(const QList<std::shared_ptr<T>>& lista, const QORSObjekt& element)
{
    return std::any_of(lista.cbegin(), lista.cend(), [&element](const auto& del) { return del.get() == &element; });
}

// True when `agare` holds the element directly in one of its fields or lists.
bool AgerDirekt(const QORSObjekt& agare, const QORSObjekt& element)
{
    if (agare.kind() == ElementKind::Orsak)
        return element.kind() == ElementKind::Orsak && Innehaller(static_cast<const Orsak&>(agare).Orsaker, element);
    if (agare.kind() != ElementKind::Handelse)
        return false;
    const auto& handelse = static_cast<const Handelse&>(agare);
    switch (element.kind()) {
    case ElementKind::Avvikelse:
        return handelse.Avvikelsen.get() == &element;
    case ElementKind::Barriar:
        return handelse.Barriaren.get() == &element;
    case ElementKind::Orsak:
        return Innehaller(handelse.Orsaker, element);
    case ElementKind::Fritext:
        return Innehaller(handelse.Fritexter, element);
    case ElementKind::Handelse:
        break;
    }
    return false;
}

template <typename T> void TaBortUr(QList<std::shared_ptr<T>>& lista, const QORSObjekt& element)
{
    lista.removeIf([&element](const auto& del) { return del.get() == &element; });
}
} // namespace

std::optional<ElementPlats> HittaElement(const Dokument& dok, const QORSObjekt& element)
{
    ElementPlats plats;
    // Up the owner links, a cause tree of any depth in a loop, to the event.
    const QORSObjekt* barn = &element;
    std::shared_ptr<QORSObjekt> agare;
    // Stops at an event because its parent is the preceding event in the chain, not an owner. An
    // event passed in skips the loop, leaving agare empty.
    while (barn->kind() != ElementKind::Handelse) {
        agare = barn->parent.lock();
        // A parent link alone proves nothing: an element already taken out may still point at its
        // old owner, so the owner must also hold it.
        if (!agare || !AgerDirekt(*agare, *barn))
            return std::nullopt;
        // Only the nearest owner is kept. For H2-O1.2 the first turn stores cause H2-O1, and the
        // second reaches H2, giving handelseIndex 1.
        if (!plats.agare)
            plats.agare = agare;
        barn = agare.get();
    }
    const auto& lista = dok.Handelserna;
    const auto it = std::find_if(lista.cbegin(), lista.cend(), [barn](const auto& h) { return h.get() == barn; });
    if (it == lista.cend())
        return std::nullopt;
    plats.handelseIndex = it - lista.cbegin();
    plats.handelse = *it;
    return plats;
}

void TaBortElement(Dokument& dok, const QORSObjekt& element, const ElementPlats& plats)
{
    Handelse& handelse = *plats.handelse;
    switch (element.kind()) {
    case ElementKind::Handelse:
        dok.Handelserna.removeAt(plats.handelseIndex);
        break;
    case ElementKind::Avvikelse:
        handelse.Avvikelsen.reset();
        break;
    case ElementKind::Barriar:
        handelse.Barriaren.reset();
        break;
    case ElementKind::Orsak:
        // A cause found by HittaElement has an owner, so agare is set here; its kind decides which
        // Orsaker list is searched.
        if (plats.agare->kind() == ElementKind::Orsak)
            TaBortUr(static_cast<Orsak&>(*plats.agare).Orsaker, element);
        else
            TaBortUr(handelse.Orsaker, element);
        break;
    case ElementKind::Fritext:
        TaBortUr(handelse.Fritexter, element);
        break;
    }
}
