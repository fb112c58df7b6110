#include "platform/widgets/QtUserInteraction.h"

#include "platform/widgets/Skarmyta.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

// The program asks its own question before it replaces a file, about the name it
// will really write (a suffix may be added): the real save dialog, given the name
// of an existing file, asks nothing of its own.
TEST(QtUserInteraction, TheSaveDialogLeavesTheReplaceQuestionToTheProgram)
{
    QTemporaryDir dir;
    QFile existing(dir.filePath("tab"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    QtUserInteraction ui([](const Question&) { return 1; });
    QStringList dialogQuestions;
    bool accepted = false;
    int looks = 0;
    // Plays the user: types the name into the dialog and accepts it; a question the
    // dialog asks is noted and answered Yes. A dialog still open after 6,000 looks
    // (two minutes of them, far beyond a busy machine's delay) is closed so that
    // the test cannot hang.
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                dialogQuestions << box->text();
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->reject();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
                if (++looks > 6000) {
                    dialog->reject();
                } else if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"); name && name->text() != "tab") {
                    // The dialog may still be filling in the proposed name while its
                    // folder loads: the user types until the name stands, then saves.
                    name->setText("tab");
                } else if (!accepted) {
                    accepted = true;
                    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                }
            }
        }
    });
    user.start();
    const QString chosen = ui.getSaveFileName("Export Table", dir.filePath("t_plan.csv"), "Text (*.csv *.txt)");
    user.stop();
    EXPECT_EQ(chosen.toStdString(), dir.filePath("tab").toStdString());
    EXPECT_EQ(dialogQuestions, QStringList());
}

// A message has no title of its own: its title bar shows the program's name, not
// the executable's.
TEST(QtUserInteraction, AMessageIsTitledWithTheProgramsName)
{
    QtUserInteraction ui([](const Question&) { return 1; });
    QString title;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                title = box->windowHandle()->title();
                box->accept();
            }
    });
    user.start();
    ui.showMessage("Nothing to delete!");
    user.stop();
    EXPECT_EQ(title, "ELVOR - Tool for Event Analysis");
}

// The program's own Open and Save dialogs open within the room their screen
// leaves, as its other dialogs do; the test command runs this on a small screen
// at display scales 1.5 and 2 as well.
TEST(Skarmyta, TheOpenAndSaveDialogsOpenWithinTheScreen)
{
    QtUserInteraction ui([](const Question&) { return 1; });
    QTemporaryDir dir;
    QStringList startar;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible()) {
                const QSize rum = Skarmutrymme(*dialog);
                EXPECT_TRUE(dialog->width() <= rum.width() && dialog->height() <= rum.height())
                    << dialog->width() << " x " << dialog->height() << " within " << rum.width() << " x "
                    << rum.height();
                EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
                startar.append(dialog->acceptMode() == QFileDialog::AcceptSave ? dialog->selectedFiles().value(0)
                                                                               : dialog->directory().absolutePath());
                dialog->reject();
            }
        }
    });
    user.start();
    EXPECT_EQ(ui.getOpenFileName("Open", "Documents (*.qorh)"), QString());
    EXPECT_EQ(ui.getSaveFileName("Save", dir.filePath("plan.qorh"), "Documents (*.qorh)"), QString());
    user.stop();
    // Each starts where it was asked to: Open in the documents folder, Save with the proposed name.
    EXPECT_EQ(startar,
        QStringList(
            { QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), dir.filePath("plan.qorh") }));
}
