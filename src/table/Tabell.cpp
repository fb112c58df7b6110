#include "table/Tabell.h"

#include "app/DynStrings.h"
#include "docview/DocumentView.h"
#include "layout/MinStorlek.h"
#include "model/Avvikelse.h"
#include "model/Dokument.h"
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

// Where a menu for a cell opens: at the pointer when it is over the cell (a click
// opened it), else just below the cell (the keyboard reached it).
QPoint MenyPlats(const chpListbox& tabell, int row, int column)
{
    const QRect cell = tabell.visualRect(tabell.Modell().index(row, column));
    const QPoint pekare = QCursor::pos();
    if (cell.contains(tabell.viewport()->mapFromGlobal(pekare)))
        return pekare;
    return tabell.viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1));
}

// Opens the editor of the first cell of the selected element's row, from
// `column` on in the direction `steg` (1 or -1), that has a field for the element's
// kind; false when there is none.
bool OpenNextField(DocumentView& fonster, int row, int column, int steg)
{
    const std::shared_ptr<QORSObjekt> vald = fonster.document().valtElement;
    if (!vald || GetDetta(fonster, row) != vald)
        return false;
    const QString kind = SortBokstav(*vald);
    for (int c = column + steg; c > 0 && c < fonster.tablePane().columnCount(); c += steg) {
        if (HarFalt(fonster.document(), kind, c)) {
            RedigeraDennaCell(fonster, row, c);
            return true;
        }
    }
    return false;
}

// Connects a table signal to a window handler that runs safely and leaves the
// menus up to date.
template <typename Signal, typename Handler> void Koppla(DocumentView& fonster, Signal signal, Handler handler)
{
    QObject::connect(&fonster.tablePane(), signal, &fonster.tablePane(), [&fonster, handler](auto... argument) {
        KorSakert([&] { handler(fonster, argument...); });
        fonster.Event_EnableMenuItems();
    });
}
} // namespace

void KopplaTabellen(DocumentView& fonster)
{
    Koppla(fonster, &chpListbox::Change, huvudtabellen_Change);
    Koppla(fonster, &chpListbox::CellClick, huvudtabellen_CellClick);
    Koppla(fonster, &chpListbox::CellAction, huvudtabellen_CellAction);
    Koppla(fonster, &chpListbox::CellTab, huvudtabellen_CellTab);
    Koppla(fonster, &chpListbox::KeyDown, huvudtabellen_KeyDown);
    Koppla(fonster, &chpListbox::DoubleClick, huvudtabellen_DoubleClick);
    Koppla(fonster, &chpListbox::ContextMenu, huvudtabellen_ContextMenu);
}

void SetKolumnNamnen(DocumentView& fonster, const QString& kind)
{
    chpListbox& tabell = fonster.tablePane();
    const int antal = TabellKolumner(fonster.document());
    tabell.setColumnCount(antal);
    const QStringList rubriker = KolumnRubriker(fonster.document(), kind);
    for (int i = 0; i < antal; ++i)
        tabell.setHeading(i, i < rubriker.size() ? rubriker[i] : kTomRubrik);
}

void InitKolumnVidder(DocumentView& fonster)
{
    const int antal = TabellKolumner(fonster.document());
    QString vidder = QStringLiteral("80");
    for (int i = 1; i < antal; ++i) {
        vidder += QStringLiteral(", ") + QString::number(kKolumnBredd);
        fonster.tablePane().setHeading(i, kTomRubrik);
    }
    fonster.document().DokumentParametrar.setValue(kKolumnVidder, vidder);
}

void FyllTabellen(DocumentView& fonster)
{
    chpListbox& tabell = fonster.tablePane();
    Dictionary& parametrar = fonster.document().DokumentParametrar;
    const std::shared_ptr<QORSObjekt> vald = fonster.document().valtElement;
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
    tabell.FyllRader(TabellRaderna(fonster.document()), vald);
    // An empty table's headings are blank but for the first. Rows that fill it
    // with no selected row to set their kind's headings get the event headings.
    if (warTom && tabell.rowCount() > 0 && tabell.ListIndex() < 0)
        SetKolumnNamnen(fonster, QStringLiteral("H"));
    tabell.fylldFor = HandelseKolumnNycklar(fonster.document());
    // The selection handling forgets an element that no row shows; the fill keeps it.
    fonster.document().valtElement = vald;
    tabell.fylldMedVidder = parametrar.value(kKolumnVidder).toText();
    tabell.SetColumnWidths(tabell.fylldMedVidder);
    tabell.setUpdatesEnabled(uppdateras);
}

bool TabellenAktuell(const DocumentView& fonster)
{
    return fonster.tablePane().fylldFor == HandelseKolumnNycklar(fonster.document());
}

std::shared_ptr<QORSObjekt> GetDetta(const DocumentView& fonster, int row)
{
    return fonster.tablePane().Modell().Element(row);
}

