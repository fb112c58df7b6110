#include "platform/widgets/ReadingChooser.h"

#include "platform/widgets/Fonstertitel.h"
#include "platform/widgets/Skarmyta.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

ReadingChooser::ReadingChooser(const QString& text, const QList<ReadingChoice>& readings, QWidget* parent)
    : QDialog(parent)
    , m_readings(readings)
    , m_list(new QListWidget(this))
    , m_rows(new QTableWidget(this))
{
    setObjectName(QStringLiteral("ReadingChooser"));
    ProgramNameWhenUntitled(*this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    for (const ReadingChoice& reading : readings)
        m_list->addItem(reading.name);
    // A few readings show at once; the list scrolls for more.
    m_list->setMaximumHeight(m_list->fontMetrics().height() * 5 + 2 * m_list->frameWidth() + 8);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setSelectionMode(QAbstractItemView::NoSelection);
    m_rows->verticalHeader()->setVisible(false);
    m_rows->horizontalHeader()->setVisible(false);
    m_rows->setWordWrap(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(m_rows, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &ReadingChooser::showRows);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    m_list->setCurrentRow(readings.isEmpty() ? -1 : 0);
    KeepLaidOutDialogWithinTheScreen(*this);
}

QSize ReadingChooser::sizeHint() const
{
    return QDialog::sizeHint().expandedTo(QSize(560, 340));
}

int ReadingChooser::chosen() const
{
    return m_list->currentRow();
}

void ReadingChooser::showRows(int reading)
{
    const QList<QStringList> rows = reading >= 0 ? m_readings[reading].rows : QList<QStringList>();
    qsizetype columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, row.size());
    m_rows->clear();
    m_rows->setRowCount(int(rows.size()));
    m_rows->setColumnCount(int(columns));
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            m_rows->setItem(int(r), int(c), new QTableWidgetItem(rows[r][c]));
    m_rows->resizeColumnsToContents();
}
