/*
 * Builds a context menu for a text field out of a copy of the Edit menu. ByggMeny first cuts each
 * copied item off from its command and disables it, then gives the ones a field can carry out a
 * new action and state. The overloads at the top hide the differences between QLineEdit and
 * QPlainTextEdit, so one template serves both. The states are read once, while the menu is built,
 * which is why each request builds a new one.
 */
#include "dialogs/FaltMeny.h"

#include "menubar/HMenuBar.h"
#include "text/DynStrings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace
{

bool KanAngra(const QLineEdit& f)
{
    return f.isUndoAvailable();
}
bool KanAngra(const QPlainTextEdit& f)
{
    return f.document()->isUndoAvailable();
}
bool KanGoraOm(const QLineEdit& f)
{
    return f.isRedoAvailable();
}
bool KanGoraOm(const QPlainTextEdit& f)
{
    return f.document()->isRedoAvailable();
}
bool HarMarkering(const QLineEdit& f)
{
    return f.hasSelectedText();
}
bool HarMarkering(const QPlainTextEdit& f)
{
    return f.textCursor().hasSelection();
}
bool KanKlistra(const QLineEdit& f)
{
    // QLineEdit has no canPaste(), so the same question is answered from the read-only flag and
    // the clipboard's text.
    return !f.isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty();
}
bool KanKlistra(const QPlainTextEdit& f)
{
    return f.canPaste();
}
bool HarText(const QLineEdit& f)
{
    return !f.text().isEmpty();
}
bool HarText(const QPlainTextEdit& f)
{
    return !f.document()->isEmpty();
}
void RaderaMarkering(QLineEdit& f)
{
    // Without a selection del() would remove the character after the cursor, so the menu enables
    // this item only when something is selected.
    f.del();
}
void RaderaMarkering(QPlainTextEdit& f)
{
    f.textCursor().removeSelectedText();
}
// Where a context-menu request's position is measured.
QWidget* Yta(QLineEdit* f)
{
    return f;
}
QWidget* Yta(QPlainTextEdit* f)
{
    // A scroll area reports the position relative to its viewport; mapping it from the field
    // itself would shift the menu by the frame.
    return f->viewport();
}

template <class F> QMenu* ByggMeny(F* field)
{
    QMenu* menu = EditMenu(field);
    for (QAction* action : menu->actions()) {
        // The copy's items run application commands: cut them loose and disable them.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        if (!action->isSeparator())
            action->setEnabled(false);
    }
    const bool skrivbar = !field->isReadOnly();
    auto bind = [menu, field](const char* name, bool enabled, auto act) {
        // The name must be that of an entry in the copied menu, as the action is used at once.
        QAction* action = FindMenuEntry(*menu, QLatin1String(name));
        action->setEnabled(enabled);
        // With the field as context, the connection goes when the field does.
        QObject::connect(action, &QAction::triggered, field, act);
    };
    bind("EditUndo", skrivbar && KanAngra(*field), [field] { field->undo(); });
    bind("EditRedo", skrivbar && KanGoraOm(*field), [field] { field->redo(); });
    bind("EditCut", skrivbar && HarMarkering(*field), [field] { field->cut(); });
    // Copying changes nothing, so it is the one bound edit command that a read-only field may
    // still offer.
    bind("EditCopy", HarMarkering(*field), [field] { field->copy(); });
    bind("EditPaste", KanKlistra(*field), [field] { field->paste(); });
    bind("EditClear", skrivbar && HarMarkering(*field), [field] { RaderaMarkering(*field); });

    menu->addSeparator();
    // Added after the loop above, which would otherwise have disabled it.
    QAction* all = menu->addAction(DynStrings::strMenuEditSelectAll());
    all->setObjectName(QStringLiteral("EditSelectAll"));
    all->setEnabled(HarText(*field));
    QObject::connect(all, &QAction::triggered, field, [field] { field->selectAll(); });
    return menu;
}

template <class F> void Anvand(F* field)
{
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field, [field](const QPoint& pos) {
        QMenu* menu = ByggMeny(field);
        // popup() returns while the menu is still open, so the menu has to delete itself when it
        // closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(Yta(field)->mapToGlobal(pos));
    });
}

} // namespace

void AnvandFaltMeny(QLineEdit* field)
{
    Anvand(field);
}
void AnvandFaltMeny(QPlainTextEdit* field)
{
    Anvand(field);
}
QMenu* FaltMeny(QLineEdit* field)
{
    return ByggMeny(field);
}
QMenu* FaltMeny(QPlainTextEdit* field)
{
    return ByggMeny(field);
}
