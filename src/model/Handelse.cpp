/*
 * Attaches causes and text boxes to an event, builds the column part of its box text, and numbers
 * or copies the event with its parts. The event holds its parts by shared_ptr, and each part
 * points back through the weak parent link. AddOrsak and AddFritext assign no id, so SetIDNR has
 * to run after parts are added for the ids to match the list positions.
 */
#include "model/Handelse.h"

#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "platform/Strings.h"

Handelse::Handelse(Tag, const QString& name, const std::shared_ptr<QORSObjekt>& owner)
    : QORSObjekt(name, owner)
{
    minMaxVidd = 120;
    // The base list already has five flags, so this makes eight, 0 to 7; only 0 to 2 (id, title,
    // description) start on.
    dennaKolumnRitas.append({ false, false, false });
    dennaKolumnRitas[0] = true;
    dennaKolumnRitas[1] = true;
    dennaKolumnRitas[2] = true;
}

std::shared_ptr<Handelse> Handelse::Create(const QString& name, const std::shared_ptr<QORSObjekt>& owner)
{
    return std::make_shared<Handelse>(Tag(), name, owner);
}

QStringList Handelse::RutTextensDelar() const
{
    QStringList parts = BaseRutTextDelar();
    // Flag i belongs to key i - 3, because the first three flags stand for id, title and
    // description: flag 4 shows the value under the second key.
    for (qsizetype i = 3; i < dennaKolumnRitas.size(); ++i) {
        if (!dennaKolumnRitas[i])
            continue;
        // A flag without its column key (never made by the program itself) reads as empty.
        const qsizetype keyIndex = i - 3;
        if (keyIndex >= Kolumner.count())
            continue;
        const QString value = Kolumner.valueAt(int(keyIndex)).toText();
        if (value.isEmpty())
            continue;
        parts << value << kChr29;
        // The four questions are followed by an empty line.
        if (i <= 6)
            parts << kChr29;
    }
    return parts;
}

qint64 Handelse::AddOrsak(const std::shared_ptr<Orsak>& orsak)
{
    Orsaker.append(orsak);
    orsak->parent = weak_from_this();
    return Orsaker.size() - 1;
}

qint64 Handelse::AddFritext(const std::shared_ptr<Fritext>& fritext)
{
    Fritexter.append(fritext);
    fritext->parent = weak_from_this();
    return Fritexter.size() - 1;
}

void Handelse::DefineKolumner(const QStringList& names)
{
    // In an empty dictionary the name at index 3 becomes key 0, the offset RutTextensDelar counts
    // on. A value already stored under a name is replaced by the empty text, and a list of three
    // names or fewer stores nothing.
    for (qsizetype i = 3; i < names.size(); ++i)
        Kolumner.setValue(names[i], QString());
}

void Handelse::SetIDNR(qint64 n)
{
    IDNRStr = QStringLiteral("H") + QString::number(n);
    if (Avvikelsen)
        Avvikelsen->IDNRStr = IDNRStr + QStringLiteral("-A");
    if (Barriaren)
        Barriaren->IDNRStr = IDNRStr + QStringLiteral("-B");
    // The -1 makes the cause take the prefix as its whole id and number its subtree from it: with
    // n = 3 the second top cause becomes H3-O2 and its first sub-cause H3-O2.1.
    for (qsizetype k = 0; k < Orsaker.size(); ++k)
        Orsaker[k]->SetIDNR(-1, IDNRStr + QStringLiteral("-O") + QString::number(k + 1));
    for (qsizetype k = 0; k < Fritexter.size(); ++k)
        Fritexter[k]->IDNRStr = IDNRStr + QStringLiteral("-T") + QString::number(k + 1);
}

std::shared_ptr<Orsak> Handelse::GetThisOrsak(const QString& id) const
{
    for (const auto& orsak : Orsaker) {
        if (auto found = orsak->GetThisOrsak(id))
            return found;
    }
    return nullptr;
}

std::shared_ptr<Handelse> Handelse::Clone() const
{
    auto copy = Create(namn);
    // This takes over the id as well, so the copy bears the source's id until SetIDNR runs on it.
    copy->CopyBoxFields(*this);
    copy->automatiskPlacering = automatiskPlacering;
    copy->toppjustering = toppjustering;
    copy->rad = rad;
    for (int i = 0; i < Kolumner.count(); ++i)
        copy->Kolumner.setValue(Kolumner.key(i), Kolumner.valueAt(i));
    if (Avvikelsen) {
        copy->Avvikelsen = Avvikelsen->Clone();
        copy->Avvikelsen->parent = copy;
    }
    if (Barriaren) {
        copy->Barriaren = Barriaren->Clone();
        copy->Barriaren->parent = copy;
    }
    // AddOrsak links through weak_from_this, which works here because Create has already put the
    // copy in a shared_ptr.
    for (const auto& orsak : Orsaker)
        copy->AddOrsak(orsak->Clone());
    for (const auto& fritext : Fritexter)
        copy->AddFritext(fritext->Clone());
    return copy;
}
