/*
 * Creates and copies free texts, which keep their text in beskrivning instead of namn.
 */
#include "model/Fritext.h"

#include "platform/Numbers.h"
#include "platform/Strings.h"

Fritext::Fritext(Tag, const QString& text, const std::shared_ptr<QORSObjekt>& owner)
    : QORSObjekt(text, owner)
{
    // The base class took the text as its name; it is moved to beskrivning here.
    namn.clear();
    beskrivning = text;
    lineSize = 5;
    typ = 1;
    minMaxVidd = 150;
    dennaKolumnRitas[1] = true;
}

std::shared_ptr<Fritext> Fritext::Create(const QString& text, const std::shared_ptr<QORSObjekt>& owner)
{
    return std::make_shared<Fritext>(Tag(), text, owner);
}

qint64 Fritext::GetElementIndex(bool eventNumber) const
{
    if (eventNumber)
        return QORSObjekt::GetElementIndex(true);
    // For an IDNRStr such as "4-T2", the part after the dash is "T2" and the part after its T is
    // "2", so the index is 2.
    const QString tail = NthField(IDNRStr, QStringLiteral("-"), 2);
    return TextToInteger(NthField(tail, QStringLiteral("T"), 2));
}

std::shared_ptr<Fritext> Fritext::Clone() const
{
    auto copy = Create(QString());
    copy->namn = RemoveLineEnds(namn);
    copy->CopyBoxFields(*this);
    return copy;
}
