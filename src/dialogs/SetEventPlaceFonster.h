#pragma once
// Asks where a new or pasted event goes in the event list. It cannot be
// cancelled: OK is its only way out, Escape and the window's close do nothing.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class SetEventPlaceFonster final : public QDialog
{
    Q_OBJECT
public:
    // The answers, which are also the rows of the popup.
    enum Placering : qint64 { First = 0, Last = 1, Before = 2, After = 3 };

    explicit SetEventPlaceFonster(QWidget* parent = nullptr);

    // n = 1 (nothing selected) offers First and Last, Last preselected; any other
    // n all four, After preselected. Returns the row chosen when OK was pressed.
    qint64 DoDialog(qint64 n);

    qint64 placering = First;

    QLabel* Label2;
    QComboBox* PopupPlacering;
    QPushButton* PushButton1;

public slots:
    void reject() override;
};
