// The toolbar's commands: each push button runs the command of its menu item;
// the Add button's menu creates the five kinds of element.
#include "docwindow/HandelseFonster.h"
#include "docwindow/HandelseToolbar.h"
#include "editing/widgets/Kommandon.h"
#include "exchange/widgets/Utbyte.h"
#include "menubar/HMenuBar.h"
#include "platform/widgets/Sakert.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"
#include "text/DynStrings.h"

#include <QApplication>
#include <QMenu>

namespace
{
using Kommando = void (*)(DocumentView&);

// The Add menu's captions, fetched anew, with their commands, in menu order.
QList<std::pair<QString, Kommando>> LaggTillKommandon()
{
    return {
        { DynStrings::strMenuAnalysdelNyH(), mNyHandelse },
        { DynStrings::strMenuAnalysdelNyA(), mNyAvvikelse },
        { DynStrings::strMenuAnalysdelNyB(), mNyBarrier },
        { DynStrings::strMenuAnalysdelNyO(), mNyOrsak },
        { DynStrings::strMenuAnalysdelNyT(), mNyText },
    };
}
} // namespace

void HandelseFonster::HandelseToolbar1_Open()
{
    auto* meny = new QMenu(DynStrings::strMenuAnalysdelAdd(), HandelseToolbar1);
    for (const auto& [caption, kommando] : LaggTillKommandon())
        meny->addAction(caption);
    const QList<QAction*> items = HandelseToolbar1->actions();
    for (QAction* item : items) {
        if (item->objectName() == QLatin1String("AddItem")) {
            item->setMenu(meny);
            break;
        }
    }
    connect(meny, &QMenu::triggered, this, &HandelseFonster::HandelseToolbar1_DropDownMenuAction);
}

void HandelseFonster::HandelseToolbar1_Action(QAction* item)
{
    const QString namn = item->objectName();
    KorSakert([this, &namn] {
        // Every command but Paste first ends a running cell edit, which writes what was typed.
        if (namn != QLatin1String("PasteItem"))
            huvudtabellen->StangCellEditor();
        if (namn == QLatin1String("NewItem"))
            RunApplicationMenuHandler(QStringLiteral("FileNew"));
        else if (namn == QLatin1String("OpenItem"))
            RunApplicationMenuHandler(QStringLiteral("FileOpen"));
        else if (namn == QLatin1String("SaveItem"))
            mFileSave();
        else if (namn == QLatin1String("PrintItem"))
            mFilePrint(*this);
        else if (namn == QLatin1String("CutItem"))
            mEditCut(*this);
        else if (namn == QLatin1String("CopyItem"))
            KopieraValtElement(*this);
        else if (namn == QLatin1String("PasteItem")) {
            // A cell being edited takes the clipboard's text; otherwise Paste inserts
            // the copied element when a control of this window has the focus.
            if (huvudtabellen->AktivCellEditor())
                PasteITabellen(*huvudtabellen);
            else if (focusWidget() && centralWidget()->isAncestorOf(focusWidget()))
                mEditPaste(*this);
        } else if (namn == QLatin1String("UndoItem"))
            UndoPrevState();
        else if (namn == QLatin1String("RedoItem"))
            UndoNextState();
        else if (namn == QLatin1String("ZInItem"))
            _ViewZoomain_Action();
        else if (namn == QLatin1String("ZOutItem"))
            _ViewZoomut_Action();
    });
}

void HandelseFonster::HandelseToolbar1_DropDownMenuAction(QAction* entry)
{
    KorSakert([this, entry] {
        for (const auto& [caption, kommando] : LaggTillKommandon()) {
            if (entry->text() == caption) {
                kommando(*this);
                break;
            }
        }
    });
}
