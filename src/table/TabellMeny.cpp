// The table's keys, double click and context menu: each hands the selected
// element to the window's editing commands.
#include "app/DynStrings.h"
#include "docview/DocumentView.h"
#include "editing/widgets/Kommandon.h"
#include "model/Dokument.h"
#include "platform/Strings.h"
#include "platform/UserInteraction.h"
#include "table/Tabell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void huvudtabellen_KeyDown(DocumentView& fonster, int key)
{
    if (key == Qt::Key_Backspace)
        RaderaValtElement(fonster);
    else if (key == Qt::Key_Return)
        RedigeraElement(fonster, fonster.document().valtElement);
}

void huvudtabellen_DoubleClick(DocumentView& fonster)
{
    if (fonster.document().valtElement)
        RedigeraElement(fonster, fonster.document().valtElement);
    else
        Ui().beep();
}

void huvudtabellen_ContextMenu(DocumentView& fonster, QPoint global)
{
    const QMimeData* urklipp = QGuiApplication::clipboard()->mimeData();
    QStringList poster = { DynStrings::strMenuEditCopy() };
    if (urklipp && urklipp->hasText())
        poster.append(DynStrings::strMenuEditPaste());
    poster += { QStringLiteral("-"), DynStrings::strMenuEditClear() };
    const int val = Ui().popupMenu(poster, global);
    if (val < 0 || val >= poster.size())
        return;
    // The entry is known by its caption, fetched again.
    const QString& vald = poster[val];
    if (EqualsIgnoringCase(vald, DynStrings::strMenuEditCopy()))
        KopieraValtElement(fonster);
    else if (EqualsIgnoringCase(vald, DynStrings::strMenuEditPaste()))
        mEditPaste(fonster);
    else if (EqualsIgnoringCase(vald, DynStrings::strMenuEditClear()))
        RaderaValtElement(fonster);
}
