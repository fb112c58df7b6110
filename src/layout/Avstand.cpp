/*
 * Widens or narrows the gaps between the diagram's boxes. Each command reads both gaps before
 * Store writes the new pair to the document's parameters and lays out every event again.
 */
#include "layout/Avstand.h"

#include "layout/Placering.h"
#include "model/Dokument.h"
#include "platform/Aritmetik.h"
#include "platform/UserInteraction.h"

namespace
{

constexpr qint64 kSteg = 6;

// The floored value: 6, with a beep, where the difference is 0 or less.
qint64 AtLeastSix(qint64 difference)
{
    if (difference > 0)
        return difference;
    Ui().beep();
    return kSteg;
}

void Store(Dokument& dok, qint64 distans, qint64 gridSize)
{
    dok.DokumentParametrar.setValue(QStringLiteral("Distans"), Value(distans));
    dok.DokumentParametrar.setValue(QStringLiteral("gridSize"), Value(gridSize));
    JusteraAllasPositioner(dok);
}

} // namespace

void AnalysdelGles(Dokument& dok)
{
    const qint64 d = Distans(dok);
    const qint64 g = GridSize(dok);
    Store(dok, Sum(d, g), Sum(g, kSteg));
}

void AnalysdelIhop(Dokument& dok)
{
    const qint64 g = GridSize(dok);
    const qint64 d = Distans(dok);
    // From the defaults 60 and 20 this gives 40 and 14, and a second step 26 and 8.
    const qint64 distans = AtLeastSix(Diff(d, g));
    Store(dok, distans, AtLeastSix(Diff(g, kSteg)));
}
