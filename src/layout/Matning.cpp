#include "layout/Matning.h"

#include "model/QORSObjekt.h"
#include "platform/Strings.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"
#include "surface/TextLager.h"

namespace
{

// Below this length the lines are made again at every call, which costs less
// than looking them up. An entry for every box would also outlive the
// document's own texts and scatter the next document's elements through the
// memory between them, which a paint walking a deep tree pays for.
constexpr qsizetype kKeptFromLength = 1024;

HashadText Rader(QString rutText)
{
    return HashadText(rutText.replace(kChr29, QStringLiteral("\n")));
}

} // namespace

HashadText MatText(const HashadText& rutText)
{
    if (rutText.text().size() < kKeptFromLength)
        return Rader(rutText.text());
    const TextLager::Nyckel key { TextLager::Slag::Rader, rutText, {}, 0, 0, {} };
    if (const auto found = TextLager::Hitta<HashadText>(key))
        return *found;
    // A text without a separator is the box text itself, its characters shared.
    HashadText text = Rader(rutText.text());
    const QString characters = text.text();
    return *TextLager::Spara(key, std::move(text), 0, { characters });
}

Grafik MatYta(const QORSObjekt& element, bool bold)
{
    Grafik g = Grafik::MeasuringSurface();
    InitGraphics(element, g, 1.0f);
    g.setColour(Colour(0x01000000));
    g.setBold(bold);
    return g;
}
