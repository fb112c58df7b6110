/*
 * Builds a fixed row of sixteen named actions and keeps tooltips away from their buttons. The
 * constructor makes the actions through two small factories, which append each one to the bar at
 * once, so the order of the calls is the order on screen. Once they all exist it looks up the
 * widgets Qt made for them, to give one button a split menu face and to put the event filter on
 * each. The list from items() repeats the same order by hand.
 */
#include "docwindow/HandelseToolbar.h"

#include "resources/Pictures.h"
#include "text/DynStrings.h"

#include <QEvent>
#include <QToolButton>

HandelseToolbar::HandelseToolbar(QWidget* parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("HandelseToolbar1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::NoFocus);

    NewItem = knapp(QStringLiteral("NewItem"), DynStrings::strMenuFileNew(), page_white_add());
    OpenItem = knapp(QStringLiteral("OpenItem"), DynStrings::strMenuFileOpen(), folder());
    SaveItem = knapp(QStringLiteral("SaveItem"), DynStrings::strMenuFileSave(), diskette());
    PrintItem = knapp(QStringLiteral("PrintItem"), DynStrings::strMenuFilePrint(), printer());
    ToolItem1 = avdelare(QStringLiteral("ToolItem1"));
    AddItem = knapp(QStringLiteral("AddItem"), DynStrings::strMenuAnalysdelAdd(), add());
    ToolItem4 = avdelare(QStringLiteral("ToolItem4"));
    CutItem = knapp(QStringLiteral("CutItem"), DynStrings::strMenuEditCut(), cut1());
    CopyItem = knapp(QStringLiteral("CopyItem"), DynStrings::strMenuEditCopy(), page_white_copy());
    PasteItem = knapp(QStringLiteral("PasteItem"), DynStrings::strMenuEditPaste(), page_white_paste());
    ToolItem10 = avdelare(QStringLiteral("ToolItem10"));
    UndoItem = knapp(QStringLiteral("UndoItem"), DynStrings::strMenuEditUndo(), arrow_undo());
    RedoItem = knapp(QStringLiteral("RedoItem"), DynStrings::strMenuEditRedo(), arrow_redo());
    ToolItem5 = avdelare(QStringLiteral("ToolItem5"));
    ZInItem = knapp(QStringLiteral("ZInItem"), DynStrings::strMenuViewZoomIn(), magnifier_zoom_in());
    ZOutItem = knapp(QStringLiteral("ZOutItem"), DynStrings::strMenuViewZoomOut(), magnifier_zoom_out());

    // The Add button is a drop-down button: its face is a button of its own, its
    // arrow opens the menu that the window attaches when the toolbar opens.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(AddItem)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    // This has to come after the last item is made, since items() would otherwise hold null
    // pointers. A new item left out of items() gets no filter here and so shows its caption as a
    // tooltip.
    for (QAction* item : items())
        if (QWidget* button = widgetForAction(item))
            button->installEventFilter(this);
}

bool HandelseToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event before the button sees it; other events go on to QToolBar.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QToolBar::eventFilter(watched, event);
}

QAction* HandelseToolbar::knapp(const QString& namn, const QString& caption, const QPixmap& bild)
{
    // The toolbar is the parent and so deletes the action; addAction takes no ownership.
    auto* item = new QAction(caption, this);
    item->setObjectName(namn);
    item->setEnabled(true);
    item->setToolTip(QString());
    item->setIcon(QIcon(bild));
    // Qt makes the button in this call, so widgetForAction finds nothing for the item before it.
    addAction(item);
    return item;
}

QAction* HandelseToolbar::avdelare(const QString& namn)
{
    auto* item = new QAction(QStringLiteral("Untitled"), this);
    item->setObjectName(namn);
    // Set before addAction, because the toolbar chooses between a button and a dividing line when
    // the action is added.
    item->setSeparator(true);
    item->setEnabled(true);
    addAction(item);
    return item;
}

QList<QAction*> HandelseToolbar::items() const
{
    return { NewItem, OpenItem, SaveItem, PrintItem, ToolItem1, AddItem, ToolItem4, CutItem, CopyItem, PasteItem,
        ToolItem10, UndoItem, RedoItem, ToolItem5, ZInItem, ZOutItem };
}
