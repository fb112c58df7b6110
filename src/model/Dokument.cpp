/*
 * Gives a new document its defaults, works out the order of its event columns and moves its
 * selection. The two array helpers stay within the sizes the arrays already have. A selection is
 * recorded twice, in valtElement and in the element's own mark, so changes go through Markera to
 * keep the two in step.
 */
#include "model/Dokument.h"

#include "text/DynStrings.h"

#include <algorithm>
#include <utility>

namespace
{
// Only turns flags on: a flag that is already true and not listed stays true. Indexes past the end
// are skipped; negative ones are not checked for.
void SetEntries(QList<bool>& flags, std::initializer_list<qsizetype> indexes)
{
    for (qsizetype i : indexes) {
        if (i < flags.size())
            flags[i] = true;
    }
}

// Stops at the shorter list; names beyond the given values keep what they had.
void SetNames(QStringList& names, const QStringList& values)
{
    for (qsizetype i = 0; i < values.size() && i < names.size(); ++i)
        names[i] = values[i];
}
} // namespace

QList<int> HandelseKolumnOrdning(const Dokument& dok)
{
    // The shorter length decides, so each index returned is valid in both lists. With three
    // columns or fewer the result is empty.
    const int antal = int(std::min(dok.HKolumnNamn.size(), dok.HKolumnAktiv.size()));
    QList<int> standard, extra;
    // With 10 columns, standard gets 3 to 7 and extra gets 8 and 9. The result is 3 4 5 6 7 8 9,
    // or 8 9 3 4 5 6 7 when the added ones go first.
    for (int i = 3; i < antal; ++i)
        (i < 8 ? standard : extra).append(i);
    // A document without this parameter counts as having it on.
    const bool extraSist = dok.DokumentParametrar.value(QStringLiteral("extraKolumnerSist"), true).toBoolean();
    return extraSist ? standard + extra : extra + standard;
}

void FillDocumentDefaults(Dokument& dok)
{
    dok.titel = DynStrings::strUntitled();

    SetEntries(dok.HKolumnRitas, { 0, 1, 2, 3, 4, 5, 6, 7 });
    // Index 0, the id, is listed for events alone; the other kinds start without it.
    SetEntries(dok.AKolumnRitas, { 1, 2, 3, 4, 5, 6 });
    SetEntries(dok.OKolumnRitas, { 1, 2, 3 });
    SetEntries(dok.BKolumnRitas, { 1, 2 });
    SetEntries(dok.TKolumnRitas, { 2 });

    Dictionary& p = dok.DokumentParametrar;
    // Emptied first, so no earlier parameter survives among the defaults.
    p.clear();
    p.setValue(QStringLiteral("gridSize"), qint64(20));
    p.setValue(QStringLiteral("Distans"), qint64(60));
    p.setValue(QStringLiteral("kolumnVidder"), QStringLiteral("80"));
    p.setValue(QStringLiteral("bakgrundsColor"), Colour(0xFFFFFF));
    p.setValue(QStringLiteral("tabellRandLight"), Colour(0xF0F0FF));
    p.setValue(QStringLiteral("tabellRandDark"), Colour(0xD0D0FF));
    p.setValue(QStringLiteral("HandelseColor"), Colour(0xFFFFF0));
    p.setValue(QStringLiteral("linjeColor"), Colour(0x000000));
    p.setValue(QStringLiteral("huvudLinjeStorlek"), kStandardHuvudLinjeStorlek);
    p.setValue(QStringLiteral("annanLinjeStorlek"), kStandardAnnanLinjeStorlek);
    p.setValue(QStringLiteral("extraKolumnerSist"), true);
    p.setValue(QStringLiteral("sparaSomJPG"), true);
    p.setValue(QStringLiteral("visaAvvikelser"), true);
    p.setValue(QStringLiteral("visaBarriarer"), true);
    p.setValue(QStringLiteral("visaOrsaker"), true);
    p.setValue(QStringLiteral("visaTextrutor"), true);
    p.setValue(QStringLiteral("toppJusteradeH"), true);
    p.setValue(QStringLiteral("visaUtskriftsYta"), false);
    p.setValue(QStringLiteral("utskriftsInstallning"), QStringLiteral("nil"));
    p.setValue(QStringLiteral("bildSkala"), 1.25);
    p.setValue(QStringLiteral("visaVarningar"), true);

    SetNames(dok.HKolumnNamn,
        { DynStrings::strIDNR(), DynStrings::strTitel(), DynStrings::strKommentar(), DynStrings::strWhat(),
            DynStrings::strWho(), DynStrings::strWhen(), DynStrings::strWhere(), DynStrings::strRef() });
    SetEntries(dok.HKolumnAktiv, { 0, 1, 2, 3, 4, 5, 6, 7 });
    SetNames(dok.OKolumnNamn,
        { DynStrings::strIDNR(), DynStrings::strTitel(), DynStrings::strKommentar(), DynStrings::strFaktor(),
            QStringLiteral(" ") });
    SetNames(dok.BKolumnNamn,
        { DynStrings::strIDNR(), DynStrings::strTitel(), DynStrings::strKommentar(), DynStrings::strTyp(),
            QStringLiteral(" ") });
    // The order follows the deviation's field flags: the id, then title, comment and outcome of
    // the expected box, then the same three of the real one.
    SetNames(dok.AKolumnNamn,
        { DynStrings::strIDNR(), DynStrings::strTitelF(), DynStrings::strKommentarF(), DynStrings::strFUtfall(),
            DynStrings::strTitelV(), DynStrings::strKommentarV(), DynStrings::strVUtfall() });
    dok.visaTabell = false;
}

void Markera(Dokument& dok, std::shared_ptr<QORSObjekt> element)
{
    // The old mark goes before the new one is set, so selecting the current element again leaves
    // it marked.
    if (dok.valtElement)
        dok.valtElement->markeratElement = false;
    // element is empty after the move, so the code below reads dok.valtElement instead.
    dok.valtElement = std::move(element);
    if (dok.valtElement)
        dok.valtElement->markeratElement = true;
}

void Avmarkera(Dokument& dok)
{
    Markera(dok, nullptr);
}
