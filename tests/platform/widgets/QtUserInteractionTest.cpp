#include "platform/widgets/QtUserInteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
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
    bool typed = false;
    QElapsedTimer since;
    since.start();
    // Plays the user: types the name into the dialog and accepts it; a question the
    // dialog asks is noted and answered Yes. Whatever is still open after ten
    // seconds is closed, so that the test cannot hang.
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
                if (since.elapsed() > 10'000) {
                    dialog->reject();
                } else if (!typed) {
                    typed = true;
                    dialog->selectFile(dir.filePath("tab"));
                    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                }
            }
        }
    });
    user.start();
    const QString chosen = ui.getSaveFileName("Export Table", dir.filePath("t_plan.csv"), "Text (*.csv *.txt)");
    user.stop();
    EXPECT_EQ(chosen, dir.filePath("tab"));
    EXPECT_EQ(dialogQuestions, QStringList());
}
