/*
 * Derives the table's columns from the document's name lists and active flags.
 * AktivaHandelseKolumner filters the order given by HandelseKolumnOrdning, KolumnRubriker puts
 * those names after the leading event headings, and KolumnRubrik picks one heading by index. The
 * last two functions turn an element's kind into its type letter and that letter into the
 * displayed one.
 */
#include "table/Kolumner.h"

#include "model/Dokument.h"
#include "model/QORSObjekt.h"

#include <algorithm>

int CheckKolumnAntal(const Dokument& dok)
{
    return int(std::count(dok.HKolumnAktiv.cbegin(), dok.HKolumnAktiv.cend(), true));
}

int TabellKolumner(const Dokument& dok)
{
    return std::max(5, CheckKolumnAntal(dok));
}

QList<int> AktivaHandelseKolumner(const Dokument& dok)
{
    QList<int> aktiva = HandelseKolumnOrdning(dok);
    // Each index from HandelseKolumnOrdning must lie within HKolumnAktiv, as it is not checked
    // here.
    aktiva.removeIf([&dok](int i) { return !dok.HKolumnAktiv[i]; });
    return aktiva;
}

QStringList KolumnRubriker(const Dokument& dok, const QString& kind)
{
    const auto ar
        = [&kind](const char* bokstav) { return kind.compare(QLatin1String(bokstav), Qt::CaseInsensitive) == 0; };
    if (ar("A"))
        return dok.AKolumnNamn;
    if (ar("B"))
        return dok.BKolumnNamn;
    if (ar("O"))
        return dok.OKolumnNamn;
    if (ar("T"))
        return dok.HKolumnNamn.mid(0, 3);
    QStringList rubriker;
    // Stops at the end of the shorter list, so neither is read past its end.
    for (int i = 0; i < 3 && i < dok.HKolumnNamn.size() && i < dok.HKolumnAktiv.size(); ++i)
        if (dok.HKolumnAktiv[i])
            rubriker.append(dok.HKolumnNamn[i]);
    for (int i : AktivaHandelseKolumner(dok))
        rubriker.append(dok.HKolumnNamn[i]);
    return rubriker;
}

QString KolumnRubrik(const Dokument& dok, const QString& kind, int column)
{
    const QStringList rubriker = KolumnRubriker(dok, kind);
    return column >= 0 && column < rubriker.size() ? rubriker[column] : kTomRubrik;
}

QString SortBokstav(const QORSObjekt& element)
{
    switch (element.kind()) {
    case ElementKind::Handelse:
        return QStringLiteral("H");
    case ElementKind::Avvikelse:
        return QStringLiteral("A");
    case ElementKind::Barriar:
        return QStringLiteral("B");
    case ElementKind::Orsak:
        return QStringLiteral("O");
    case ElementKind::Fritext:
        break;
    }
    return QStringLiteral("T");
}

QString TranslateIDNR(const QString& letter)
{
    const QString stor = letter.toUpper();
    for (const auto& [intern, visad] : IdBokstaver::Nu().Par()) {
        // Only a single letter can match: "h" is raised to "H" and looked up, while "HA" comes
        // back as given.
        if (stor.size() == 1 && stor.front() == intern)
            return visad;
    }
    return letter;
}
