#include "model/Orsak.h"

#include "model/Handelse.h"
#include "platform/Strings.h"

#include <utility>
#include <vector>

Orsak::Orsak(Tag, const QString& name, const std::shared_ptr<QORSObjekt>& owner)
    : QORSObjekt(name, owner)
{
    lineSize = 1;
    hornRundning = 20;
    minMaxVidd = 100;
    dennaKolumnRitas[1] = true;
}

Orsak::~Orsak()
{
    // Releasing a sub-cause that holds the last reference to its own sub-causes
    // would release them inside its destructor, one stack frame per level. Take
    // each subtree apart here instead, so any depth is released in a loop; a cause
    // that something else still holds keeps its subtree.
    std::vector<std::shared_ptr<Orsak>> pending(Orsaker.begin(), Orsaker.end());
    Orsaker.clear();
    while (!pending.empty()) {
        std::shared_ptr<Orsak> orsak = std::move(pending.back());
        pending.pop_back();
        if (orsak.use_count() == 1) {
            pending.insert(pending.end(), orsak->Orsaker.begin(), orsak->Orsaker.end());
            orsak->Orsaker.clear();
        }
    }
}

std::shared_ptr<Orsak> Orsak::Create(const QString& name, const std::shared_ptr<QORSObjekt>& owner)
{
    return std::make_shared<Orsak>(Tag(), name, owner);
}

QStringList Orsak::RutTextensDelar() const
{
    QStringList parts = BaseRutTextDelar();
    if (Flag(3) && !faktor.isEmpty())
        parts << QStringLiteral("(") << faktor << QStringLiteral(")");
    return parts;
}

qint64 Orsak::AddOrsak(const std::shared_ptr<Orsak>& orsak)
{
    Orsaker.append(orsak);
    orsak->parent = weak_from_this();
    return Orsaker.size() - 1;
}

qint64 Orsak::GetOrsakIndex() const
{
    return CountFields(IDNRStr, QStringLiteral("."));
}

void Orsak::SetIDNR(qint64 number, const QString& prefix)
{
    IDNRStr = number == -1 ? prefix : prefix + QString::number(number);
    // Every cause below takes its parent's finished id + "." + its position. Ids
    // grow by a field per level, so numbering every level of a chain thousands deep
    // would take memory growing with the square of its depth; causes below
    // kDeepestNumberedLevel take the id of their ancestor on that level + "~" + their
    // place in its subtree instead, which tells the tree apart for a reader.
    struct Pending {
        Orsak* orsak;
        const Orsak* owner;
        qint64 level; // the fields of its id, where numbered
        qsizetype position; // among its owner's causes
        const Orsak* deepest; // for a cause below the deepest numbered level: its ancestor on it
    };
    std::vector<Pending> pending;
    // The children of a cause, the first on top: numbered in pre-order.
    const auto below = [&pending](Orsak* owner, qint64 level, const Orsak* deepest) {
        const Orsak* theirs = deepest ? deepest : level >= kDeepestNumberedLevel ? owner : nullptr;
        for (qsizetype j = owner->Orsaker.size() - 1; j >= 0; --j)
            pending.push_back({ owner->Orsaker[j].get(), owner, level + 1, j, theirs });
    };
    below(this, CountFields(IDNRStr, QStringLiteral(".")), nullptr);
    qint64 place = 0;
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        Orsak& orsak = *current.orsak;
        if (current.deepest) {
            orsak.IDNRStr = current.deepest->IDNRStr + QLatin1Char('~') + QString::number(++place);
        } else {
            orsak.IDNRStr = current.owner->IDNRStr + QLatin1Char('.') + QString::number(current.position + 1);
            place = 0;
        }
        below(&orsak, current.level, current.deepest);
    }
}

QList<CauseRecord> CauseTreePreOrder(const std::shared_ptr<Orsak>& root)
{
    QList<CauseRecord> records;
    if (!root)
        return records;
    std::vector<CauseRecord> pending { { root, 0 } };
    while (!pending.empty()) {
        CauseRecord record = std::move(pending.back());
        pending.pop_back();
        const auto& subs = record.orsak->Orsaker;
        for (qsizetype j = subs.size() - 1; j >= 0; --j)
            pending.push_back({ subs[j], record.depth + 1 });
        records.append(std::move(record));
    }
    return records;
}

