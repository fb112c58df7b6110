#include "layout/BarriarEtikett.h"

#include "platform/Aritmetik.h"
#include "layout/Lankar.h"
#include "layout/Matning.h"
#include "model/Barriar.h"
#include "platform/Numbers.h"
#include "surface/Grafik.h"

#include <algorithm>

void SetTextensYta(Barriar& b)
{
    if (const auto handelse = AsHandelse(b.parent))
        SetTextensYta(b, *handelse);
}

void SetTextensYta(Barriar& b, const Handelse& handelse)
{
    const Grafik g = MatYta(b, false);
    const QString text = MatText(b.GetRutText());
    const double textWidth = g.textWidth(text);
    const qint64 limit = b.fastVidd ? handelse.w : b.textensYtaW;
    b.textensYtaW = Trunc(std::min(double(limit), textWidth));
    b.textensYtaX = Trunc(double(handelse.Xpos) + double(handelse.w) / 2.0 - double(b.textensYtaW) / 2.0);
    b.textensYtaY = Sum(b.Ypos, b.h, Round(double(b.fontSize) / 2.0));
    b.textensYtaH = Trunc(g.textHeight(text, double(b.textensYtaW)));
}
