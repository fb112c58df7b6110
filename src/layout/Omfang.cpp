/*
 * Collects the boxes an event's drawing occupies into one Boxar. BoxarAv takes the event and the
 * parts switched on, and AllaBoxarAv starts from that result and adds the barrier's label.
 */
#include "layout/Omfang.h"

#include "layout/BarriarEtikett.h"
#include "layout/Tradvandring.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "platform/Aritmetik.h"

#include <algorithm>

Boxar BoxarAv(const Handelse& e, const ShownParts& v)
{
    Boxar boxar;
    boxar.add(e);
    if (v.orsaker)
        for (const auto& orsak : e.Orsaker)
            if (orsak)
                ForEachInSubtree(*orsak, [&](const Orsak& o) { boxar.add(o); });
    if (v.avvikelser && e.HarAvvikelse()) {
        const Avvikelse& a = *e.Avvikelsen;
        boxar.add(a);
        boxar.add(a.Xpos2, a.Ypos2, a.w2, a.h2, a.lineSize2, a.fontSize2);
    }
    if (v.barriarer && e.HarBarriar())
        boxar.add(*e.Barriaren);
    // Text boxes store offsets from the event, so one at offset 5 under an event at 100 is added
    // at 105.
    if (v.textrutor)
        for (const auto& t : e.Fritexter)
            if (t)
                boxar.add(Sum(e.Xpos, t->Xpos), Sum(e.Ypos, t->Ypos), t->w, t->h, t->lineSize, t->fontSize);
    return boxar;
}

Boxar AllaBoxarAv(const Handelse& e, const ShownParts& shown)
{
    Boxar boxar = BoxarAv(e, shown);
    if (e.HarBarriar()) {
        const Barriar& b = *e.Barriaren;
        const qint64 outline = std::max(Abs(b.lineSize), Barriar::kStandardLineSize);
        // An unplaced label's zero fields would stretch the extent to the origin, so the bar's box
        // stands in and still carries the outline and font size.
        if (HarEtikettYta(b))
            boxar.add(b.textensYtaX, b.textensYtaY, b.textensYtaW, b.textensYtaH, outline, b.fontSize);
        else
            boxar.add(b.Xpos, b.Ypos, b.w, b.h, outline, b.fontSize);
    }
    return boxar;
}
