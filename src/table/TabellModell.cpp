/*
 * Serves the table view from plain lists: rows of cell texts, and headings whose number is the
 * column count. A fill replaces the rows through SattRader; after it SattRedigerbar has to mark a
 * cell before the view can open an editor on it, and the typed text comes back through setData.
 * Row and column numbers outside the lists give an empty result.
 */
#include "table/TabellModell.h"

#include "table/Kolumner.h"

int TabellModell::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have nothing beneath them, so a flat model answers 0.
    return parent.isValid() ? 0 : int(m_rader.size());
}

int TabellModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rubriker.size());
}

QVariant TabellModell::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return Cell(index.row(), index.column());
}

bool TabellModell::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || index.row() < 0 || index.row() >= m_rader.size() || index.column() < 0)
        return false;
    QStringList& celler = m_rader[index.row()].celler;
    // A row may hold fewer cells than the column asks for: with 2 cells and column 4, three empty
    // texts are appended so that index 4 exists.
    while (celler.size() <= index.column())
        celler.append(QString());
    celler[index.column()] = value.toString();
    emit dataChanged(index, index, { Qt::DisplayRole, Qt::EditRole });
    return true;
}

QVariant TabellModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Rubrik(section);
}

Qt::ItemFlags TabellModell::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_redigerbara.contains({ index.row(), index.column() }))
        f |= Qt::ItemIsEditable;
    return f;
}

void TabellModell::SattRader(QList<TabellRad> rader)
{
    beginResetModel();
    m_rader = std::move(rader);
    // The marks are positions, not elements: kept ones would make cells of the new rows editable.
    m_redigerbara.clear();
    endResetModel();
}

void TabellModell::SattKolumnAntal(int antal)
{
    antal = std::max(0, antal);
    const int nu = int(m_rubriker.size());
    if (antal > nu) {
        // Qt takes the first and last column of the change: going from 5 to 7 columns inserts 5 to
        // 6, and going back removes 5 to 6.
        beginInsertColumns(QModelIndex(), nu, antal - 1);
        while (m_rubriker.size() < antal)
            m_rubriker.append(kTomRubrik);
        endInsertColumns();
    } else if (antal < nu) {
        beginRemoveColumns(QModelIndex(), antal, nu - 1);
        m_rubriker.resize(antal);
        endRemoveColumns();
    }
}

void TabellModell::SattRubrik(int column, const QString& rubrik)
{
    if (column < 0 || column >= m_rubriker.size() || m_rubriker[column] == rubrik)
        return;
    m_rubriker[column] = rubrik;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString TabellModell::Rubrik(int column) const
{
    return column >= 0 && column < m_rubriker.size() ? m_rubriker[column] : QString();
}

QString TabellModell::Cell(int row, int column) const
{
    if (row < 0 || row >= m_rader.size())
        return {};
    const QStringList& celler = m_rader[row].celler;
    return column >= 0 && column < celler.size() ? celler[column] : QString();
}

std::shared_ptr<QORSObjekt> TabellModell::Element(int row) const
{
    return row >= 0 && row < m_rader.size() ? m_rader[row].element.lock() : nullptr;
}

int TabellModell::Rad(const QORSObjekt& element) const
{
    // A row whose element is gone locks to null, which never equals the address of a living
    // element.
    for (int i = 0; i < m_rader.size(); ++i)
        if (m_rader[i].element.lock().get() == &element)
            return i;
    return -1;
}

void TabellModell::SattRedigerbar(int row, int column)
{
    m_redigerbara.insert({ row, column });
}
