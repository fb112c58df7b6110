/*
 * A reading is held as its index in m_readings, with -1 for none, and select() alone changes it:
 * the list, the box and the constructor's preselection all go through it, so the other control, OK
 * and the preview follow together. m_offered and m_others turn a row of the list or the box back
 * into that index. They are filled in step with the two controls, so sorting or editing either
 * control without its index list would choose the wrong reading.
 */
#include "platform/widgets/ReadingChooser.h"

#include "platform/widgets/Fonstertitel.h"
#include "platform/widgets/Skarmyta.h"
#include "text/DynStrings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

// The field as rich text, its marked characters on the highlight colour.
QString Marked(const QString& field, const QList<qsizetype>& marks, const QPalette& palette)
{
    const QString open
        = QStringLiteral("<span style=\"background-color:%1;color:%2\">")
              .arg(palette.color(QPalette::Highlight).name(), palette.color(QPalette::HighlightedText).name());
    QString html;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const bool mark = marks.contains(i);
        // Each character is escaped by itself, so a "<" in the field shows as written. Spaces are
        // replaced after the escaping, which would otherwise turn the "&" of "&nbsp;" into text;
        // left plain, a run of spaces would collapse to one.
        const QString c = QString(field[i]).toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        html += mark ? open + c + QStringLiteral("</span>") : c;
    }
    return html;
}

} // namespace

ReadingChooser::ReadingChooser(const QString& text, const QList<ReadingChoice>& readings, QWidget* parent)
    : QDialog(parent)
    , m_readings(readings)
    , m_list(new QListWidget(this))
    , m_other(new QComboBox(this))
    , m_rows(new QTableWidget(this))
{
    setObjectName(QStringLiteral("ReadingChooser"));
    ProgramNameWhenUntitled(*this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // With offered flags true, false, true, m_offered becomes {0, 2} and m_others {1}: the list's
    // second row is reading 2.
    for (int r = 0; r < int(readings.size()); ++r) {
        if (readings[r].offered) {
            m_offered.append(r);
            m_list->addItem(readings[r].name);
        } else {
            m_others.append(r);
            m_other->addItem(readings[r].name);
        }
    }
    m_list->setObjectName(QStringLiteral("readings"));
    m_other->setObjectName(QStringLiteral("otherCodePages"));
    // A combo box makes the first item added current, which would look like a choice already made.
    m_other->setCurrentIndex(-1);
    m_other->setMaxVisibleItems(15);
    // A few readings show at once; the list scrolls for more.
    m_list->setMaximumHeight(m_list->fontMetrics().height() * 5 + 2 * m_list->frameWidth() + 8);
    m_rows->setObjectName(QStringLiteral("preview"));
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setSelectionMode(QAbstractItemView::NoSelection);
    m_rows->horizontalHeader()->setVisible(false);
    m_rows->setWordWrap(false);
    auto* otherRow = new QHBoxLayout;
    auto* otherLabel = new QLabel(DynStrings::strImportOtherCodePage(), this);
    otherLabel->setBuddy(m_other);
    otherRow->addWidget(otherLabel);
    otherRow->addWidget(m_other, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addLayout(otherRow);
    layout->addWidget(m_rows, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // By the selection, not the current row. An item view that gains the focus
    // without a current row selects its first: so the first row is current
    // from the start, selected only where it is preselected.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = m_list->selectedItems();
        select(selected.isEmpty() ? -1 : m_offered[m_list->row(selected.first())]);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // activated comes only from the user's choice, so select() can clear the box without being
    // called again from here.
    connect(m_other, &QComboBox::activated, this, [this](int index) { select(index >= 0 ? m_others[index] : -1); });
    const auto preselected
        = std::find_if(m_offered.begin(), m_offered.end(), [&readings](int r) { return readings[r].preselected; });
    if (preselected != m_offered.end())
        m_list->setCurrentRow(int(preselected - m_offered.begin()));
    else if (m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Where nothing is preselected, NoUpdate changed no selection and sent no signal: this call is
    // what disables OK and empties the preview.
    select(preselected != m_offered.end() ? *preselected : -1);
    KeepLaidOutDialogWithinTheScreen(*this);
}

QSize ReadingChooser::sizeHint() const
{
    return QDialog::sizeHint().expandedTo(QSize(640, 400));
}

int ReadingChooser::chosen() const
{
    return m_chosen;
}

// One reading at a time: choosing in the list clears the box, and the other way round.
void ReadingChooser::select(int reading)
{
    m_chosen = reading;
    const bool offered = reading >= 0 && m_readings[reading].offered;
    if (reading >= 0 && offered)
        m_other->setCurrentIndex(-1);
    if (reading >= 0 && !offered) {
        // Unblocked, clearing the list would report an empty selection, and its handler would call
        // select(-1) and drop the reading just picked in the box.
        const QSignalBlocker blocker(m_list);
        m_list->clearSelection();
    }
    m_ok->setEnabled(reading >= 0);
    showRows(reading);
}

void ReadingChooser::showRows(int reading)
{
    // With no reading, the empty choice gives a grid of no rows and no columns.
    const ReadingChoice none;
    const ReadingChoice& choice = reading >= 0 ? m_readings[reading] : none;
    qsizetype columns = 0;
    // Rows may differ in length: rows of 3, 5 and 2 fields give five columns, and the shorter rows
    // leave their last cells without an item.
    for (const QStringList& row : choice.rows)
        columns = std::max(columns, row.size());
    m_rows->clear();
    m_rows->setRowCount(int(choice.rows.size()));
    m_rows->setColumnCount(int(columns));
    for (qsizetype r = 0; r < choice.rows.size(); ++r) {
        m_rows->setVerticalHeaderItem(int(r), new QTableWidgetItem(QString::number(choice.lines.value(r, r + 1))));
        for (qsizetype c = 0; c < choice.rows[r].size(); ++c) {
            const QString& field = choice.rows[r][c];
            // value() gives an empty list where no marks are stored for the row or field, which
            // then stays a plain item.
            const QList<qsizetype> marks = choice.marked.value(r).value(c);
            auto* item = new QTableWidgetItem(field);
            m_rows->setItem(int(r), int(c), item);
            if (marks.isEmpty())
                continue;
            auto* cell = new QLabel(Marked(field, marks, palette()), m_rows);
            cell->setTextFormat(Qt::RichText);
            cell->setContentsMargins(3, 0, 3, 0);
            // The label lies over the item with the same text; its filled background keeps that
            // text from showing through.
            cell->setAutoFillBackground(true);
            m_rows->setCellWidget(int(r), int(c), cell);
        }
    }
    m_rows->resizeColumnsToContents();
}
