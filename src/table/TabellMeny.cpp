// The table's keys, double click and context menu: each hands the selected
// element to the window's editing commands.
#include "app/DynStrings.h"
#include "docwindow/HandelseFonster.h"
#include "editing/widgets/Kommandon.h"
#include "platform/Strings.h"
#include "platform/UserInteraction.h"
#include "table/Tabell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void huvudtabellen_KeyDown(HandelseFonster& fonster, int key)
{
    if (key == Qt::Key_Backspace)
        RaderaValtElement(fonster);
    else if (key == Qt::Key_Return)
        RedigeraElement(fonster, fonster.dok.valtElement);
}

void huvudtabellen_DoubleClick(HandelseFonster& fonster)
{
    if (fonster.dok.valtElement)
        RedigeraElement(fonster, fonster.dok.valtElement);
    else
        Ui().beep();
}

void huvudtabellen_ContextMenu(HandelseFonster& fonster, QPoint global)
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
