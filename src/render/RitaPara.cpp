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

// Calls take for each part of the event: its causes at the top (a cause's
// sub-causes follow their owner), its barrier, text boxes and deviation.
template <typename Take> void EachPart(const Handelse& event, Take take)
{
    for (const std::shared_ptr<Orsak>& orsak : std::as_const(event.Orsaker))
        if (orsak)
            take(*orsak);
    if (event.HarBarriar())
        take(*event.Barriaren);
    for (const std::shared_ptr<Fritext>& fritext : std::as_const(event.Fritexter))
        if (fritext)
            take(*fritext);
    if (event.HarAvvikelse())
        take(*event.Avvikelsen);
}

// Gives each event its flags and top alignment, then calls take for it. The
// events are walked through a const list: an empty list would allocate to be
// iterated as a mutable one.
template <typename Take> void EachEvent(Dokument& dok, Take take)
{
    const bool toppjustering = dok.DokumentParametrar.value(QStringLiteral("toppJusteradeH")).toBoolean();
    for (const std::shared_ptr<Handelse>& event : std::as_const(dok.Handelserna)) {
        if (!event)
            continue;
        GrowEventFlags(*event, dok);
        CopyFlags(event->dennaKolumnRitas, dok.HKolumnRitas, event->dennaKolumnRitas.size());
        event->toppjustering = toppjustering;
        take(*event);
    }
}

} // namespace

void SetEventsFieldFlags(Dokument& dok)
{
    EachEvent(dok, [](const Handelse&) {});
}

void SetPartFieldFlags(const Dokument& dok, QORSObjekt& part)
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

void SetCauseFieldFlags(const Dokument& dok, Orsak& orsak, const QORSObjekt& owner)
{
    if (owner.kind() != ElementKind::Orsak) {
        SetPartFieldFlags(dok, orsak);
        return;
    }
    orsak.TakeOwnerFlags(owner);
    orsak.SetChildrenRitaPara();
}

void SetAllRitaPara(Dokument& dok)
{
    EachEvent(dok,
        [&dok](const Handelse& event) { EachPart(event, [&dok](QORSObjekt& part) { SetPartFieldFlags(dok, part); }); });
}

void ClearPartFieldFlags(Dokument& dok)
{
    const QList<bool> orsak = Orsak::Create(QString())->dennaKolumnRitas;
    const QList<bool> barriar = Barriar::Create(QString())->dennaKolumnRitas;
    const QList<bool> avvikelse = Avvikelse::Create(QString())->dennaKolumnRitas;
    const QList<bool> fritext = Fritext::Create(QString())->dennaKolumnRitas;
    const auto asMade = [&](QORSObjekt& part) {
        switch (part.kind()) {
        case ElementKind::Orsak:
            // Its sub-causes take these, which are theirs as made too.
            part.dennaKolumnRitas = orsak;
            static_cast<Orsak&>(part).SetChildrenRitaPara();
            return;
        case ElementKind::Barriar:
            part.dennaKolumnRitas = barriar;
            return;
        case ElementKind::Avvikelse:
            part.dennaKolumnRitas = avvikelse;
            return;
        case ElementKind::Fritext:
            part.dennaKolumnRitas = fritext;
            return;
        case ElementKind::Handelse:
            return;
        }
    };
    for (const std::shared_ptr<Handelse>& event : std::as_const(dok.Handelserna))
        if (event)
            EachPart(*event, asMade);
}
