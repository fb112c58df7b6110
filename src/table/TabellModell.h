#pragma once
// The table's contents: rows of cell texts, each with the element it stands for,
// and one heading row. Cells are plain texts held per row, so a fill of ten
// thousand rows makes no object per cell. A cell can be edited only after it has
// been made editable, until the next fill.
#include "table/Rader.h"

#include <QAbstractTableModel>
#include <QSet>

class TabellModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Replaces every row; the editable marks go with the old rows.
    void SattRader(QList<TabellRad> rader);
    // New columns get the blank heading; rows keep their cells in every column.
    void SattKolumnAntal(int antal);
    // A heading for a column that does not exist is dropped.
    void SattRubrik(int column, const QString& rubrik);
    QString Rubrik(int column) const;
    const QStringList& Rubriker() const { return m_rubriker; }
    // Also cells in columns that are not shown; empty where the row has none.
    QString Cell(int row, int column) const;
    // The element of a row; empty for a row that does not exist or whose element is gone.
    std::shared_ptr<QORSObjekt> Element(int row) const;
    // The first row, from the top, that stands for this very element; -1 for none.
    int Rad(const QORSObjekt& element) const;
    void SattRedigerbar(int row, int column);

private:
    QList<TabellRad> m_rader;
    QStringList m_rubriker;
    QSet<std::pair<int, int>> m_redigerbara;
};
