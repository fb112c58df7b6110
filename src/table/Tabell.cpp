#include "table/Tabell.h"

#include "docview/AnalysisDocument.h"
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
#include "text/DynStrings.h"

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
bool OpenNextField(chpListbox& tabell, int row, int column, int steg)
{
    const std::shared_ptr<QORSObjekt> vald = tabell.view().document().analysis().valtElement;
    if (!vald || GetDetta(tabell, row) != vald)
        return false;
    const QString kind = SortBokstav(*vald);
    for (int c = column + steg; c > 0 && c < tabell.columnCount(); c += steg) {
        if (HarFalt(tabell.view().document().analysis(), kind, c)) {
            RedigeraDennaCell(tabell, row, c);
            return true;
        }
    }
    return false;
}

// The table hands its column widths to the document: a setting of the table
// alone, which no other pane shows and no snapshot is taken for.
void SetColumnWidthsText(chpListbox& tabell, const QString& vidder)
{
    tabell.view().document().change(AnalysisDocument::Nothing,
        [&vidder](Dokument& dok) { dok.DokumentParametrar.setValue(kKolumnVidder, vidder); });
}

// Connects a table signal to a handler that runs safely.
template <typename Signal, typename Handler> void Koppla(chpListbox& tabell, Signal signal, Handler handler)
{
    QObject::connect(&tabell, signal, &tabell,
        [&tabell, handler](auto... argument) { KorSakert([&] { handler(tabell, argument...); }); });
}

// The widths text keeps the widths of the columns that were there and gives each
// gained column the standard width.
QString VidderMedNyaKolumner(const QString& vidder, int tidigareAntal, int nyaKolumner)
{
    QStringList delar = vidder.split(QLatin1Char(','));
    for (QString& del : delar)
        del = del.trimmed();
    delar = delar.mid(0, tidigareAntal);
    for (int i = 0; i < nyaKolumner; ++i)
        delar.append(QString::number(kKolumnBredd));
    return delar.join(QStringLiteral(", "));
}

// The event columns changed (the preferences, an open, an undo): the event
// headings, and the columns gained since the table last had its headings at the
// standard width. The rows, built for the columns as they are now, follow: the
// document announces them with every change of the columns, also while the
// picture shows.
void FollowColumns(chpListbox& tabell)
{
    const int tidigareAntal = tabell.columnCount();
    SetKolumnNamnen(tabell, QStringLiteral("H"));
    const int nyttAntal = CheckKolumnAntal(tabell.view().document().analysis());
    if (tidigareAntal < nyttAntal)
        tabell.SetColumnWidths(VidderMedNyaKolumner(tabell.ColumnWidths(), tidigareAntal, nyttAntal - tidigareAntal));
}
} // namespace

void KopplaTabellen(chpListbox& tabell)
{
    Koppla(tabell, &chpListbox::Change, huvudtabellen_Change);
    Koppla(tabell, &chpListbox::CellClick, huvudtabellen_CellClick);
    Koppla(tabell, &chpListbox::CellAction, huvudtabellen_CellAction);
    Koppla(tabell, &chpListbox::CellTab, huvudtabellen_CellTab);
    Koppla(tabell, &chpListbox::KeyDown, huvudtabellen_KeyDown);
    Koppla(tabell, &chpListbox::DoubleClick, huvudtabellen_DoubleClick);
    Koppla(tabell, &chpListbox::ContextMenu, huvudtabellen_ContextMenu);
    // The table follows its document.
    AnalysisDocument& dokument = tabell.view().document();
    QObject::connect(&dokument, &AnalysisDocument::rowsChanged, &tabell, [&tabell] { FyllTabellen(tabell); });
    QObject::connect(
        &dokument, &AnalysisDocument::selectionChanged, &tabell, [&tabell] { SetTabellSelection(tabell); });
    QObject::connect(&dokument, &AnalysisDocument::selectionStepped, &tabell,
        [&tabell](int steg) { steg > 0 ? NastaElement(tabell) : ForegaendeElement(tabell); });
    QObject::connect(&dokument, &AnalysisDocument::columnsChanged, &tabell, [&tabell] { FollowColumns(tabell); });
    QObject::connect(&dokument, &AnalysisDocument::pendingEditsEnd, &tabell, &chpListbox::StangCellEditor);
}

