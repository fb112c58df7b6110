#include "editing/widgets/Andringssekvens.h"

#include "dialogs/SetEventPlaceFonster.h"
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/Handelselista.h"
#include "layout/Placering.h"
#include "model/Dokument.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"
#include "text/DynStrings.h"

#include <algorithm>

QString NyTitel(const QString& sort)
{
    return DynStrings::strNy() + QLatin1Char(' ') + sort;
}

void TaFlaggor(QORSObjekt& element, const QList<bool>& ritas, qsizetype antal)
{
    for (qsizetype i = 0; i < antal; ++i)
        element.SetFlag(i, ritas.value(i));
}

qsizetype SattInHandelse(
    DocumentView& fonster, Dokument& dok, const std::shared_ptr<Handelse>& handelse, qsizetype valdIndex)
{
    // The dialog offers Before and After only with a selection.
    const qint64 svar = SetEventPlaceFonster(fonster.dialogParent()).DoDialog(valdIndex + 2);
    qint64 index = valdIndex + 1;
    if (svar == SetEventPlaceFonster::First)
        index = 0;
    else if (svar == SetEventPlaceFonster::Last || (svar == SetEventPlaceFonster::Before && valdIndex < 0))
        index = -1;
    else if (svar == SetEventPlaceFonster::Before)
        index = valdIndex;
    const qint64 sista = AddHandelse(dok, handelse, index);
    return index < 0 ? sista : index;
}

void PlaceraInsatt(Dokument& dok, qsizetype index, qsizetype valdIndex)
{
    Handelse& handelse = *dok.Handelserna[index];
    PlaceraMig(handelse, Distans(dok));
    // An event that starts a row (a pasted copy of one) takes the events after it
    // along, or its row would be measured with them where they stood before.
    const qsizetype fran = handelse.rad != 0 ? std::min(valdIndex + 2, index + 1) : valdIndex + 2;
    for (qsizetype k = fran; k < dok.Handelserna.size(); ++k) {
        const Handelse& foregaende = *dok.Handelserna[k - 1];
        Handelse& foljande = *dok.Handelserna[k];
        // A document may hold any size or position: the sums saturate.
        const qint64 x = Sum(foregaende.Xpos, foregaende.w, Distans(dok));
        const qint64 y = Diff(Sum(foregaende.Ypos, Round(foregaende.h / 2.0)), Round(foljande.h / 2.0));
        FlyttaMig(foljande, x, y, true);
    }
}

void VisaNyttElement(DocumentView& fonster, const QORSObjekt& nytt)
{
    if (HittaElement(fonster.document().analysis(), nytt))
        VisaElement(fonster, nytt);
}
