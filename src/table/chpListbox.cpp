#include "table/chpListbox.h"

#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/widgets/Kommandon.h"
#include "model/Dokument.h"
#include "platform/Numbers.h"
#include "platform/widgets/Sakert.h"
#include "table/TabellModell.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <limits>

namespace
{
constexpr int kRadHojd = 25;

// Paints the cells in the table's colours and edits them in a one-line editor
// that takes a text of any length with its line breaks and blanks as they are.
class TabellDelegat final : public QStyledItemDelegate
{
public:
    explicit TabellDelegat(chpListbox& tabell)
        : QStyledItemDelegate(&tabell)
        , m_tabell(tabell)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_tabell.MalaBakgrund(*painter, option.rect, index.row());
        QStyleOptionViewItem utan = option;
        utan.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, utan, index);
        m_tabell.MalaLinjer(*painter, option.rect, index.row());
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setMaxLength(std::numeric_limits<int>::max());
        editor->setFrame(false);
        return editor;
    }

private:
    chpListbox& m_tabell;
};

QColor Parameterfarg(const DocumentView& fonster, const char* nyckel)
{
    return fonster.document().analysis().DokumentParametrar.value(QLatin1String(nyckel)).toColour().toQColor();
}
} // namespace

chpListbox::chpListbox(DocumentView& fonster, QWidget* parent)
    : QTableView(parent)
    , m_fonster(fonster)
    , m_modell(new TabellModell(this))
{
    setModel(m_modell);
    setItemDelegate(new TabellDelegat(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editors open only when the window asks for one after a click.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setDragEnabled(false);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRadHojd);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &chpListbox::ValAndrat);
    m_klick.setSingleShot(true);
    connect(&m_klick, &QTimer::timeout, this, &chpListbox::Klicka);
}

void chpListbox::Klicka()
{
    m_klick.stop();
    // A fill since the press has taken the clicked cell away.
    if (m_klickCell.isValid())
        emit CellClick(m_klickCell.row(), m_klickCell.column());
}

int chpListbox::rowCount() const
{
    return m_modell->rowCount();
}

int chpListbox::columnCount() const
{
    return m_modell->columnCount();
}

void chpListbox::SetColumnCount(int antal)
{
    m_modell->SattKolumnAntal(antal);
}

QString chpListbox::Heading(int column) const
{
    return m_modell->Rubrik(column);
}

void chpListbox::setHeading(int column, const QString& text)
{
    m_modell->SattRubrik(column, text);
}

QString chpListbox::Cell(int row, int column) const
{
    return m_modell->Cell(row, column);
}

void chpListbox::FyllRader(QList<TabellRad> rader, const std::shared_ptr<QORSObjekt>& vald)
{
    // An editor on a row that goes away has nothing left to write into.
    AvbrytCellEditor();
    const int fore = m_vald;
    {
        const QScopedValueRollback<bool> fyller(m_fyller, true);
        // Cleared first: a model reset drops the selection without saying so.
        selectionModel()->clear();
        m_modell->SattRader(std::move(rader));
        SetListIndex(vald ? m_modell->Rad(*vald) : -1);
    }
    if (m_vald >= 0 || fore >= 0)
        emit Change();
}

