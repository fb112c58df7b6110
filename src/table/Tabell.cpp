#include "table/Tabell.h"

#include "app/DynStrings.h"
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "layout/MinStorlek.h"
#include "model/Avvikelse.h"
#include "platform/Strings.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Sakert.h"
#include "table/Rader.h"
#include "table/TabellModell.h"
#include "table/chpListbox.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>

namespace
{
const QString kKolumnVidder = QStringLiteral("kolumnVidder");

// The names of the event columns that fill columns 3 and on, in their order.
QStringList HandelseKolumnNycklar(const Dokument& dok)
{
    QStringList nycklar;
    for (int i : AktivaHandelseKolumner(dok))
        nycklar.append(dok.HKolumnNamn[i]);
    return nycklar;
}

// True when the column shows a field of elements of that kind.
bool HarFalt(const Dokument& dok, const QString& kind, int column)
{
    return column > 0 && KolumnRubrik(dok, kind, column) != kTomRubrik;
}

// Connects a table signal to a window handler that runs safely and leaves the
// menus up to date.
template <typename Signal, typename Handler> void Koppla(HandelseFonster& fonster, Signal signal, Handler handler)
{
    QObject::connect(fonster.huvudtabellen, signal, &fonster, [&fonster, handler](auto... argument) {
        KorSakert([&] { handler(fonster, argument...); });
        fonster.Event_EnableMenuItems();
    });
}
} // namespace

void KopplaTabellen(HandelseFonster& fonster)
{
    Koppla(fonster, &chpListbox::Change, huvudtabellen_Change);
    Koppla(fonster, &chpListbox::CellClick, huvudtabellen_CellClick);
    Koppla(fonster, &chpListbox::CellAction, huvudtabellen_CellAction);
    Koppla(fonster, &chpListbox::CellTab, huvudtabellen_CellTab);
    Koppla(fonster, &chpListbox::KeyDown, huvudtabellen_KeyDown);
    Koppla(fonster, &chpListbox::DoubleClick, huvudtabellen_DoubleClick);
    Koppla(fonster, &chpListbox::ContextMenu, huvudtabellen_ContextMenu);
}

void SetKolumnNamnen(HandelseFonster& fonster, const QString& kind)
{
    chpListbox& tabell = *fonster.huvudtabellen;
    const int antal = TabellKolumner(fonster.dok);
    tabell.setColumnCount(antal);
    const QStringList rubriker = KolumnRubriker(fonster.dok, kind);
    for (int i = 0; i < antal; ++i)
        tabell.setHeading(i, i < rubriker.size() ? rubriker[i] : kTomRubrik);
}

void InitKolumnVidder(HandelseFonster& fonster)
{
    const int antal = TabellKolumner(fonster.dok);
    QString vidder = QStringLiteral("80");
    for (int i = 1; i < antal; ++i) {
        vidder += QStringLiteral(", ") + QString::number(kKolumnBredd);
        fonster.huvudtabellen->setHeading(i, kTomRubrik);
    }
    fonster.dok.DokumentParametrar.setValue(kKolumnVidder, vidder);
}

void FyllTabellen(HandelseFonster& fonster)
{
    chpListbox& tabell = *fonster.huvudtabellen;
    Dictionary& parametrar = fonster.dok.DokumentParametrar;
    const std::shared_ptr<QORSObjekt> vald = fonster.dok.valtElement;
    // Updates are switched off, never the table hidden: a focused table keeps the focus.
    const bool uppdateras = tabell.updatesEnabled();
    tabell.setUpdatesEnabled(false);
    // A table with rows holds the newest widths, dragged or not. An empty one
    // starts again from the initial widths, unless the document's widths were
    // read in since the last fill (a window fills its empty table before it reads
    // a document): those are the document's own and stay.
    const bool warTom = tabell.rowCount() == 0;
    if (!warTom)
        parametrar.setValue(kKolumnVidder, tabell.ColumnWidths());
    else if (tabell.fylldMedVidder.isNull() || parametrar.value(kKolumnVidder).toText() == tabell.fylldMedVidder)
        InitKolumnVidder(fonster);
    tabell.FyllRader(TabellRaderna(fonster.dok), vald);
    // An empty table's headings are blank but for the first. Rows that fill it
    // with no selected row to set their kind's headings get the event headings.
    if (warTom && tabell.rowCount() > 0 && tabell.ListIndex() < 0)
        SetKolumnNamnen(fonster, QStringLiteral("H"));
    tabell.fylldFor = HandelseKolumnNycklar(fonster.dok);
    // The selection handling forgets an element that no row shows; the fill keeps it.
    fonster.dok.valtElement = vald;
    tabell.fylldMedVidder = parametrar.value(kKolumnVidder).toText();
    tabell.SetColumnWidths(tabell.fylldMedVidder);
    tabell.setUpdatesEnabled(uppdateras);
}

bool TabellenAktuell(const HandelseFonster& fonster)
{
    return fonster.huvudtabellen->fylldFor == HandelseKolumnNycklar(fonster.dok);
}

std::shared_ptr<QORSObjekt> GetDetta(const HandelseFonster& fonster, int row)
{
    return fonster.huvudtabellen->Modell().Element(row);
}

