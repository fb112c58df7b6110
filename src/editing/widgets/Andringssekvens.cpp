#include "editing/widgets/Andringssekvens.h"

#include "app/DynStrings.h"
#include "dialogs/SetEventPlaceFonster.h"
#include "docwindow/HandelseFonster.h"
#include "editing/Handelselista.h"
#include "layout/MinStorlek.h"
#include "table/Tabell.h"

QString NyTitel(const QString& sort)
{
    return DynStrings::strNy() + QLatin1Char(' ') + sort;
}

void TaFlaggor(QORSObjekt& element, const QList<bool>& ritas, qsizetype antal)
{
    for (qsizetype i = 0; i < antal; ++i)
        element.SetFlag(i, ritas.value(i));
}

void SattInHandelse(HandelseFonster& fonster, const std::shared_ptr<Handelse>& handelse, qsizetype valdIndex)
{
    // The dialog offers Before and After only with a selection.
    const qint64 svar = SetEventPlaceFonster(&fonster).DoDialog(valdIndex + 2);
    qint64 index = valdIndex + 1;
    if (svar == SetEventPlaceFonster::First)
        index = 0;
    else if (svar == SetEventPlaceFonster::Last || (svar == SetEventPlaceFonster::Before && valdIndex < 0))
        index = -1;
    else if (svar == SetEventPlaceFonster::Before)
        index = valdIndex;
    AddHandelse(fonster.dok, handelse, index);
}

void EfterAndring(HandelseFonster& fonster)
{
    FyllTabellen(fonster);
    fonster.PlaceraOchSpara();
}

void EfterRedigering(HandelseFonster& fonster, QORSObjekt& element)
{
    FyllTabellen(fonster);
    JusteraMinStorlek(element);
    fonster.PlaceraOchSpara();
}
