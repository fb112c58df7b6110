#include "render/RitaPara.h"

#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <algorithm>
#include <utility>

namespace
{

// Entries 0 to count - 1 of `to` take those of `from`, as far as both lists reach.
void CopyFlags(QList<bool>& to, const QList<bool>& from, qsizetype count)
{
    std::copy_n(from.cbegin(), std::min({ count, to.size(), from.size() }), to.begin());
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
    const bool toppjustering = dok.DokumentParametrar.value(QStringLiteral("toppJusteradeH")).toBoolean();
    // Walked through const lists: an empty list would allocate to be iterated as a mutable one.
    for (const std::shared_ptr<Handelse>& event : std::as_const(dok.Handelserna)) {
        if (!event)
            continue;
        GrowEventFlags(*event, dok);
        CopyFlags(event->dennaKolumnRitas, dok.HKolumnRitas, event->dennaKolumnRitas.size());
        for (const std::shared_ptr<Orsak>& orsak : std::as_const(event->Orsaker)) {
            if (!orsak)
                continue;
            CopyFlags(orsak->dennaKolumnRitas, dok.OKolumnRitas, 5);
            orsak->SetChildrenRitaPara();
        }
        if (event->HarBarriar())
            CopyFlags(event->Barriaren->dennaKolumnRitas, dok.BKolumnRitas, 5);
        for (const std::shared_ptr<Fritext>& fritext : std::as_const(event->Fritexter))
            if (fritext)
                CopyFlags(fritext->dennaKolumnRitas, dok.TKolumnRitas, 5);
        if (event->HarAvvikelse())
            CopyFlags(event->Avvikelsen->dennaKolumnRitas, dok.AKolumnRitas, 7);
        event->toppjustering = toppjustering;
    }
}
