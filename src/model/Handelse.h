#pragma once
// An event: one box of the chain of events. It owns at most one deviation, at
// most one barrier, its top causes (each the root of a cause tree) and its text
// boxes, and holds its values of the document's event columns from column 3 on.
#include "model/Boxar.h"
#include "model/QORSObjekt.h"
#include "platform/Dictionary.h"

#include <QStringList>

class Avvikelse;
class Barriar;
class Fritext;
class Orsak;

class Handelse : public QORSObjekt
{
public:
    Handelse(Tag, const QString& name, const std::shared_ptr<QORSObjekt>& owner);
    // A new event titled `name` (CR LF removed) whose parent is the event before it.
    static std::shared_ptr<Handelse> Create(const QString& name, const std::shared_ptr<QORSObjekt>& owner = nullptr);

    ElementKind kind() const override { return ElementKind::Handelse; }

    // --- fields, in declaration order ---
    // Column values keyed by column name, in the document's column order from column 3 on.
    Dictionary Kolumner;
    QList<std::shared_ptr<Fritext>> Fritexter;
    std::shared_ptr<Barriar> Barriaren;
    std::shared_ptr<Avvikelse> Avvikelsen;
    bool toppjustering = false; // top-aligned with the event before it
    qint64 rad = 0; // 1: starts a new row of the picture
    QList<std::shared_ptr<Orsak>> Orsaker; // top causes
    // Every box of the event and its parts as the last margin pass left them
    // (moves carry them along); empty until one has run, and in a copy.
    Boxar boxar;

    // Base text, then for each field flag i >= 3 that is on the value under the
    // (i - 3)-th key of Kolumner when not empty; fields 3 to 6 add an empty line.
    QStringList RutTextensDelar() const override;
    // Appends a top cause, makes this event its parent; returns its index.
    qint64 AddOrsak(const std::shared_ptr<Orsak>& orsak) override;
    qint64 GetAntalOrsaker() const override { return Orsaker.size(); }

    bool HarBarriar() const { return Barriaren != nullptr; }
    bool HarAvvikelse() const { return Avvikelsen != nullptr; }
    bool HarOrsaker() const { return !Orsaker.isEmpty(); }
    bool HarFritexter() const { return !Fritexter.isEmpty(); }
    qint64 GetAntalFritexter() const { return Fritexter.size(); }

    // Stores the empty text under every name from index 3 on; keys keep their places.
    void DefineKolumner(const QStringList& names);
    // Numbers the event "H" + n and all its parts (H3-A, H3-B, H3-O1.2, H3-T1).
    void SetIDNR(qint64 n);
    // Appends a text box, makes this event its parent; returns its index.
    qint64 AddFritext(const std::shared_ptr<Fritext>& fritext);
    // The first cause of the event's trees (pre-order) whose id equals `id`, ignoring case.
    std::shared_ptr<Orsak> GetThisOrsak(const QString& id) const;
    // Deep copy of the event and everything it owns; the copy has no parent.
    std::shared_ptr<Handelse> Clone() const;
};
