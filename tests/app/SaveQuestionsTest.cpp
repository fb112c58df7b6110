#include "app/SaveQuestions.h"

#include "ScriptedUserInteraction.h"
#include "app/FileTypes1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One question before a file is replaced, about the name that will be written,
// whatever stands there: a file, a link, or a link that leads nowhere (named by
// the file the link leads to, which is the file written); Cancel
// opens the dialog again with the name as typed. A file named as typed, before
// the suffix is added, is not written and not asked about.
TEST(SaveQuestions, EveryExistingFinalNameIsAskedAboutOnce)
{
    QTemporaryDir dir;
    const auto put = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write("precious") == 8;
    };
    ASSERT_TRUE(put("tab"));
    ASSERT_TRUE(put("both"));
    ASSERT_TRUE(put("both.csv"));
    ASSERT_TRUE(put("plain.csv"));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere.txt"), dir.filePath("dang.csv")));
    ASSERT_TRUE(QFile::link(dir.filePath("plain.csv"), dir.filePath("link.csv")));

    FileType type = FileTypes1::TextPlain();
    type.extensions = QStringLiteral(".csv;") + type.extensions;
    struct Case {
        const char* typed;
        const char* written;
        bool asked;
        const char* named = nullptr; // where a link leads: the file the question names
    };
    const Case cases[] = {
        { "tab", "tab.csv", false },
        { "both", "both.csv", true },
        { "plain.csv", "plain.csv", true },
        { "dang.csv", "dang.csv", true, "nowhere.txt" },
        { "dang", "dang.csv", true, "nowhere.txt" },
        { "link.csv", "link.csv", true, "plain.csv" },
        { "new", "new.csv", false },
        { "new.CSV", "new.CSV", false },
    };
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const int answer : { 1, 0 }) { // Cancel, then OK
            script.clearShown();
            script.saveFileNames = { dir.filePath(c.typed) };
            script.questionAnswers = { answer };
            const QString chosen = AskForSaveFile("Export Table", dir.filePath("t.csv"), type, ".csv");
            const bool written = !c.asked || answer == 0;
            EXPECT_EQ(chosen, written ? dir.filePath(c.written) : QString());
            // Cancel goes back to the dialog with the name as typed (cancelled here).
            ASSERT_EQ(script.shown.size(), c.asked ? (written ? 2 : 3) : 1);
            if (c.asked) {
                EXPECT_TRUE(script.shown[1].asksToReplace());
                const QString named
                    = c.named ? QDir(dir.path()).canonicalPath() + '/' + c.named : QString::fromUtf8(c.written);
                EXPECT_EQ(script.shown[1].text,
                    QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(named));
            }
            if (!written) {
                EXPECT_EQ(script.shown[2].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
                EXPECT_EQ(script.shown[2].detail, dir.filePath(c.typed));
            }
        }
    }
    SetUserInteraction(nullptr);
}
