#include "platform/widgets/QtUserInteraction.h"

#include "platform/FileNames.h"
#include "platform/widgets/Fonstertitel.h"
#include "platform/widgets/ReadingChooser.h"
#include "platform/widgets/Skarmyta.h"
#include "text/DynStrings.h"

#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>
#include <atomic>
#include <thread>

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

// The work runs on a thread of its own while the window's thread keeps its events
// going: a dialog shows how far it has come once it takes long, and Cancel tells
// the work to stop at its next report. The dialog is modal, so nothing else is
// started meanwhile; the work returns before this does.
bool QtUserInteraction::runWithProgress(const QString& label, const std::function<void(const Progress&)>& work)
{
    std::atomic<qint64> done { 0 };
    std::atomic<qint64> total { 0 };
    std::atomic<bool> cancelled { false };
    std::atomic<bool> finished { false };
    QProgressDialog dialog(QApplication::activeWindow());
    dialog.setLabelText(label);
    dialog.setRange(0, 1000);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(400);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        if (finished) {
            loop.quit();
            return;
        }
        const qint64 of = total;
        dialog.setValue(of > 0 ? int(1000 * done / of) : 0);
    });
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] { cancelled = true; });
    std::thread worker([&] {
        work([&](qint64 now, qint64 all) {
            done = now;
            total = all;
            return !cancelled.load();
        });
        finished = true;
    });
    dialog.setValue(0);
    timer.start(50);
    loop.exec();
    worker.join();
    return !cancelled;
}
