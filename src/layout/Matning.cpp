#include "layout/Matning.h"

#include "model/QORSObjekt.h"
#include "platform/Strings.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"
#include "surface/TextLager.h"

#include <utility>

HashadText MatText(const HashadText& rutText)
{
    const TextLager::Nyckel key { TextLager::Slag::Rader, rutText, {}, 0, 0, {} };
    return *TextLager::Hamta<HashadText>(key, [&] {
        HashadText text(QString(rutText.text()).replace(kChr29, QStringLiteral("\n")));
        const qsizetype bytes = 2 * text.text().size();
        return std::pair { std::move(text), bytes };
    });
}

Grafik MatYta(const QORSObjekt& element, bool bold)
{
    Grafik g = Grafik::MeasuringSurface();
    InitGraphics(element, g, 1.0f);
    g.setColour(Colour(0x01000000));
    g.setBold(bold);
    return g;
}
