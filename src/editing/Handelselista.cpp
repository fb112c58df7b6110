/*
 * Changes the event list and renews its numbering and links as separate steps, so RenumberAll must
 * follow AddHandelse before ids or links are relied on.
 */
#include "editing/Handelselista.h"

qint64 AddHandelse(Dokument& dok, const std::shared_ptr<Handelse>& handelse, qint64 index)
{
    if (index < 0 || index > dok.Handelserna.size())
        dok.Handelserna.append(handelse);
    else
        dok.Handelserna.insert(index, handelse);
    return dok.Handelserna.size() - 1;
}

void RenumberAll(Dokument& dok)
{
    std::shared_ptr<Handelse> foregaende;
    for (qsizetype i = 0; i < dok.Handelserna.size(); ++i) {
        const std::shared_ptr<Handelse>& handelse = dok.Handelserna[i];
        handelse->SetIDNR(i + 1);
        handelse->parent = foregaende;
        if (foregaende)
            foregaende->child = handelse;
        foregaende = handelse;
    }
    // An event that has become last may still link to a former successor.
    if (foregaende)
        foregaende->child.reset();
}
