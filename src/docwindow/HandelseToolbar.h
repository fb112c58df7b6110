#pragma once
// The document window's toolbar: sixteen items in one row, built enabled and never
// changed afterwards. The window gives the Add button its drop-down menu and runs
// the items' commands; the toolbar only holds them.
#include <QToolBar>

class HandelseToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit HandelseToolbar(QWidget* parent = nullptr);

    QAction* NewItem;
    QAction* OpenItem;
    QAction* SaveItem;
    QAction* PrintItem;
    QAction* ToolItem1;
    QAction* AddItem;
    QAction* ToolItem4;
    QAction* CutItem;
    QAction* CopyItem;
    QAction* PasteItem;
    QAction* ToolItem10;
    QAction* UndoItem;
    QAction* RedoItem;
    QAction* ToolItem5;
    QAction* ZInItem;
    QAction* ZOutItem;

    // The items in order, left to right.
    QList<QAction*> items() const;

protected:
    // The items have no help tags: the buttons show no tooltip (Qt would fall back
    // to the caption).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* knapp(const QString& namn, const QString& caption, const QPixmap& bild);
    QAction* avdelare(const QString& namn);
};
