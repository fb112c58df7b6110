#include "prefs/KolumnLista.h"

#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "model/Dokument.h"
#include "prefs/wiHPrefs.h"
#include "text/DynStrings.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace
{
// The light table colour of the edited document, as a colour whatever form the
// parameter has (a document read from a file holds it as text).
QColor TabellRandLight(const wiHPrefs& prefs)
{
    if (!prefs.myWindow)
        return QColor(0xF0, 0xF0, 0xFF);
    return prefs.myWindow->document()
        .analysis()
        .DokumentParametrar.value(QStringLiteral("tabellRandLight"))
        .toColour()
        .toQColor();
}

class RandigDelegate : public QStyledItemDelegate
{
public:
    RandigDelegate(wiHPrefs& prefs, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_prefs(prefs)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The tint goes under the selection marking, the text and the check boxes.
        if (index.row() % 2 == 0)
            painter->fillRect(option.rect, TabellRandLight(m_prefs));
        const int indrag = index.data(Qt::UserRole).toInt();
        if (indrag == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The selection marks the whole cell; only the name stands further in.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.text.clear();
        const QWidget* lista = option.widget;
        QStyle* stil = lista ? lista->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &cell, painter, lista);
        QStyleOptionViewItem namn = option;
        namn.rect.setLeft(option.rect.left() + indrag);
        namn.state &= ~QStyle::State_HasFocus;
        namn.palette.setBrush(QPalette::Highlight, Qt::transparent);
        QStyledItemDelegate::paint(painter, namn, index);
    }

private:
    wiHPrefs& m_prefs;
};
} // namespace

QTableWidget* NyKolumnLista(wiHPrefs& prefs, const QRect& rect)
{
    auto* lista = new QTableWidget(0, 2, &prefs);
    lista->setObjectName(QStringLiteral("hKolumnLista"));
    lista->setGeometry(rect);
    lista->setHorizontalHeaderLabels({ DynStrings::strPrefsTCActive(), DynStrings::strPrefsTCShow() });
    lista->verticalHeader()->hide();
    QHeaderView* rubriker = lista->horizontalHeader();
    // "Display" keeps the width of its heading, also while the scroll bar shows;
    // the names take the rest.
    rubriker->setSectionResizeMode(0, QHeaderView::Stretch);
    rubriker->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    rubriker->setSectionsClickable(false);
    // Rows are read back by index: a click on a heading must never reorder them.
    lista->setSortingEnabled(false);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setDragEnabled(false);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lista->setItemDelegate(new RandigDelegate(prefs, lista));
    return lista;
}
