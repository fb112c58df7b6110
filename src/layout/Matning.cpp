#include "layout/Matning.h"

#include "model/QORSObjekt.h"
#include "platform/Strings.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"
#include "surface/TextLager.h"

#include <utility>

namespace
{

// Below this length the lines are made again at every call, which costs less
// than looking them up. An entry for every box would also outlive the
// document's own texts and scatter the next document's elements through the
// memory between them, which a paint walking a deep tree pays for.
constexpr qsizetype kKeptFromLength = 1024;

// The separators found as a drawing finds them, without the set-up of a
// general replace, which would cost a short text more than its copy does.
HashadText Rader(const QString& rutText)
{
    const QStringView text(rutText);
    qsizetype at = IndexOfChr29(text);
    if (at < 0)
        return HashadText(rutText);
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
    if (IndexOfChr29(rutText.text()) < 0)
        return rutText;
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
