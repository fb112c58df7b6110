/*
 * Implements what the kinds of element share: field flags, the base box text, reading type and
 * numbers out of the id, and copying or resetting the look. Type and numbers are parsed from
 * IDNRStr on each call, so a renumbered element answers with its new values at once. That parsing
 * expects the internal letters; TranslateId produces a separate text for display and leaves the
 * stored id alone. SetSammaUtseende and SetDefault finish by sizing the element, whereas
 * CopyBoxFields copies the box as it stands.
 */
#include "model/QORSObjekt.h"

#include "layout/MinStorlek.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "text/DynStrings.h"

namespace
{
// The six fields of a box's look, always handled together and in this order.
struct Look {
    Colour backColor;
    qint64 fontSize;
    Colour frameColor;
    qint64 lineSize;
    QString rutFont;
    Colour textColor;
};

// A paste of appearance reads and writes a deviation's second box when that box
// was the one hit last, and the base look otherwise.
const Avvikelse* SecondBoxCurrent(const QORSObjekt& element)
{
    if (element.kind() != ElementKind::Avvikelse)
        return nullptr;
    const auto& avvikelse = static_cast<const Avvikelse&>(element);
    return avvikelse.andraRutanMarkerad ? &avvikelse : nullptr;
}

Look ReadLook(const QORSObjekt& element)
{
    // Both brace lists fill Look by position, so they must follow its declaration order. Swapping
    // two fields of the same type, such as fontSize and lineSize, would still compile.
    if (const Avvikelse* a = SecondBoxCurrent(element))
        return { a->backColor2, a->fontSize2, a->frameColor2, a->lineSize2, a->rutFont2, a->textColor2 };
    return { element.backColor, element.fontSize, element.frameColor, element.lineSize, element.rutFont,
        element.textColor };
}

void WriteLook(QORSObjekt& element, const Look& look)
{
    // The target's box is chosen by the target's own state, independently of the source, so the
    // look of a deviation's second box can land in the base look of an event.
    if (SecondBoxCurrent(element)) {
        auto& a = static_cast<Avvikelse&>(element);
        a.backColor2 = look.backColor;
        a.fontSize2 = look.fontSize;
        a.frameColor2 = look.frameColor;
        a.lineSize2 = look.lineSize;
        a.rutFont2 = look.rutFont;
        a.textColor2 = look.textColor;
        return;
    }
    element.backColor = look.backColor;
    element.fontSize = look.fontSize;
    element.frameColor = look.frameColor;
    element.lineSize = look.lineSize;
    element.rutFont = look.rutFont;
    element.textColor = look.textColor;
}
} // namespace

QString RemoveLineEnds(const QString& name)
{
    QString result = name;
    result.remove(QStringLiteral("\r\n"));
    return result;
}

QORSObjekt::QORSObjekt(const QString& name, const std::shared_ptr<QORSObjekt>& owner)
    : namn(RemoveLineEnds(name))
    , parent(owner)
{
    // The remaining construction values (typ 0, fastVidd, automatiskPlacering and
    // autoHojd True, lineSize 2, hornRundning 0, minMaxVidd 100, five False flags)
    // are the member initialisers.
}

void QORSObjekt::SetFlag(qsizetype i, bool on)
{
    if (i < 0)
        return;
    // Setting flag 7 on a list of five gives eight entries, with 5 and 6 off. Switching a flag off
    // beyond the end grows the list too.
    if (i >= dennaKolumnRitas.size())
        dennaKolumnRitas.resize(i + 1, false);
    dennaKolumnRitas[i] = on;
}

QStringList QORSObjekt::BaseRutTextDelar() const
{
    QStringList parts;
    // With the id shown, the title shares its line and one separator closes both. That separator
    // is added even when the title is hidden or empty, whereas without the id an empty title
    // leaves no line at all.
    if (Flag(0)) {
        parts << GetTranslatedIDNR() + QStringLiteral(": ");
        if (Flag(1) && !namn.isEmpty())
            parts << namn;
        parts << kChr29;
    } else if (Flag(1) && !namn.isEmpty()) {
        parts << namn << kChr29;
    }
    if (Flag(2) && !beskrivning.isEmpty())
        parts << beskrivning << kChr29;
    return parts;
}

QStringList QORSObjekt::RutTextensDelar() const
{
    return BaseRutTextDelar();
}

QString QORSObjekt::GetElementType() const
{
    // NthField counts from 1: H3-O1.2 gives the tail O1.2 and so the type O, while H3 has no
    // second field and counts as an event.
    const QString tail = NthField(IDNRStr, QStringLiteral("-"), 2);
    return tail.isEmpty() ? QStringLiteral("H") : tail.left(1);
}

