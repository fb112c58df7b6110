#include "layout/Matning.h"

#include "model/QORSObjekt.h"
#include "platform/Strings.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"
#include "surface/TextLager.h"

#include <utility>

namespace
{

// The text with its separators, the first at `at`, turned into line breaks as a
// drawing finds them, without the set-up of a general replace.
HashadText Rader(QStringView text, qsizetype at)
{
    QString lines;
    lines.reserve(text.size());
    qsizetype from = 0;
    for (; at >= 0; at = IndexOfChr29(text.sliced(from))) {
        lines += text.sliced(from, at);
        lines += QLatin1Char('\n');
        from += at + kChr29.size();
    }
    lines += text.sliced(from);
    return HashadText(std::move(lines));
}

} // namespace

HashadText MatText(const HashadText& rutText)
{
    // Without a separator the lines are the box text itself, its hash included.
    const qsizetype forsta = rutText.forstaSeparator();
    if (forsta < 0)
        return rutText;
    const TextLager::Nyckel key { TextLager::Slag::Rader, rutText, {}, 0, 0, {} };
    if (const auto found = TextLager::Hitta<HashadText>(key))
        return *found;
    // The lines' characters count once, however many entries come to share them.
    HashadText text = Rader(rutText.text(), forsta);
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
