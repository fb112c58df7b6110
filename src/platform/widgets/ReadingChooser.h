#pragma once
// The dialog in which the user chooses how a file is read, as spreadsheets ask
// about a text table: the readings offered in a list, every other code page in
// a box beneath, and the rows where the readings differ as the one selected
// reads them in a grid, field by field, with each row's line in the file and
// the letters the other readings read otherwise marked, so the right one shows
// by its letters. A reading is selected at first only where the evidence
// supports it; OK takes effect once one is.
#include "platform/UserInteraction.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QTableWidget;

class ReadingChooser final : public QDialog
{
public:
    ReadingChooser(const QString& text, const QList<ReadingChoice>& readings, QWidget* parent);

    // The reading selected, -1 where none is.
    int chosen() const;
    // Room for a preview of several columns: the layout alone would ask for no
    // more than the wrapped question's width.
    QSize sizeHint() const override;

private:
    void select(int reading);
    void showRows(int reading);

    QList<ReadingChoice> m_readings;
    // The readings in the list and in the box, by their index in m_readings.
    QList<int> m_offered;
    QList<int> m_others;
    QListWidget* m_list;
    QComboBox* m_other;
    QTableWidget* m_rows;
    QPushButton* m_ok = nullptr;
    int m_chosen = -1;
};