qint64 QORSObjekt::GetElementIndex(bool eventNumber) const
{
    if (eventNumber) {
        // H12-O1 is cut to H12 at the dash, then split at H, whose second field is 12.
        const QString head = NthField(IDNRStr, QStringLiteral("-"), 1);
        return TextToInteger(NthField(head, QStringLiteral("H"), 2));
    }
    const QString tail = NthField(IDNRStr, QStringLiteral("-"), 2);
    // A top cause has no dot, so the number follows the O: O3 gives 3. With dots the last field
    // counts, which is the position among its siblings: O1.2 has two fields and gives 2.
    if (!tail.contains(QLatin1Char('.')))
        return TextToInteger(NthField(tail, QStringLiteral("O"), 2));
    return TextToInteger(NthField(tail, QStringLiteral("."), CountFields(tail, QStringLiteral("."))));
}

qint64 QORSObjekt::AddOrsak(const std::shared_ptr<Orsak>&)
{
    return -1;
}

QString QORSObjekt::GetTranslatedIDNR() const
{
    return IDNRStr.isEmpty() ? IDNRStr : TranslateId(IDNRStr, IdBokstaver::Nu());
}

IdBokstaver IdBokstaver::Nu()
{
    return { DynStrings::strHkort(), DynStrings::strAkort(), DynStrings::strBkort(), DynStrings::strOkort(),
        DynStrings::strTkort(), DynStrings::strUkort() };
}

std::array<std::pair<QChar, QString>, 6> IdBokstaver::Par() const
{
    return { { { u'H', H }, { u'A', A }, { u'B', B }, { u'O', O }, { u'T', T }, { u'U', U } } };
}

QString TranslateId(QString id, const IdBokstaver& bokstaver)
{
    // The order of Par matters, since a display letter equal to a type letter later in the list is
    // replaced again. With H shown as E and O as C, H3-O1.2 passes through E3-O1.2 to E3-C1.2.
    for (const auto& [intern, visad] : bokstaver.Par())
        id.replace(intern, visad);
    return id;
}

void QORSObjekt::SetSammaUtseende(const QORSObjekt& source)
{
    // ReadLook returns the look by value, so it is complete before anything is written. Sizing
    // comes last so that it works on the new font and pen.
    WriteLook(*this, ReadLook(source));
    JusteraMinStorlek(*this);
}

void QORSObjekt::SetDefault()
{
    // These are the base values, not those a kind's constructor sets: a cause, built with lineSize
    // 1 and hornRundning 20, is given 2 and 0 here. Texts, id, position and field flags stay
    // untouched.
    backColor = Colour(0xFFFFFF);
    fontSize = 10;
    frameColor = Colour(0x000000);
    h = 30;
    hornRundning = 0;
    lineSize = 2;
    rutFont = QStringLiteral("Calibri");
    fastVidd = true;
    textColor = Colour(0x01000000);
    w = 100;
    JusteraMinStorlek(*this);
}

std::shared_ptr<QORSObjekt> CloneElement(const QORSObjekt& element)
{
    // Each static_cast relies on kind() naming the concrete class. Every enumerator returns from
    // its case, so a new kind needs a case here or it ends in the nullptr below.
    switch (element.kind()) {
    case ElementKind::Handelse:
        return static_cast<const Handelse&>(element).Clone();
    case ElementKind::Avvikelse:
        return static_cast<const Avvikelse&>(element).Clone();
    case ElementKind::Barriar:
        return static_cast<const Barriar&>(element).Clone();
    case ElementKind::Orsak:
        return static_cast<const Orsak&>(element).Clone();
    case ElementKind::Fritext:
        return static_cast<const Fritext&>(element).Clone();
    }
    return nullptr;
}

void QORSObjekt::CopyBoxFields(const QORSObjekt& source)
{
    // The title is left out because the Clone functions of events and causes pass it to Create;
    // they also copy automatiskPlacering themselves. The parent and child links and the selection
    // mark are not taken over either.
    dennaKolumnRitas = source.dennaKolumnRitas;
    beskrivning = source.beskrivning;
    IDNRStr = source.IDNRStr;
    Xpos = source.Xpos;
    Ypos = source.Ypos;
    w = source.w;
    h = source.h;
    rutFont = source.rutFont;
    fontSize = source.fontSize;
    textColor = source.textColor;
    frameColor = source.frameColor;
    backColor = source.backColor;
    lineSize = source.lineSize;
    hornRundning = source.hornRundning;
    typ = source.typ;
    fastVidd = source.fastVidd;
}
