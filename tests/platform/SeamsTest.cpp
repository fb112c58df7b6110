#include "ScriptedUserInteraction.h"
#include "platform/Clock.h"
#include "platform/SafeFile.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Clock, CanBeSetAndReleased)
{
    const QDateTime fixed(QDate(2026, 1, 5), QTime(9, 3, 7));
    Clock::setNowForTests(fixed);
    EXPECT_EQ(Clock::now(), fixed);
    Clock::setNowForTests(std::nullopt);
    EXPECT_NE(Clock::now(), fixed);
}

TEST(SafeFile, WritesWholeFilesAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(WriteFileSafely(path, "first"));
    ASSERT_TRUE(WriteFileSafely(path, "second"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"doc.qorh"}));

    QString error;
    EXPECT_FALSE(WriteFileSafely(dir.filePath("missing/folder/doc.qorh"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ScriptedUserInteraction, RecordsStepsAndAnswersFromQueues)
{
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    script.questionAnswers = {2};
    script.saveFileNames = {"/tmp/x.qorh"};
    script.dialogs.append([](QDialog& d) { d.setObjectName("filled"); return int(QDialog::Accepted); });

    Ui().showMessage("Hello");
    EXPECT_EQ(Ui().ask({"Warning!", "Save?", {"Yes", "Cancel", "No"}, 0, 1}), 2);
    EXPECT_EQ(Ui().ask({"Warning!", "Again?", {"Yes", "Cancel", "No"}, 0, 1}), 1); // queue empty: escape
    EXPECT_EQ(Ui().getSaveFileName("Save", "/tmp/Untitled.qorh", ""), "/tmp/x.qorh");
    EXPECT_EQ(Ui().getOpenFileName("Open", ""), "");
    EXPECT_FALSE(Ui().pickColour("Colour", Colour()).has_value());
    QDialog dialog;
    EXPECT_EQ(Ui().execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.objectName(), "filled");
    EXPECT_EQ(Ui().execDialog(dialog), QDialog::Rejected);
    Ui().beep();
    SetUserInteraction(nullptr);

    EXPECT_EQ(script.messages(), QStringList({"Hello"}));
    EXPECT_EQ(script.beeps(), 1);
    ASSERT_EQ(script.shown.size(), 9);
    EXPECT_EQ(script.shown[3].detail, "/tmp/Untitled.qorh");
    EXPECT_EQ(script.shown[6].detail, "QDialog");
}