QString Orsak::GetStrData() const
{
    QString data;
    const QChar tab(9);
    std::vector<const Orsak*> pending { this };
    while (!pending.empty()) {
        const Orsak* orsak = pending.back();
        pending.pop_back();
        if (orsak != this)
            data += kChr29;
        data += orsak->GetTranslatedIDNR() + tab + orsak->namn + tab + orsak->beskrivning + tab + orsak->faktor;
        for (qsizetype j = orsak->Orsaker.size() - 1; j >= 0; --j)
            pending.push_back(orsak->Orsaker[j].get());
    }
    return data;
}

std::shared_ptr<Orsak> Orsak::GetThisOrsak(const QString& id) const
{
    if (EqualsIgnoringCase(id, IDNRStr))
        return std::static_pointer_cast<Orsak>(std::const_pointer_cast<QORSObjekt>(shared_from_this()));
    std::vector<const std::shared_ptr<Orsak>*> pending;
    for (qsizetype j = Orsaker.size() - 1; j >= 0; --j)
        pending.push_back(&Orsaker[j]);
    while (!pending.empty()) {
        const std::shared_ptr<Orsak>& orsak = *pending.back();
        pending.pop_back();
        if (EqualsIgnoringCase(id, orsak->IDNRStr))
            return orsak;
        for (qsizetype j = orsak->Orsaker.size() - 1; j >= 0; --j)
            pending.push_back(&orsak->Orsaker[j]);
    }
    return nullptr;
}

void Orsak::TakeOwnerFlags(const QORSObjekt& owner)
{
    for (int i = 0; i <= 4; ++i)
        SetFlag(i, owner.Flag(i));
}

void Orsak::SetChildrenRitaPara()
{
    if (Orsaker.isEmpty())
        return;
    // Each sub-cause takes its parent's flags 0 to 4, which hold this cause's by then.
    std::vector<Orsak*> pending { this };
    while (!pending.empty()) {
        Orsak* orsak = pending.back();
        pending.pop_back();
        for (const auto& sub : std::as_const(orsak->Orsaker)) {
            sub->TakeOwnerFlags(*orsak);
            pending.push_back(sub.get());
        }
    }
}

namespace
{
// The copy of one cause without its sub-causes.
std::shared_ptr<Orsak> CloneOne(const Orsak& source)
{
    auto copy = Orsak::Create(source.namn);
    copy->CopyBoxFields(source);
    copy->automatiskPlacering = source.automatiskPlacering;
    copy->faktor = source.faktor;
    return copy;
}
} // namespace

std::shared_ptr<Orsak> Orsak::Clone() const
{
    auto top = CloneOne(*this);
    // Pairs of a source cause and the copy of its owner; siblings are popped in
    // list order, so every copied list keeps the source's order.
    std::vector<std::pair<const Orsak*, Orsak*>> pending;
    for (qsizetype j = Orsaker.size() - 1; j >= 0; --j)
        pending.emplace_back(Orsaker[j].get(), top.get());
    while (!pending.empty()) {
        auto [source, owner] = pending.back();
        pending.pop_back();
        auto copy = CloneOne(*source);
        owner->AddOrsak(copy);
        for (qsizetype j = source->Orsaker.size() - 1; j >= 0; --j)
            pending.emplace_back(source->Orsaker[j].get(), copy.get());
    }
    return top;
}

std::shared_ptr<Orsak> Orsak::GetFirstOrsak() const
{
    std::shared_ptr<QORSObjekt> ancestor = parent.lock();
    while (ancestor && ancestor->GetElementType() != QStringLiteral("H"))
        ancestor = ancestor->parent.lock();
    if (!ancestor || ancestor->kind() != ElementKind::Handelse)
        return nullptr;
    const auto& event = static_cast<const Handelse&>(*ancestor);
    return event.HarOrsaker() ? event.Orsaker.first() : nullptr;
}
