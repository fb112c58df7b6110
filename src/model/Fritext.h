#pragma once
// A text box: a free note attached to an event. Its Xpos and Ypos are the offset
// of its top-left corner from its event's, so it follows the event.
#include "model/QORSObjekt.h"

class Fritext : public QORSObjekt
{
public:
    Fritext(Tag, const QString& text, const std::shared_ptr<QORSObjekt>& owner);
    // A new text box holding `text` unchanged (line breaks kept), with an empty title.
    // The caller attaches it with Handelse::AddFritext.
    static std::shared_ptr<Fritext> Create(const QString& text, const std::shared_ptr<QORSObjekt>& owner = nullptr);

    ElementKind kind() const override { return ElementKind::Fritext; }

    // The event number (true) or the text box's own number after "T" (false).
    qint64 GetElementIndex(bool eventNumber) const override;
    // A copy with its own field-flag list and no parent, keeping the offset.
    std::shared_ptr<Fritext> Clone() const;
};
