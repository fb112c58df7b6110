#include "prefs/KolumnLista.h"

#include "app/DynStrings.h"
#include "docwindow/HandelseFonster.h"
#include "prefs/wiHPrefs.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {
// The light table colour of the edited document, as a colour whatever form the
// parameter has (a document read from a file holds it as text).
QColor TabellRandLight(const wiHPrefs& prefs)
{
    if (!prefs.myWindow)
        return QColor(0xF0, 0xF0, 0xFF);
    return prefs.myWindow->dok.DokumentParametrar.value(QStringLiteral("tabellRandLight")).toColour().toQColor();
}

class RandigDelegate : public QStyledItemDelegate {
public:
    RandigDelegate(wiHPrefs& prefs, QObject* parent) : QStyledItemDelegate(parent), m_prefs(prefs) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The tint goes under the selection marking, the text and the check boxes.
        if (index.row() % 2 == 0)
            painter->fillRect(option.rect, TabellRandLight(m_prefs));
        QStyleOptionViewItem flyttad = option;
        flyttad.rect.setLeft(option.rect.left() + index.data(Qt::UserRole).toInt());
        QStyledItemDelegate::paint(painter, flyttad, index);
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
    lista->setHorizontalHeaderLabels({DynStrings::strPrefsTCActive(), DynStrings::strPrefsTCShow()});
    lista->verticalHeader()->hide();
    QHeaderView* rubriker = lista->horizontalHeader();
    rubriker->setSectionResizeMode(QHeaderView::Fixed);
    rubriker->resizeSection(0, 200);
    rubriker->setStretchLastSection(true);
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
