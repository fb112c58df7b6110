#pragma once
// The table pane of a document window. The full table view (a row per element,
// cell editing, selection and keyboard navigation) comes with the table
// subsystem; this control offers what the window relies on today.
#include <QTableWidget>

class HandelseFonster;

class chpListbox : public QTableWidget {
    Q_OBJECT
public:
    chpListbox(HandelseFonster& fonster, QWidget* parent);

    // The table's own menu handlers, tried before the window's while the table has
    // the keyboard focus; true when the item was handled (only "EditCopy").
    bool MenyVal(const QString& namn);

    // The editor of the cell being edited, or nullptr.
    QWidget* AktivCellEditor() const;
    // Ends a running cell edit, committing what was typed; nothing when none runs.
    void StangCellEditor();

    // The column widths as text: the widths joined by ", " ("80, 180").
    QString ColumnWidths() const;
    void SetColumnWidths(const QString& text);

private:
    HandelseFonster& m_fonster;
};
