#pragma once
// The dialog in which the user chooses how a file is read, as spreadsheets ask
// about a text table: the readings in a list, and the first rows of the one
// selected in a grid beneath, field by field, so the right one shows by its
// letters.
#include "platform/UserInteraction.h"

#include <QDialog>

class QListWidget;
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
    void showRows(int reading);

    QList<ReadingChoice> m_readings;
    QListWidget* m_list;
    QTableWidget* m_rows;
};
