#include "table/Tabell.h"

#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "platform/Strings.h"
#include "table/chpListbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
int TabellKolumner(const Dokument& dok)
{
    return std::max(5, CheckKolumnAntal(dok));
}

QStringList Rubriker(const Dokument& dok, const QString& kind)
{
    if (kind == QLatin1String("A"))
        return dok.AKolumnNamn;
    if (kind == QLatin1String("B"))
        return dok.BKolumnNamn;
    if (kind == QLatin1String("O"))
        return dok.OKolumnNamn;
    if (kind == QLatin1String("T"))
        return dok.HKolumnNamn.mid(0, 3);
    // Events: the shown columns 0 to 2, then the standard columns and the added
    // ones in the order that extraKolumnerSist gives.
    const bool extraSist = dok.DokumentParametrar.value(QStringLiteral("extraKolumnerSist"), true).toBoolean();
    QStringList forsta, standard, extra;
    for (int i = 0; i < dok.HKolumnNamn.size() && i < dok.HKolumnAktiv.size(); ++i) {
        if (!dok.HKolumnAktiv[i])
            continue;
        (i < 3 ? forsta : i < 8 ? standard : extra).append(dok.HKolumnNamn[i]);
    }
    return forsta + (extraSist ? standard + extra : extra + standard);
}
} // namespace

int CheckKolumnAntal(const Dokument& dok)
{
    return int(std::count(dok.HKolumnAktiv.cbegin(), dok.HKolumnAktiv.cend(), true));
}

void SetKolumnNamnen(HandelseFonster& fonster, const QString& kind)
{
    chpListbox& tabell = *fonster.huvudtabellen;
    const int antal = TabellKolumner(fonster.dok);
    tabell.setColumnCount(antal);
    const QStringList rubriker = Rubriker(fonster.dok, kind);
    QStringList alla;
    for (int i = 0; i < antal; ++i)
        alla.append(i < rubriker.size() ? rubriker[i] : QStringLiteral(" "));
    tabell.setHorizontalHeaderLabels(alla);
}

void FyllTabellen(HandelseFonster& fonster)
{
    chpListbox& tabell = *fonster.huvudtabellen;
    Dictionary& parametrar = fonster.dok.DokumentParametrar;
    if (tabell.rowCount() > 0)
        parametrar.setValue(QStringLiteral("kolumnVidder"), tabell.ColumnWidths());
    else
        InitKolumnVidder(fonster);
    // The rows, one per element, come with the table subsystem.
    tabell.SetColumnWidths(parametrar.value(QStringLiteral("kolumnVidder")).toText());
}

void InitKolumnVidder(HandelseFonster& fonster)
{
    const int antal = TabellKolumner(fonster.dok);
    QString vidder = QStringLiteral("80");
    for (int i = 1; i < antal; ++i)
        vidder += QStringLiteral(", 180");
    fonster.dok.DokumentParametrar.setValue(QStringLiteral("kolumnVidder"), vidder);
    chpListbox& tabell = *fonster.huvudtabellen;
    for (int i = 1; i < antal && i < tabell.columnCount(); ++i)
        tabell.setHorizontalHeaderItem(i, new QTableWidgetItem(QStringLiteral(" ")));
}

void PasteITabellen(HandelseFonster& fonster)
{
    QWidget* editor = fonster.huvudtabellen->AktivCellEditor();
    const QString text = NormaliseLineEnds(QGuiApplication::clipboard()->text());
    if (!editor || text.isEmpty())
        return;
    if (auto* rad = qobject_cast<QLineEdit*>(editor))
        rad->setText(text);
    else if (auto* falt = qobject_cast<QPlainTextEdit*>(editor))
        falt->setPlainText(text);
    else if (auto* rik = qobject_cast<QTextEdit*>(editor))
        rik->setPlainText(text);
}

// The rows and their selection come with the table's own work; until then the
// picture's selection is the only one.
void SetTabellSelection(HandelseFonster&) {}

void NastaElement(HandelseFonster& fonster)
{
    fonster.huvudbilden->update();
}

void ForegaendeElement(HandelseFonster& fonster)
{
    fonster.huvudbilden->update();
}