void SetKolumnNamnen(chpListbox& tabell, const QString& kind)
{
    const int antal = TabellKolumner(tabell.view().document().analysis());
    tabell.SetColumnCount(antal);
    const QStringList rubriker = KolumnRubriker(tabell.view().document().analysis(), kind);
    for (int i = 0; i < antal; ++i)
        tabell.setHeading(i, i < rubriker.size() ? rubriker[i] : kTomRubrik);
}

void InitKolumnVidder(chpListbox& tabell)
{
    const int antal = TabellKolumner(tabell.view().document().analysis());
    QString vidder = QStringLiteral("80");
    for (int i = 1; i < antal; ++i) {
        vidder += QStringLiteral(", ") + QString::number(kKolumnBredd);
        tabell.setHeading(i, kTomRubrik);
    }
    SetColumnWidthsText(tabell, vidder);
}

void FyllTabellen(chpListbox& tabell)
{
    AnalysisDocument& dokument = tabell.view().document();
    const Dictionary& parametrar = dokument.analysis().DokumentParametrar;
    const std::shared_ptr<QORSObjekt> vald = dokument.analysis().valtElement;
    // Updates are switched off, never the table hidden: a focused table keeps the focus.
    const bool uppdateras = tabell.updatesEnabled();
    tabell.setUpdatesEnabled(false);
    // A table with rows holds the newest widths, dragged or not. An empty one
    // starts again from the initial widths, unless the document's widths were
    // read in since the last fill (a window fills its empty table before it reads
    // a document): those are the document's own and stay.
    const bool warTom = tabell.rowCount() == 0;
    if (!warTom)
        SetColumnWidthsText(tabell, tabell.ColumnWidths());
    else if (tabell.fylldMedVidder.isNull() || parametrar.value(kKolumnVidder).toText() == tabell.fylldMedVidder)
        InitKolumnVidder(tabell);
    tabell.FyllRader(TabellRaderna(dokument.analysis()), vald);
    // An empty table's headings are blank but for the first. Rows that fill it
    // with no selected row to set their kind's headings get the event headings.
    if (warTom && tabell.rowCount() > 0 && tabell.ListIndex() < 0)
        SetKolumnNamnen(tabell, QStringLiteral("H"));
    tabell.fylldFor = HandelseKolumnNycklar(dokument.analysis());
    // The selection handling forgets an element that no row shows; the fill keeps it.
    dokument.change(AnalysisDocument::Nothing, [&vald](Dokument& dok) { dok.valtElement = vald; });
    tabell.fylldMedVidder = parametrar.value(kKolumnVidder).toText();
    tabell.SetColumnWidths(tabell.fylldMedVidder);
    tabell.setUpdatesEnabled(uppdateras);
}

bool TabellenAktuell(const chpListbox& tabell)
{
    return tabell.fylldFor == HandelseKolumnNycklar(tabell.view().document().analysis());
}

std::shared_ptr<QORSObjekt> GetDetta(const chpListbox& tabell, int row)
{
    return tabell.Modell().Element(row);
}

void SetTabellSelection(chpListbox& tabell)
{
    const std::shared_ptr<QORSObjekt> vald = tabell.view().document().analysis().valtElement;
    if (!vald) {
        tabell.SetListIndex(-1);
        return;
    }
    const int rad = tabell.Modell().Rad(*vald);
    if (rad >= 0)
        tabell.SetListIndex(rad);
}

void NastaElement(chpListbox& tabell)
{
    const int i = tabell.ListIndex() + 1;
    // The table's Change makes the row's element the selection.
    tabell.SetListIndex(i < tabell.rowCount() ? i : -1);
}

void ForegaendeElement(chpListbox& tabell)
{
    const int i = tabell.ListIndex() - 1;
    tabell.SetListIndex(i < -1 ? tabell.rowCount() - 1 : i);
}

