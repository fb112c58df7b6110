#include "table/chpListbox.h"

#include "docwindow/HandelseFonster.h"
#include "editing/widgets/Kommandon.h"
#include "platform/Numbers.h"

#include <QApplication>
#include <QHeaderView>

chpListbox::chpListbox(HandelseFonster& fonster, QWidget* parent) : QTableWidget(parent), m_fonster(fonster)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setVisible(false);
}

bool chpListbox::MenyVal(const QString& namn)
{
    if (namn != QLatin1String("EditCopy"))
        return false;
    KopieraValtElement(m_fonster);
    return true;
}

QWidget* chpListbox::AktivCellEditor() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    QWidget* fokus = QApplication::focusWidget();
    return fokus && viewport()->isAncestorOf(fokus) ? fokus : nullptr;
}

void chpListbox::StangCellEditor()
{
    if (QWidget* editor = AktivCellEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QString chpListbox::ColumnWidths() const
{
    QStringList widths;
    for (int i = 0; i < columnCount(); ++i)
        widths.append(QString::number(columnWidth(i)));
    return widths.join(QStringLiteral(", "));
}

void chpListbox::SetColumnWidths(const QString& text)
{
    const QStringList widths = text.split(QLatin1Char(','));
    for (int i = 0; i < columnCount() && i < widths.size(); ++i) {
        const qint64 width = TextToInteger(widths[i].trimmed());
        if (width > 0)
            setColumnWidth(i, SaturateToInt(width));
    }
}
