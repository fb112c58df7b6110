#pragma once
// The document window's toolbar: sixteen items in one row, built enabled and never
// changed afterwards. The window gives the Add button its drop-down menu and runs
// the items' commands; the toolbar only holds them.
#include <QToolBar>

class HandelseToolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit HandelseToolbar(QWidget* parent = nullptr);

    QAction* NewItem = nullptr;
    QAction* OpenItem = nullptr;
    QAction* SaveItem = nullptr;
    QAction* PrintItem = nullptr;
    QAction* ToolItem1 = nullptr;
    QAction* AddItem = nullptr;
    QAction* ToolItem4 = nullptr;
    QAction* CutItem = nullptr;
    QAction* CopyItem = nullptr;
    QAction* PasteItem = nullptr;
    QAction* ToolItem10 = nullptr;
    QAction* UndoItem = nullptr;
    QAction* RedoItem = nullptr;
    QAction* ToolItem5 = nullptr;
    QAction* ZInItem = nullptr;
    QAction* ZOutItem = nullptr;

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
