#pragma once
// Following the non-owning links of the element model: an element's owner, and
// the events before and after an event.
#include "model/Handelse.h"

#include <memory>

// The linked element when it is an event, else nullptr (an expired link, a missing
// owner in a damaged document, or an owner of another kind).
inline std::shared_ptr<Handelse> AsHandelse(const std::weak_ptr<QORSObjekt>& link)
{
    std::shared_ptr<QORSObjekt> element = link.lock();
    if (!element || element->kind() != ElementKind::Handelse)
        return nullptr;
    return std::static_pointer_cast<Handelse>(element);
}
