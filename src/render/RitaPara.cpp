#include "render/RitaPara.h"

#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <algorithm>
#include <utility>
#include <vector>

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

void SetEventsRitaPara(Dokument& dok)
{
    const bool toppjustering = dok.DokumentParametrar.value(QStringLiteral("toppJusteradeH")).toBoolean();
    // Walked through const lists: an empty list would allocate to be iterated as a mutable one.
    for (const std::shared_ptr<Handelse>& event : std::as_const(dok.Handelserna)) {
        if (!event)
            continue;
        GrowEventFlags(*event, dok);
        CopyFlags(event->dennaKolumnRitas, dok.HKolumnRitas, event->dennaKolumnRitas.size());
        event->toppjustering = toppjustering;
    }
}

void SetPartRitaPara(const Dokument& dok, QORSObjekt& part)
{
    switch (part.kind()) {
    case ElementKind::Barriar:
        CopyFlags(part.dennaKolumnRitas, dok.BKolumnRitas, 5);
        return;
    case ElementKind::Fritext:
        CopyFlags(part.dennaKolumnRitas, dok.TKolumnRitas, 5);
        return;
    case ElementKind::Avvikelse:
        CopyFlags(part.dennaKolumnRitas, dok.AKolumnRitas, 7);
        return;
    case ElementKind::Orsak:
        CopyFlags(part.dennaKolumnRitas, dok.OKolumnRitas, 5);
        static_cast<Orsak&>(part).SetChildrenRitaPara();
        return;
    case ElementKind::Handelse:
        return;
    }
}

void SetCauseRitaPara(const Dokument& dok, Orsak& orsak, const QORSObjekt& owner)
{
    if (owner.kind() != ElementKind::Orsak) {
        SetPartRitaPara(dok, orsak);
        return;
    }
    for (int i = 0; i <= 4; ++i)
        orsak.SetFlag(i, owner.Flag(i));
    orsak.SetChildrenRitaPara();
}

void SetAllRitaPara(Dokument& dok)
{
    SetEventsRitaPara(dok);
    for (const std::shared_ptr<Handelse>& event : std::as_const(dok.Handelserna)) {
        if (!event)
            continue;
        for (const std::shared_ptr<Orsak>& orsak : std::as_const(event->Orsaker))
            if (orsak)
                SetPartRitaPara(dok, *orsak);
        if (event->HarBarriar())
            SetPartRitaPara(dok, *event->Barriaren);
        for (const std::shared_ptr<Fritext>& fritext : std::as_const(event->Fritexter))
            if (fritext)
                SetPartRitaPara(dok, *fritext);
        if (event->HarAvvikelse())
            SetPartRitaPara(dok, *event->Avvikelsen);
    }
}

void ClearPartRitaPara(Dokument& dok)
{
    const QList<bool> orsak = Orsak::Create(QString())->dennaKolumnRitas;
    const QList<bool> barriar = Barriar::Create(QString())->dennaKolumnRitas;
    const QList<bool> avvikelse = Avvikelse::Create(QString())->dennaKolumnRitas;
    const QList<bool> fritext = Fritext::Create(QString())->dennaKolumnRitas;
    for (const std::shared_ptr<Handelse>& event : std::as_const(dok.Handelserna)) {
        if (!event)
            continue;
        // Without recursion: a chain of causes may be deeper than the stack.
        std::vector<Orsak*> pending;
        for (const std::shared_ptr<Orsak>& top : std::as_const(event->Orsaker))
            if (top)
                pending.push_back(top.get());
        while (!pending.empty()) {
            Orsak* cause = pending.back();
            pending.pop_back();
            cause->dennaKolumnRitas = orsak;
            for (const std::shared_ptr<Orsak>& sub : std::as_const(cause->Orsaker))
                if (sub)
                    pending.push_back(sub.get());
        }
        if (event->HarBarriar())
            event->Barriaren->dennaKolumnRitas = barriar;
        if (event->HarAvvikelse())
            event->Avvikelsen->dennaKolumnRitas = avvikelse;
        for (const std::shared_ptr<Fritext>& text : std::as_const(event->Fritexter))
            if (text)
                text->dennaKolumnRitas = fritext;
    }
}
