#pragma once
// The table pane of a document window: a list of rows of cell texts under one
// heading row, single-row selection, no sorting, cells edited in place only when
// the window opens an editor on them, and cell backgrounds painted in the
// document's table colours. The table handlers (Tabell.h) answer its signals.
#include <QAbstractItemDelegate>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <memory>

class DocumentView;
class QORSObjekt;
class TabellModell;
struct TabellRad;

class chpListbox : public QTableView
{
    Q_OBJECT
public:
    // The table of the view's document; the view runs the commands its keys and
    // menu choose.
    chpListbox(DocumentView& fonster, QWidget* parent);

    // The window's view; the rows show its document.
    DocumentView& view() const { return m_fonster; }

    TabellModell& Modell() const { return *m_modell; }
    // The event columns, in order, that the rows were last filled for.
    QStringList fylldFor;
    // The widths text the last fill applied and left in the document; null
    // before the first fill. Document widths that differ were read in since.
    QString fylldMedVidder;
    int rowCount() const;
    int columnCount() const;
    // Keeps the rows and their cells; new columns come with the blank heading.
    void SetColumnCount(int antal);
    QString Heading(int column) const;
    void setHeading(int column, const QString& text);
    QString Cell(int row, int column) const;

    // Replaces every row and selects the row of `vald`; none when no row shows it
    // (or it is empty). The rows emptied on the way are no change of their own:
    // Change is raised once, when a row is selected afterwards or the selection
    // that the old rows had is gone.
    void FyllRader(QList<TabellRad> rader, const std::shared_ptr<QORSObjekt>& vald);

    // The selected row, -1 for none. Every change, also by code, is reported
    // through Change; a fill reports its outcome once (FyllRader).
    int ListIndex() const { return m_vald; }
    void SetListIndex(int row);

    // Makes the cell editable until the next fill and opens its editor, which
    // keeps any text exactly as it is. The editor, or nullptr when none opened.
    QWidget* OppnaCellEditor(int row, int column);
    // The editor of the cell being edited, or nullptr.
    QWidget* AktivCellEditor() const { return m_editor; }
    // Ends a running cell edit, keeping what was typed; nothing when none runs.
    void StangCellEditor();
    // Ends a running cell edit without keeping what was typed.
    void AvbrytCellEditor();

    // The column widths as text: the widths joined by ", " ("80, 180").
    QString ColumnWidths() const;
    void SetColumnWidths(const QString& text);

    // A cell's background: rows stripe in the document's light colour and white
    // (the selected row keeps the selection's look); then its lines: the right
    // border, and two lines along the top of an event row, in the dark colour.
    void MalaBakgrund(QPainter& painter, const QRect& cell, int row) const;
    void MalaLinjer(QPainter& painter, const QRect& cell, int row) const;

signals:
    void Change();
    // The user chose another row (a click, a key, the keyboard search): after
    // its Change. A selection that code sets raises Change alone.
    void RadVald();
    // A click on a cell that no second click followed within the double-click
    // interval; its press selected the row.
    void CellClick(int row, int column);
    // An edit has ended with its text in the cell; the editor has closed.
    void CellAction(int row, int column);
    // Tab (`steg` 1) or Shift+Tab (−1) ended the edit of `column`, after its
    // CellAction: the user goes on to the row's next or previous cell.
    void CellTab(int column, int steg);
    // Backspace or Return while a row is selected.
    void KeyDown(int key);
    void DoubleClick();
    void ContextMenu(QPoint global);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void ValAndrat();
    // The waiting click counts now.
    void Klicka();
    bool ArHandelseRad(int row) const;

    DocumentView& m_fonster;
    TabellModell* m_modell;
    int m_vald = -1;
    bool m_fyller = false;
    bool m_avKod = false;
    // The cell of a click that waits to see whether a double click follows.
    QTimer m_klick;
    QPersistentModelIndex m_klickCell;
    // A key is on its way into the editor that it opened.
    bool m_tillEditorn = false;
    QPointer<QWidget> m_editor;
    bool m_sparat = false;
    int m_editRad = -1;
    int m_editKolumn = -1;
};
