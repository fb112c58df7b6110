#include "platform/widgets/QtUserInteraction.h"

#include "platform/FileNames.h"
#include "platform/widgets/Fonstertitel.h"
#include "platform/widgets/ReadingChooser.h"
#include "platform/widgets/Skarmyta.h"
#include "text/DynStrings.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

namespace
{
QWidget* activeWindow()
{
    return QApplication::activeWindow();
}

// Qt's own dialog opens at its size hint, which a small screen may have no room
// for: it opens no larger than the room, as the program's other dialogs do (a
// native dialog sizes itself). The chosen file, or nothing when cancelled. A
// name Qt could not read as it is stored (not valid UTF-8) is refused with a
// message, and the dialog comes again: its text would name another file.
QString KorFildialog(QFileDialog& dialog)
{
    const QSize rum = Skarmutrymme(dialog);
    dialog.setMinimumSize(dialog.minimumSizeHint().boundedTo(rum));
    dialog.resize(dialog.sizeHint().boundedTo(rum));
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QString chosen = dialog.selectedFiles().value(0);
        const std::optional<QByteArray> unkept = NameQtCannotKeep(chosen);
        if (!unkept)
            return chosen;
        Ui().showMessage(DynStrings::strNameNotUtf8().arg(ShownName(*unkept)));
    }
}
} // namespace

void QtUserInteraction::showMessage(const QString& text)
{
    QMessageBox box(activeWindow());
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    ProgramNameWhenUntitled(box);
    box.exec();
}

int QtUserInteraction::ask(const Question& question)
{
    return m_askWith(question);
}

QString QtUserInteraction::getOpenFileName(const QString& title, const QString& filter)
{
    QFileDialog dialog(
        activeWindow(), title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return KorFildialog(dialog);
}

QString QtUserInteraction::getSaveFileName(const QString& title, const QString& proposedPath, const QString& filter)
{
    QFileDialog dialog(activeWindow(), title, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return KorFildialog(dialog);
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

void QtUserInteraction::beep()
{
    QApplication::beep();
}

int QtUserInteraction::popupMenu(const QStringList& entries, QPoint at)
{
    QMenu menu(activeWindow());
    QList<QAction*> actions;
    for (const QString& entry : entries)
        actions.append(entry == QLatin1String("-") ? menu.addSeparator() : menu.addAction(entry));
    return int(actions.indexOf(menu.exec(at)));
}

int QtUserInteraction::chooseReading(const QString& text, const QList<ReadingChoice>& readings)
{
    ReadingChooser chooser(text, readings, activeWindow());
    return chooser.exec() == QDialog::Accepted ? chooser.chosen() : -1;
}
