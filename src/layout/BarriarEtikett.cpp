#include "layout/BarriarEtikett.h"

#include "layout/Lankar.h"
#include "layout/Matning.h"
#include "model/Barriar.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"
#include "surface/Grafik.h"

#include <algorithm>
#include <cmath>

void SetTextensYta(Barriar& b)
{
    if (const auto handelse = AsHandelse(b.parent))
        SetTextensYta(b, *handelse);
}

void SetTextensYta(Barriar& b, const Handelse& handelse)
{
    const Grafik g = MatYta(b, false);
    const HashadText text = MatText(b.GetRutText());
    const double textWidth = g.textWidth(text);
    const qint64 limit = b.fastVidd ? handelse.w : b.textensYtaW;
    b.textensYtaW = Trunc(std::min(double(limit), textWidth));
    // Where the drawing puts the text at scale 1: centred on the event by halves
    // rounded, its first baseline the text size and 6 below the bar; its lines
    // from the font's ascent above that down by the wrapped height.
    b.textensYtaX = Diff(Sum(handelse.Xpos, Round(double(handelse.w) / 2.0)), Round(double(b.textensYtaW) / 2.0));
    const double baseline = double(Sum(b.Ypos, b.h, Round(double(g.textSize()) + 6.0)));
    const double top = baseline - g.textAscent();
    const double bottom = top + g.textHeight(text, double(b.textensYtaW));
    b.textensYtaY = SaturateToInt64(std::floor(top));
    b.textensYtaH = Diff(SaturateToInt64(std::ceil(bottom)), b.textensYtaY);
}

bool HarEtikettYta(const Barriar& b)
{
    return b.textensYtaX != 0 || b.textensYtaY != 0 || b.textensYtaW != 0 || b.textensYtaH != 0;
}
