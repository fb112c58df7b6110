#pragma once
// A cause: a box with rounded corners above its event or above the cause it
// explains. Causes form trees of any depth; every walk over a tree here is a loop
// with an explicit stack, so a chain 100,000 deep is no danger.
#include "model/QORSObjekt.h"

class Orsak : public QORSObjekt
{
public:
    static constexpr qint64 kDeepestNumberedLevel = 100;

    Orsak(Tag, const QString& name, const std::shared_ptr<QORSObjekt>& owner);
    // Releases the subtree without recursion.
    ~Orsak() override;
    // A new cause whose parent is `owner`; the caller still attaches it with AddOrsak.
    static std::shared_ptr<Orsak> Create(const QString& name, const std::shared_ptr<QORSObjekt>& owner = nullptr);

    ElementKind kind() const override { return ElementKind::Orsak; }

    // --- fields, in declaration order ---
    QString faktor; // factor category
    QList<std::shared_ptr<Orsak>> Orsaker; // sub-causes

    // Base text, then "(" + faktor + ")" with no separator after it when flag 3 is on
    // and faktor is not empty.
    QStringList RutTextensDelar() const override;
    // Appends a sub-cause, makes this cause its parent; returns its index.
    qint64 AddOrsak(const std::shared_ptr<Orsak>& orsak) override;
    qint64 GetAntalOrsaker() const override { return Orsaker.size(); }

    // Level: the number of "."-separated fields of the id (1 for H2-O3).
    qint64 GetOrsakIndex() const;
    bool HarOrsaker() const { return !Orsaker.isEmpty(); }
    // The id becomes `prefix` (number -1) or prefix + number; the j-th sub-cause at
    // every level below gets id + "." + j, down to kDeepestNumberedLevel. Deeper
    // causes (only a crafted document has them) take the id of their ancestor on
    // that level + "~" + their place in its subtree (in pre-order, from 1), so
    // that the ids of a very deep chain stay small and still tell the tree apart.
    void SetIDNR(qint64 number, const QString& prefix);
    // The records of the subtree in pre-order, separated by "Chr(29)"; each record is
    // the displayed id, namn, beskrivning and faktor joined by tabs. Fields are not
    // escaped: the table takes its rows from CauseTreePreOrder instead.
    QString GetStrData() const;
    // The first cause of the subtree, this one included, in pre-order whose id equals
    // `id` ignoring case; nullptr when none.
    std::shared_ptr<Orsak> GetThisOrsak(const QString& id) const;
    // Takes its owner cause's field flags 0 to 4.
    void TakeOwnerFlags(const QORSObjekt& owner);
    // Gives every cause below this one this cause's field flags 0 to 4.
    void SetChildrenRitaPara();
    // Deep copy of the cause and its subtree; the copy has no parent.
    std::shared_ptr<Orsak> Clone() const;
    // The first top cause of the event that the chain of parents reaches; nullptr
    // when the chain ends before an event or the event has no cause.
    std::shared_ptr<Orsak> GetFirstOrsak() const;
};

// The cause and its subtree in pre-order (a cause before its sub-causes, sub-causes
// in list order), with each one's depth below `root` (0 for the root itself).
struct CauseRecord {
    std::shared_ptr<Orsak> orsak;
    qint64 depth = 0;
};
QList<CauseRecord> CauseTreePreOrder(const std::shared_ptr<Orsak>& root);
