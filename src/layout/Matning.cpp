#include "layout/Matning.h"

#include "model/QORSObjekt.h"
#include "platform/Strings.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"

QString MatText(const QString& rutText)
{
    QString text = rutText;
    return text.replace(kChr29, QStringLiteral("\n"));
}

Grafik MatYta(const QORSObjekt& element, bool bold)
{
    Grafik g = Grafik::MeasuringSurface();
    InitGraphics(element, g, 1.0f);
    g.setColour(Colour(0x01000000));
    g.setBold(bold);
    return g;
}
