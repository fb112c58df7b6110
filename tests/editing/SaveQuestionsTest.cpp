#include "editing/SaveQuestions.h"

#include "ScriptedUserInteraction.h"
#include "text/FileTypes1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One question before a file is replaced, about the name that will be written,
// whatever stands there: a file, a link, or a link that leads nowhere yet. It
// names the whole path of the file written, its folders as the system walks them
// (".." after a linked folder is the link target's parent); a link also by its
// own name. Cancel opens the dialog again with the name as typed. A file named
// as typed, before the suffix is added, is not written and not asked about.
TEST(SaveQuestions, EveryExistingFinalNameIsAskedAboutOnce)
{
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    const auto put = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write("precious") == 8;
    };
    ASSERT_TRUE(QDir(dir.path()).mkpath("real/sub"));
    ASSERT_TRUE(put("tab"));
    ASSERT_TRUE(put("both"));
    ASSERT_TRUE(put("both.csv"));
    ASSERT_TRUE(put("plain.csv"));
    ASSERT_TRUE(put("real/far.csv"));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere.txt"), dir.filePath("dang.csv")));
    ASSERT_TRUE(QFile::link(dir.filePath("plain.csv"), dir.filePath("link.csv")));
    ASSERT_TRUE(QFile::link(dir.filePath("real/sub"), dir.filePath("folder")));

    FileType type = FileTypes1::TextPlain();
    type.extensions = QStringLiteral(".csv;") + type.extensions;
    const QString exists = QStringLiteral("\"%1\" already exists. Do you want to replace it?");
    const QString link = QStringLiteral("\"%1\" is a link to \"%2\". Do you want to replace \"%2\"?");
    const QString toNothing
        = QStringLiteral("\"%1\" is a link to \"%2\", a file that does not exist yet. Do you want to make \"%2\"?");
    struct Case {
        const char* typed;
        const char* written;
        QString question; // empty: not asked
    };
    const Case cases[] = {
        { "tab", "tab.csv", {} },
        { "both", "both.csv", exists.arg(root + "/both.csv") },
        { "plain.csv", "plain.csv", exists.arg(root + "/plain.csv") },
        { "folder/../far.csv", "folder/../far.csv", exists.arg(root + "/real/far.csv") },
        { "dang.csv", "dang.csv", toNothing.arg(dir.filePath("dang.csv"), root + "/nowhere.txt") },
        { "dang", "dang.csv", toNothing.arg(dir.filePath("dang.csv"), root + "/nowhere.txt") },
        { "link.csv", "link.csv", link.arg(dir.filePath("link.csv"), root + "/plain.csv") },
        { "new", "new.csv", {} },
        { "new.CSV", "new.CSV", {} },
        { "folder/../far2", "folder/../far2.csv", {} },
    };
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool asked = !c.question.isEmpty();
        for (const int answer : { 1, 0 }) { // Cancel, then OK
            script.clearShown();
            script.saveFileNames = { dir.filePath(c.typed) };
            script.questionAnswers = { answer };
            const QString chosen = AskForSaveFile("Export Table", dir.filePath("t.csv"), type, ".csv");
            const bool written = !asked || answer == 0;
            EXPECT_EQ(chosen, written ? dir.filePath(c.written) : QString());
            // Cancel goes back to the dialog with the name as typed (cancelled here).
            ASSERT_EQ(script.shown.size(), asked ? (written ? 2 : 3) : 1);
            if (asked) {
                EXPECT_TRUE(script.shown[1].asksToReplace());
                EXPECT_EQ(script.shown[1].text, c.question);
            }
            if (!written) {
                EXPECT_EQ(script.shown[2].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
                EXPECT_EQ(script.shown[2].detail, dir.filePath(c.typed));
            }
        }
    }
    SetUserInteraction(nullptr);
}
