#include "render/RitaPara.h"

#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <algorithm>

namespace
{

// Entries 0 to count - 1 of `to` take those of `from`, as far as both lists reach.
void CopyFlags(QList<bool>& to, const QList<bool>& from, qsizetype count)
{
    const qsizetype n = std::min({ count, to.size(), from.size() });
    for (qsizetype i = 0; i < n; ++i)
        to[i] = from[i];
}

void GrowEventFlags(Handelse& event, const Dokument& dok)
{
    for (qsizetype j = event.dennaKolumnRitas.size(); j < dok.HKolumnRitas.size(); ++j) {
        event.dennaKolumnRitas.append(false);
        if (j >= dok.HKolumnNamn.size())
            continue;
        const QString& name = dok.HKolumnNamn[j];
        if (!event.Kolumner.hasKey(name))
            event.Kolumner.setValue(name, QString());
    }
}

} // namespace

void SetAllRitaPara(Dokument& dok)
{
    for (const std::shared_ptr<Handelse>& event : dok.Handelserna) {
        if (!event)
            continue;
        GrowEventFlags(*event, dok);
        CopyFlags(event->dennaKolumnRitas, dok.HKolumnRitas, event->dennaKolumnRitas.size());
        for (const std::shared_ptr<Orsak>& orsak : event->Orsaker) {
            if (!orsak)
                continue;
            CopyFlags(orsak->dennaKolumnRitas, dok.OKolumnRitas, 5);
            orsak->SetChildrenRitaPara();
        }
        if (event->HarBarriar())
            CopyFlags(event->Barriaren->dennaKolumnRitas, dok.BKolumnRitas, 5);
        for (const std::shared_ptr<Fritext>& fritext : event->Fritexter)
            if (fritext)
                CopyFlags(fritext->dennaKolumnRitas, dok.TKolumnRitas, 5);
        if (event->HarAvvikelse())
            CopyFlags(event->Avvikelsen->dennaKolumnRitas, dok.AKolumnRitas, 7);
        event->toppjustering = dok.DokumentParametrar.value(QStringLiteral("toppJusteradeH")).toBoolean();
    }
}