void huvudtabellen_Change(chpListbox& tabell)
{
    const int rad = tabell.ListIndex();
    const std::shared_ptr<QORSObjekt> ny = rad >= 0 ? GetDetta(tabell, rad) : nullptr;
    // The table is where the selection was chosen: the document tells the picture only.
    tabell.view().document().change(AnalysisDocument::Picture, [&ny](Dokument& dok) {
        const std::shared_ptr<QORSObjekt> forra = dok.valtElement;
        Markera(dok, ny);
        // A deviation chosen by its row (or by Tab) means its first box; only a
        // press in the picture picks the second.
        if (ny && ny != forra && ny->kind() == ElementKind::Avvikelse)
            static_cast<Avvikelse&>(*ny).andraRutanMarkerad = false;
    });
    if (ny)
        SetKolumnNamnen(tabell, SortBokstav(*ny));
}

bool huvudtabellen_CellClick(chpListbox& tabell, int row, int column)
{
    // The press has selected the row; only the selection's own row is edited.
    const std::shared_ptr<QORSObjekt> vald = tabell.view().document().analysis().valtElement;
    if (column <= 0 || !vald || GetDetta(tabell, row) != vald)
        return false;
    // Rows built for other event columns would put a value under another heading.
    if (!TabellenAktuell(tabell)) {
        FyllTabellen(tabell);
        return false;
    }
    // What a column holds follows the selected element's kind, whatever the
    // headings showed before the click.
    const QString kind = SortBokstav(*vald);
    SetKolumnNamnen(tabell, kind);
    if (!HarFalt(tabell.view().document().analysis(), kind, column))
        return false;
    RedigeraDennaCell(tabell, row, column);
    return true;
}

void huvudtabellen_CellTab(chpListbox& tabell, int column, int steg)
{
    // The edit's refill has left the selection's row selected, with its kind's headings.
    const int row = tabell.ListIndex();
    const std::shared_ptr<QORSObjekt> vald = tabell.view().document().analysis().valtElement;
    if (!vald || GetDetta(tabell, row) != vald)
        return;
    if (OpenNextField(tabell, row, column, steg))
        return;
    // Past the row's last field (Shift+Tab: its first) the next row's first (last)
    // field opens, its element selected as a click on its row would.
    const int next = row + steg;
    if (next >= 0 && next < tabell.rowCount()) {
        tabell.SetListIndex(next);
        if (tabell.ListIndex() == next && OpenNextField(tabell, next, steg > 0 ? 0 : tabell.columnCount(), steg))
            return;
    }
    // The table's end: what is typed next goes into no cell, and the user hears so.
    Ui().beep();
}

void RedigeraDennaCell(chpListbox& tabell, int row, int column)
{
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(tabell.OppnaCellEditor(row, column));
    const std::shared_ptr<QORSObjekt> vald = tabell.view().document().analysis().valtElement;
    if (!editor || !vald || vald->kind() != ElementKind::Barriar || column != 3)
        return;
    const QStringList typer = { DynStrings::strBFungerande(), DynStrings::strBBrusten(), DynStrings::strBSaknad() };
    const int val = Ui().popupMenu(typer, MenyPlats(tabell, row, column));
    if (val >= 0 && val < typer.size() && editor)
        editor->setText(typer[val]);
}

void huvudtabellen_CellAction(chpListbox& tabell, int row, int column)
{
    // The text goes into the element of the edited row, and only while that is
    // the selection.
    const std::shared_ptr<QORSObjekt> element = GetDetta(tabell, row);
    if (!element || element != tabell.view().document().analysis().valtElement)
        return;
    const QString rubrik = KolumnRubrik(tabell.view().document().analysis(), SortBokstav(*element), column);
    const QString text = tabell.Cell(row, column);
    tabell.view().document().change(
        AnalysisDocument::Rows | AnalysisDocument::Place | AnalysisDocument::Snapshot, [&](Dokument&) {
            SkrivCell(*element, column, rubrik, text);
            JusteraMinStorlek(*element);
        });
}

void PasteITabellen(chpListbox& tabell)
{
    auto* editor = qobject_cast<QLineEdit*>(tabell.AktivCellEditor());
    const QClipboard* urklipp = QGuiApplication::clipboard();
    if (!editor || !urklipp->mimeData() || !urklipp->mimeData()->hasText())
        return;
    editor->setText(NormaliseLineEnds(urklipp->text()));
}
