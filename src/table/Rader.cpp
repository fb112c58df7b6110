/*
 * Turns the analysis into table rows and writes an edited cell back. TabellRaderna hands each
 * event in document order to one Radbyggare, which appends the event's row and then its parts'
 * rows. SkrivCell is the reverse path, so its mapping from column to field must match the cell
 * order built in LaggTill; a change to one needs the same change in the other.
 */
#include "table/Rader.h"

#include "layout/Tradvandring.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "table/Kolumner.h"

namespace
{
// Builds the rows, fetching the UI texts it needs once for the whole table.
class Radbyggare
{
public:
    explicit Radbyggare(const Dokument& dok)
        : m_dok(dok)
        , m_kolumner(AktivaHandelseKolumner(dok))
        , m_bokstaver(IdBokstaver::Nu())
        , m_typer { Globala::barriarTyp2String(0), Globala::barriarTyp2String(1), Globala::barriarTyp2String(2),
            Globala::barriarTyp2String(-1) }
    {
    }

    // The event must not be null, while a missing deviation or barrier and a null top cause are
    // skipped.
    void LaggTill(const std::shared_ptr<Handelse>& handelse)
    {
        // Sized before the first cell, so that the list is allocated once.
        QStringList celler;
        celler.reserve(3 + m_kolumner.size());
        celler << TranslateId(handelse->IDNRStr, m_bokstaver) << handelse->namn << handelse->beskrivning;
        // Values are looked up by column name, so the first active added or standard column lands
        // in column 3, the next in column 4.
        for (int c : m_kolumner)
            celler.append(handelse->Kolumner.value(m_dok.HKolumnNamn[c]).toText());
        rader.append({ celler, handelse });
        for (const std::shared_ptr<Fritext>& fritext : handelse->Fritexter)
            Del(fritext, { fritext->namn, fritext->beskrivning });
        // Each cell stands under its heading: the expected outcome's box first.
        if (const auto& a = handelse->Avvikelsen)
            Del(a, { a->namn2, a->beskrivning2, a->forvantatUtfall, a->namn, a->beskrivning, a->verkligtUtfall });
        if (const auto& b = handelse->Barriaren)
            Del(b, { b->namn, b->beskrivning, m_typer[b->typ >= 0 && b->typ <= 2 ? b->typ : 3] });
        // Walked in place: a list of each tree's causes would be built only to be read once.
        for (const std::shared_ptr<Orsak>& topp : handelse->Orsaker)
            if (topp)
                ForEachInSubtree(*topp, [this](Orsak& orsak) {
                    // The row needs a weak pointer to the cause itself, so the walk's plain
                    // reference is turned back into a shared one; the cause must already be owned
                    // by a shared_ptr.
                    Del(orsak.shared_from_this(), { orsak.namn, orsak.beskrivning, orsak.faktor });
                });
    }

    QList<TabellRad> rader;

private:
    // A part row: three spaces and the part's displayed id, then its fields.
    void Del(const std::shared_ptr<QORSObjekt>& del, std::initializer_list<QString> falt)
    {
        QStringList celler;
        celler.reserve(qsizetype(falt.size()) + 1);
        celler.append(TranslateId(QStringLiteral("   ") + del->IDNRStr, m_bokstaver));
        for (const QString& f : falt)
            celler.append(f);
        rader.append({ celler, del });
    }

    const Dokument& m_dok;
    const QList<int> m_kolumner;
    const IdBokstaver m_bokstaver;
    // Slots 0 to 2 hold the texts of those types; slot 3 serves any other value, so a typ of 7
    // shows the text for -1.
    const QString m_typer[4];
};
} // namespace

QList<TabellRad> TabellRaderna(const Dokument& dok)
{
    Radbyggare byggare(dok);
    for (const std::shared_ptr<Handelse>& handelse : dok.Handelserna)
        byggare.LaggTill(handelse);
    // The list is a member, not a local variable, so a plain return would copy it instead of
    // moving it.
    return std::move(byggare.rader);
}

void SkrivCell(QORSObjekt& element, int column, const QString& rubrik, const QString& text)
{
    if (column < 1)
        return;
    // Handled before the common columns because a deviation's column 1 is namn2, not namn. Column
    // 4, for example, takes falt[3], which is namn.
    if (element.kind() == ElementKind::Avvikelse) {
        auto& a = static_cast<Avvikelse&>(element);
        QString* falt[] = { &a.namn2, &a.beskrivning2, &a.forvantatUtfall, &a.namn, &a.beskrivning };
        *(column <= 5 ? falt[column - 1] : &a.verkligtUtfall) = text;
        return;
    }
    if (column == 1) {
        element.namn = text;
        return;
    }
    if (column == 2) {
        element.beskrivning = text;
        return;
    }
    switch (element.kind()) {
    case ElementKind::Handelse:
        // The heading is the key LaggTill reads the value by, so it must be the column's name in
        // HKolumnNamn.
        static_cast<Handelse&>(element).Kolumner.setValue(rubrik, text);
        break;
    case ElementKind::Orsak:
        static_cast<Orsak&>(element).faktor = text;
        break;
    case ElementKind::Barriar:
        // The type is kept as a number, so the next build of the rows shows that number's text,
        // not necessarily what was typed.
        element.typ = Globala::barriarString2Typ(text);
        break;
    case ElementKind::Avvikelse:
    case ElementKind::Fritext:
        break;
    }
}