void SetTabellSelection(HandelseFonster& fonster)
{
    chpListbox& tabell = *fonster.huvudtabellen;
    const std::shared_ptr<QORSObjekt> vald = fonster.dok.valtElement;
    if (!vald) {
        tabell.SetListIndex(-1);
        return;
    }
    const int rad = tabell.Modell().Rad(*vald);
    if (rad >= 0)
        tabell.SetListIndex(rad);
}

void NastaElement(HandelseFonster& fonster)
{
    chpListbox& tabell = *fonster.huvudtabellen;
    const int i = tabell.ListIndex() + 1;
    tabell.SetListIndex(i < tabell.rowCount() ? i : -1);
    fonster.huvudbilden->update();
}

void ForegaendeElement(HandelseFonster& fonster)
{
    chpListbox& tabell = *fonster.huvudtabellen;
    const int i = tabell.ListIndex() - 1;
    tabell.SetListIndex(i < -1 ? tabell.rowCount() - 1 : i);
    fonster.huvudbilden->update();
}

void huvudtabellen_Change(HandelseFonster& fonster)
{
    Dokument& dok = fonster.dok;
    const std::shared_ptr<QORSObjekt> forra = dok.valtElement;
    const int rad = fonster.huvudtabellen->ListIndex();
    Markera(dok, rad >= 0 ? GetDetta(fonster, rad) : nullptr);
    if (dok.valtElement) {
        // A deviation chosen by its row (or by Tab) means its first box; only a
        // press in the picture picks the second.
        if (dok.valtElement != forra && dok.valtElement->kind() == ElementKind::Avvikelse)
            static_cast<Avvikelse&>(*dok.valtElement).andraRutanMarkerad = false;
        SetKolumnNamnen(fonster, SortBokstav(*dok.valtElement));
    }
    if (fonster.huvudtabellen->isVisible())
        fonster.huvudbilden->update();
}

bool huvudtabellen_CellClick(HandelseFonster& fonster, int row, int column)
{
    // The press has selected the row; only the selection's own row is edited.
    const std::shared_ptr<QORSObjekt> vald = fonster.dok.valtElement;
    if (column <= 0 || !vald || GetDetta(fonster, row) != vald)
        return false;
    // Rows built for other event columns would put a value under another heading.
    if (!TabellenAktuell(fonster)) {
        FyllTabellen(fonster);
        return false;
    }
    // What a column holds follows the selected element's kind, whatever the
    // headings showed before the click.
    const QString kind = SortBokstav(*vald);
    SetKolumnNamnen(fonster, kind);
    if (!HarFalt(fonster.dok, kind, column))
        return false;
    RedigeraDennaCell(fonster, row, column);
    return true;
}

void huvudtabellen_CellTab(HandelseFonster& fonster, int column, int steg)
{
    // The edit's refill has left the selection's row selected, with its kind's headings.
    const int row = fonster.huvudtabellen->ListIndex();
    const std::shared_ptr<QORSObjekt> vald = fonster.dok.valtElement;
    if (!vald || GetDetta(fonster, row) != vald)
        return;
    const QString kind = SortBokstav(*vald);
    for (int c = column + steg; c > 0 && c < fonster.huvudtabellen->columnCount(); c += steg) {
        if (HarFalt(fonster.dok, kind, c)) {
            RedigeraDennaCell(fonster, row, c);
            return;
        }
    }
}

void RedigeraDennaCell(HandelseFonster& fonster, int row, int column)
{
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(fonster.huvudtabellen->OppnaCellEditor(row, column));
    const std::shared_ptr<QORSObjekt> vald = fonster.dok.valtElement;
    if (!editor || !vald || vald->kind() != ElementKind::Barriar || column != 3)
        return;
    const QStringList typer = { DynStrings::strBFungerande(), DynStrings::strBBrusten(), DynStrings::strBSaknad() };
    const int val = Ui().popupMenu(typer, QCursor::pos());
    if (val >= 0 && val < typer.size() && editor)
        editor->setText(typer[val]);
}

void SetElementData(HandelseFonster& fonster, int row, int column)
{
    const std::shared_ptr<QORSObjekt> vald = fonster.dok.valtElement;
    if (!vald)
        return;
    const QString rubrik = KolumnRubrik(fonster.dok, SortBokstav(*vald), column);
    SkrivCell(*vald, column, rubrik, fonster.huvudtabellen->Cell(row, column));
}

void huvudtabellen_CellAction(HandelseFonster& fonster, int row, int column)
{
    // The text goes into the element of the edited row, and only while that is
    // the selection.
    const std::shared_ptr<QORSObjekt> element = GetDetta(fonster, row);
    if (!element || element != fonster.dok.valtElement)
        return;
    SetElementData(fonster, row, column);
    JusteraMinStorlek(*element);
    fonster.JusteraAllasPositioner();
    FyllTabellen(fonster);
    fonster.SetScrollValues();
    fonster.UndoSaveState();
}

void PasteITabellen(HandelseFonster& fonster)
{
    auto* editor = qobject_cast<QLineEdit*>(fonster.huvudtabellen->AktivCellEditor());
    const QClipboard* urklipp = QGuiApplication::clipboard();
    if (!editor || !urklipp->mimeData() || !urklipp->mimeData()->hasText())
        return;
    editor->setText(NormaliseLineEnds(urklipp->text()));
}
