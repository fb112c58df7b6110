// The table's keys, double click and context menu: each hands the selected
// element to the editing commands.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/widgets/Kommandon.h"
#include "model/Dokument.h"
#include "platform/Strings.h"
#include "platform/UserInteraction.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"
#include "text/DynStrings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// chpListbox::keyPressEvent raises KeyDown only while a row is selected, and turns the keypad's
// Enter into Key_Return first, so these two codes are enough.
void huvudtabellen_KeyDown(chpListbox& tabell, int key)
{
    if (key == Qt::Key_Backspace)
        RaderaValtElement(tabell.view());
    else if (key == Qt::Key_Return)
        RedigeraElement(tabell.view(), tabell.view().document().analysis().valtElement);
}

void huvudtabellen_DoubleClick(chpListbox& tabell)
{
    // A left double click is reported wherever it lands in the table, also below the last row, so
    // there may be no selected element to open.
    if (tabell.view().document().analysis().valtElement)
        RedigeraElement(tabell.view(), tabell.view().document().analysis().valtElement);
    else
        Ui().beep();
}

void huvudtabellen_ContextMenu(chpListbox& tabell, QPoint global)
{
    const QMimeData* urklipp = QGuiApplication::clipboard()->mimeData();
    QStringList poster = { DynStrings::strMenuEditCopy() };
    if (urklipp && urklipp->hasText())
        poster.append(DynStrings::strMenuEditPaste());
    poster += { QStringLiteral("-"), DynStrings::strMenuEditClear() };
    // Clear stands at index 2 without Paste and at 3 with it, so a fixed index could not name the
    // entry.
    const int val = Ui().popupMenu(poster, global);
    if (val < 0 || val >= poster.size())
        return;
    // The entry is known by its caption, fetched again.
    const QString& vald = poster[val];
    // The "-" entry matches none of the captions and runs nothing. Captions translated alike,
    // ignoring case, would both run the first match.
    if (EqualsIgnoringCase(vald, DynStrings::strMenuEditCopy()))
        KopieraValtElement(tabell.view());
    else if (EqualsIgnoringCase(vald, DynStrings::strMenuEditPaste()))
        mEditPaste(tabell.view());
    else if (EqualsIgnoringCase(vald, DynStrings::strMenuEditClear()))
        RaderaValtElement(tabell.view());
}
