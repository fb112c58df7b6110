/*
 * Computes where connectors and arrows attach from the stored positions and sizes, and decides
 * which deviation boxes appear. Both arrow ends take their height from ArrowY, so they follow the
 * same alignment rule.
 */
#include "surface/Ankare.h"

#include "model/Avvikelse.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"

namespace
{

qint64 ArrowY(const Handelse& handelse)
{
    return Sum(handelse.Ypos, handelse.toppjustering ? 12 : Round(double(handelse.h) / 2.0));
}

} // namespace

bool RitaForstaRutan(const Avvikelse& a)
{
    // Flag 6 counts only with a non-empty outcome; the others show the box regardless. Flag 0 also
    // appears in RitaAndraRutan, so it shows both boxes.
    return (a.Flag(6) && !a.verkligtUtfall.isEmpty()) || a.Flag(0) || a.Flag(4) || a.Flag(5);
}

bool RitaAndraRutan(const Avvikelse& a)
{
    return (a.Flag(3) && !a.forvantatUtfall.isEmpty()) || a.Flag(0) || a.Flag(1) || a.Flag(2);
}

Point GetLinkPunkt(const Avvikelse& a)
{
    return { Sum(a.Xpos, Round(double(a.w) / 2.0)), a.Ypos };
}

Point GetLinkPunkt2(const Avvikelse& a)
{
    return { Sum(a.Xpos2, Round(double(a.w2) / 2.0)), a.Ypos2 };
}

Point GetLinkPunkt(const Orsak& o)
{
    return { Sum(o.Xpos, Round(double(o.w) / 2.0)), Sum(o.Ypos, o.h) };
}

Point GetPilBakPunkt(const Handelse& handelse)
{
    return { Sum(handelse.Xpos, handelse.w), ArrowY(handelse) };
}

Point GetPilSpetsPunkt(const Handelse& handelse)
{
    return { Diff(handelse.Xpos, 3), ArrowY(handelse) };
}