void SetTabellSelection(DocumentView& fonster)
{
    chpListbox& tabell = fonster.tablePane();
    const std::shared_ptr<QORSObjekt> vald = fonster.document().valtElement;
    if (!vald) {
        tabell.SetListIndex(-1);
        return;
    }
    const int rad = tabell.Modell().Rad(*vald);
    if (rad >= 0)
        tabell.SetListIndex(rad);
}

void NastaElement(DocumentView& fonster)
{
    chpListbox& tabell = fonster.tablePane();
    const int i = tabell.ListIndex() + 1;
    tabell.SetListIndex(i < tabell.rowCount() ? i : -1);
    fonster.repaintPicture();
}

void ForegaendeElement(DocumentView& fonster)
{
    chpListbox& tabell = fonster.tablePane();
    const int i = tabell.ListIndex() - 1;
    tabell.SetListIndex(i < -1 ? tabell.rowCount() - 1 : i);
    fonster.repaintPicture();
}

void huvudtabellen_Change(DocumentView& fonster)
{
    Dokument& dok = fonster.document();
    const std::shared_ptr<QORSObjekt> forra = dok.valtElement;
    const int rad = fonster.tablePane().ListIndex();
    Markera(dok, rad >= 0 ? GetDetta(fonster, rad) : nullptr);
    if (dok.valtElement) {
        // A deviation chosen by its row (or by Tab) means its first box; only a
        // press in the picture picks the second.
        if (dok.valtElement != forra && dok.valtElement->kind() == ElementKind::Avvikelse)
            static_cast<Avvikelse&>(*dok.valtElement).andraRutanMarkerad = false;
        SetKolumnNamnen(fonster, SortBokstav(*dok.valtElement));
    }
    if (fonster.tablePane().isVisible())
        fonster.repaintPicture();
}

bool huvudtabellen_CellClick(DocumentView& fonster, int row, int column)
{
    // The press has selected the row; only the selection's own row is edited.
    const std::shared_ptr<QORSObjekt> vald = fonster.document().valtElement;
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
    if (!HarFalt(fonster.document(), kind, column))
        return false;
    RedigeraDennaCell(fonster, row, column);
    return true;
}

void huvudtabellen_CellTab(DocumentView& fonster, int column, int steg)
{
    // The edit's refill has left the selection's row selected, with its kind's headings.
    chpListbox& tabell = fonster.tablePane();
    const int row = tabell.ListIndex();
    const std::shared_ptr<QORSObjekt> vald = fonster.document().valtElement;
    if (!vald || GetDetta(fonster, row) != vald)
        return;
    if (OpenNextField(fonster, row, column, steg))
        return;
    // Past the row's last field (Shift+Tab: its first) the next row's first (last)
    // field opens, its element selected as a click on its row would.
    const int next = row + steg;
    if (next >= 0 && next < tabell.rowCount()) {
        tabell.SetListIndex(next);
        if (tabell.ListIndex() == next && OpenNextField(fonster, next, steg > 0 ? 0 : tabell.columnCount(), steg))
            return;
    }
    // The table's end: what is typed next goes into no cell, and the user hears so.
    Ui().beep();
}

void RedigeraDennaCell(DocumentView& fonster, int row, int column)
{
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(fonster.tablePane().OppnaCellEditor(row, column));
    const std::shared_ptr<QORSObjekt> vald = fonster.document().valtElement;
    if (!editor || !vald || vald->kind() != ElementKind::Barriar || column != 3)
        return;
    const QStringList typer = { DynStrings::strBFungerande(), DynStrings::strBBrusten(), DynStrings::strBSaknad() };
    const int val = Ui().popupMenu(typer, MenyPlats(fonster.tablePane(), row, column));
    if (val >= 0 && val < typer.size() && editor)
        editor->setText(typer[val]);
}

void SetElementData(DocumentView& fonster, int row, int column)
{
    const std::shared_ptr<QORSObjekt> vald = fonster.document().valtElement;
    if (!vald)
        return;
    const QString rubrik = KolumnRubrik(fonster.document(), SortBokstav(*vald), column);
    SkrivCell(*vald, column, rubrik, fonster.tablePane().Cell(row, column));
}

void huvudtabellen_CellAction(DocumentView& fonster, int row, int column)
{
    // The text goes into the element of the edited row, and only while that is
    // the selection.
    const std::shared_ptr<QORSObjekt> element = GetDetta(fonster, row);
    if (!element || element != fonster.document().valtElement)
        return;
    SetElementData(fonster, row, column);
    JusteraMinStorlek(*element);
    fonster.JusteraAllasPositioner();
    FyllTabellen(fonster);
    fonster.SetScrollValues();
    fonster.UndoSaveState();
}

void PasteITabellen(DocumentView& fonster)
{
    auto* editor = qobject_cast<QLineEdit*>(fonster.tablePane().AktivCellEditor());
    const QClipboard* urklipp = QGuiApplication::clipboard();
    if (!editor || !urklipp->mimeData() || !urklipp->mimeData()->hasText())
        return;
    editor->setText(NormaliseLineEnds(urklipp->text()));
}
