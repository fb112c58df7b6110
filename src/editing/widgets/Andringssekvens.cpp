#include "editing/widgets/Andringssekvens.h"

#include "docwindow/HandelseFonster.h"
#include "layout/MinStorlek.h"
#include "table/Tabell.h"

namespace
{
void PlaceraOchSpara(HandelseFonster& fonster)
{
    fonster.JusteraAllasPositioner();
    fonster.SetScrollValues();
    fonster.UndoSaveState();
}
} // namespace

void Markera(Dokument& dok, const std::shared_ptr<QORSObjekt>& element)
{
    Avmarkera(dok);
    dok.valtElement = element;
    element->markeratElement = true;
}

void Avmarkera(Dokument& dok)
{
    if (dok.valtElement)
        dok.valtElement->markeratElement = false;
    dok.valtElement.reset();
}

void TaFlaggor(QORSObjekt& element, const QList<bool>& ritas, qsizetype antal)
{
    for (qsizetype i = 0; i < antal; ++i)
        element.SetFlag(i, i < ritas.size() && ritas[i]);
}

void EfterAndring(HandelseFonster& fonster)
{
    FyllTabellen(fonster);
    PlaceraOchSpara(fonster);
}

void EfterRedigering(HandelseFonster& fonster, QORSObjekt& element)
{
    FyllTabellen(fonster);
    JusteraMinStorlek(element);
    PlaceraOchSpara(fonster);
}