void chpListbox::SetListIndex(int row)
{
    const QScopedValueRollback<bool> avKod(m_avKod, true);
    if (row < 0 || row >= rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_modell->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (isVisible())
        scrollTo(index);
}

void chpListbox::ValAndrat()
{
    const QModelIndexList rader = selectionModel()->selectedRows();
    const int vald = rader.isEmpty() ? -1 : rader.first().row();
    if (vald == m_vald)
        return;
    m_vald = vald;
    if (m_fyller)
        return;
    emit Change();
    if (!m_avKod)
        emit RadVald();
}

QWidget* chpListbox::OppnaCellEditor(int row, int column)
{
    StangCellEditor();
    const QModelIndex index = m_modell->index(row, column);
    if (!index.isValid())
        return nullptr;
    m_modell->SattRedigerbar(row, column);
    // A cell reached by Tab may lie beyond the view: the user sees what is typed.
    scrollTo(index);
    edit(index);
    m_editor = indexWidget(index);
    m_sparat = false;
    m_editRad = row;
    m_editKolumn = column;
    return m_editor;
}

void chpListbox::StangCellEditor()
{
    if (QWidget* editor = m_editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void chpListbox::AvbrytCellEditor()
{
    if (QWidget* editor = m_editor)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void chpListbox::commitData(QWidget* editor)
{
    if (editor && editor == m_editor)
        m_sparat = true;
    QTableView::commitData(editor);
}

void chpListbox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // However the edit ends (Return, Tab, focus leaving, a command), it ends once:
    // the editor is forgotten before anything else runs.
    const bool var = editor && editor == m_editor;
    const bool skriv = var && m_sparat && hint != QAbstractItemDelegate::RevertModelCache;
    if (var)
        m_editor = nullptr;
    // The view's own walk to the next cell would open an editor on a row the
    // refill replaces: the window opens the next cell itself (CellTab).
    const int steg = hint == QAbstractItemDelegate::EditNextItem ? 1
        : hint == QAbstractItemDelegate::EditPreviousItem        ? -1
                                                                 : 0;
    const auto slut = hint == QAbstractItemDelegate::RevertModelCache ? hint : QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, slut);
    if (!skriv)
        return;
    emit CellAction(m_editRad, m_editKolumn);
    if (steg != 0)
        emit CellTab(m_editKolumn, steg);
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

bool chpListbox::event(QEvent* event)
{
    // Ctrl+C copies the selected element, not the cell's text.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void chpListbox::keyPressEvent(QKeyEvent* event)
{
    // A key typed while a click waits for the double-click interval opens that
    // click's editor at once and goes into it, as it would a moment later. What
    // the editor leaves of it goes no further: it neither deletes nor moves.
    if (m_tillEditorn) {
        event->accept();
        return;
    }
    if (!m_editor && m_klick.isActive()) {
        Klicka();
        if (QWidget* editor = m_editor) {
            const QScopedValueRollback<bool> tillEditorn(m_tillEditorn, true);
            QCoreApplication::sendEvent(editor, event);
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::Copy)) {
        KorSakert([this] {
            StangCellEditor();
            KopieraValtElement(m_fonster);
        });
        return;
    }
    // Keys the open editor leaves (Return, say) are not the table's. Those that
    // move the selection end the edit first, then move on from the row the
    // edit's refill selected, as they do without an editor.
    if (m_editor) {
        const int key = event->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            StangCellEditor();
        QTableView::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const bool radera = key == Qt::Key_Backspace;
    const bool redigera = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((radera || redigera) && m_vald >= 0) {
        emit KeyDown(radera ? Qt::Key_Backspace : Qt::Key_Return);
        return;
    }
    QTableView::keyPressEvent(event);
}

void chpListbox::mousePressEvent(QMouseEvent* event)
{
    // The press selects its row first, so the row's element is the selection
    // before the click may open an editor on it. The click counts only once the
    // double-click interval has passed: an editor opened at once would take the
    // second click of a double click, which opens the element's dialog instead.
    m_klick.stop();
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    m_klickCell = index;
    m_klick.start(QApplication::doubleClickInterval());
}

void chpListbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_klick.stop();
    emit DoubleClick();
}

void chpListbox::focusOutEvent(QFocusEvent* event)
{
    // A click waiting for its interval edits nothing once the user has gone on
    // to another control (the picture, say).
    m_klick.stop();
    QTableView::focusOutEvent(event);
}

void chpListbox::contextMenuEvent(QContextMenuEvent* event)
{
    emit ContextMenu(event->globalPos());
}

bool chpListbox::ArHandelseRad(int row) const
{
    // An event's id has no "-"; a part row's has one.
    const QString id = Cell(row, 0);
    return row < rowCount() && !id.contains(QLatin1Char('-')) && !id.startsWith(QLatin1Char('T'), Qt::CaseInsensitive);
}

void chpListbox::MalaBakgrund(QPainter& painter, const QRect& cell, int row) const
{
    if (row != m_vald)
        painter.fillRect(cell, row % 2 == 0 ? Parameterfarg(m_fonster, "tabellRandLight") : QColor(Qt::white));
}

void chpListbox::MalaLinjer(QPainter& painter, const QRect& cell, int row) const
{
    painter.save();
    painter.setPen(Parameterfarg(m_fonster, "tabellRandDark"));
    painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    if (ArHandelseRad(row)) {
        painter.drawLine(cell.left(), cell.top(), cell.right(), cell.top());
        painter.drawLine(cell.left(), cell.top() + 2, cell.right(), cell.top() + 2);
    }
    painter.restore();
}

void chpListbox::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The space below the last row keeps the stripes and the column borders.
    const int rader = rowCount();
    int y = rader > 0 ? rowViewportPosition(rader - 1) + rowHeight(rader - 1) : 0;
    const int hojd = verticalHeader()->defaultSectionSize();
    if (hojd <= 0)
        return;
    QPainter painter(viewport());
    for (int row = rader; y < viewport()->height(); ++row, y += hojd) {
        for (int c = 0; c < columnCount(); ++c) {
            const QRect cell(columnViewportPosition(c), y, columnWidth(c), hojd);
            MalaBakgrund(painter, cell, row);
            MalaLinjer(painter, cell, row);
        }
    }
}
