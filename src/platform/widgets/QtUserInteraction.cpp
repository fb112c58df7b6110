#include "platform/widgets/QtUserInteraction.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {
QWidget* activeWindow()
{
    return QApplication::activeWindow();
}
} // namespace

void QtUserInteraction::showMessage(const QString& text)
{
    QMessageBox box(activeWindow());
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.exec();
}

int QtUserInteraction::ask(const Question& question)
{
    QMessageBox box(question.parent ? question.parent : activeWindow());
    box.setWindowTitle(question.title);
    box.setText(question.text);
    QList<QAbstractButton*> buttons;
    for (const QString& caption : question.buttons)
        buttons.append(box.addButton(caption, QMessageBox::ActionRole));
    const int escape = question.escapeButton >= 0 ? question.escapeButton : int(buttons.size()) - 1;
    if (question.defaultButton >= 0 && question.defaultButton < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons[question.defaultButton]));
    if (escape >= 0 && escape < buttons.size())
        box.setEscapeButton(buttons[escape]);
    box.exec();
    const int chosen = int(buttons.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : escape;
}

QString QtUserInteraction::getOpenFileName(const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(activeWindow(), title,
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
}

QString QtUserInteraction::getSaveFileName(const QString& title, const QString& proposedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(activeWindow(), title, proposedPath, filter);
}

std::optional<Colour> QtUserInteraction::pickColour(const QString& prompt, Colour initial)
{
    const QColor chosen = QColorDialog::getColor(initial.toQColor(), activeWindow(), prompt);
    if (!chosen.isValid())
        return std::nullopt;
    // The picker has no transparency of its own: the colour keeps the one it had.
    const Colour picked = Colour::fromQColor(chosen);
    return Colour::fromRgb(picked.red(), picked.green(), picked.blue(), initial.transparency());
}

int QtUserInteraction::execDialog(QDialog& dialog)
{
    return dialog.exec();
}

int QtUserInteraction::chooseFromPopup(const QStringList& entries, const QPoint& globalPos)
{
    QMenu menu;
    QList<QAction*> actions;
    for (const QString& entry : entries)
        actions.append(entry.isEmpty() ? menu.addSeparator() : menu.addAction(entry));
    return int(actions.indexOf(menu.exec(globalPos)));
}

void QtUserInteraction::beep()
{
    QApplication::beep();
}
