/*
 * Builds deviations, composes the texts of their two boxes and copies them. Both boxes go through
 * BoxText, each passing its own flags and fields, so a change there alters both. The constructor
 * grows the flag list to reach the first box's flags, which the text methods then read.
 */
#include "model/Avvikelse.h"

#include "layout/MinStorlek.h"
#include "platform/Strings.h"
#include "text/DynStrings.h"

namespace
{
// One box's text parts: id and title line, outcome (shown even when empty), description.
QStringList BoxText(const Avvikelse& a, bool showTitle, const QString& title, bool showOutcome, const QString& outcome,
    bool showDescription, const QString& description)
{
    // Each line ends with kChr29 as a part of its own. With id, title "Late" and an empty outcome
    // shown, the parts are the id with ": ", "Late", kChr29, an empty text, kChr29.
    QStringList parts;
    // With the id shown, the line appears even without a title; without the id, an empty title
    // leaves out the whole line.
    if (a.Flag(0)) {
        parts << a.GetTranslatedIDNR() + QStringLiteral(": ");
        if (showTitle && !title.isEmpty())
            parts << title;
        parts << kChr29;
    } else if (showTitle && !title.isEmpty()) {
        parts << title << kChr29;
    }
    if (showOutcome)
        parts << outcome << kChr29;
    if (showDescription && !description.isEmpty())
        parts << description << kChr29;
    return parts;
}
} // namespace

Avvikelse::Avvikelse(Tag, const QString& name, const std::shared_ptr<QORSObjekt>& owner)
    : QORSObjekt(name, owner)
{
    // Replaces the name the base class was given.
    namn = DynStrings::strVUtfall();
    namn2 = DynStrings::strFUtfall();
    lineSize = 1;
    lineSize2 = 1;
    minMaxVidd = 80;
    // Must come before the loop, which writes up to index 6 and so needs seven entries.
    dennaKolumnRitas.append({ false, false });
    for (int i = 3; i <= 6; ++i)
        dennaKolumnRitas[i] = true;
}

std::shared_ptr<Avvikelse> Avvikelse::Create(const QString& name, const std::shared_ptr<QORSObjekt>& owner)
{
    return std::make_shared<Avvikelse>(Tag(), name, owner);
}

QStringList Avvikelse::RutTextensDelar() const
{
    return BoxText(*this, Flag(4), namn, Flag(6), verkligtUtfall, Flag(5), beskrivning);
}

HashadText Avvikelse::GetRutText2() const
{
    return m_rutText2(BoxText(*this, Flag(1), namn2, Flag(3), forvantatUtfall, Flag(2), beskrivning2));
}

void Avvikelse::SetDefault()
{
    backColor = Colour(0xFFFFFF);
    fontSize = 10;
    frameColor = Colour(0x000000);
    h = 30;
    hornRundning = 0;
    lineSize = 1;
    minMaxVidd = 80;
    rutFont = QStringLiteral("Calibri");
    fastVidd = true;
    textColor = Colour(0x01000000);
    w = 100;

    backColor2 = Colour(0xFFFFFF);
    fontSize2 = 10;
    frameColor2 = Colour(0x000000);
    h2 = 30;
    lineSize2 = 1;
    rutFont2 = QStringLiteral("Calibri");
    textColor2 = Colour(0x01000000);
    w2 = 100;
    // Last, so that the sizing works on the fonts, widths and line sizes set above.
    JusteraMinStorlek(*this);
}

std::shared_ptr<Avvikelse> Avvikelse::Clone() const
{
    // The copy has no owner. Create puts the standard title in namn, so the real one is assigned
    // afterwards, with its line ends removed; namn2 is copied as it is.
    auto copy = Create(namn);
    copy->namn = RemoveLineEnds(namn);
    copy->CopyBoxFields(*this);
    copy->automatiskPlacering = automatiskPlacering;
    copy->andraRutanMarkerad = andraRutanMarkerad;
    copy->forvantatUtfall = forvantatUtfall;
    copy->h2 = h2;
    copy->verkligtUtfall = verkligtUtfall;
    copy->w2 = w2;
    copy->Xpos2 = Xpos2;
    copy->Ypos2 = Ypos2;
    copy->backColor2 = backColor2;
    copy->beskrivning2 = beskrivning2;
    copy->fontSize2 = fontSize2;
    copy->frameColor2 = frameColor2;
    copy->lineSize2 = lineSize2;
    copy->namn2 = namn2;
    copy->rutFont2 = rutFont2;
    copy->textColor2 = textColor2;
    return copy;
}
