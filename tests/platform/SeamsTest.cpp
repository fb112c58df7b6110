#include "ScriptedUserInteraction.h"
#include "platform/Clock.h"
#include "platform/SafeFile.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// The write that every edit makes: the file is in place when the call returns,
// whatever stood at its name before, and nothing else is left in the folder.
TEST(SafeFile, AFileFlushedLaterReplacesWhatStoodAtItsName)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    const QString path = dir.filePath("autosave.qorh");
    for (const QByteArray& text : {QByteArray("new"), QByteArray("rewritten"), QByteArray()}) {
        ASSERT_TRUE(WriteFileSafely(path, text, nullptr, Flush::Later));
        EXPECT_EQ(read(path), text);
        // What stood at the name before is deleted in the background.
        FinishBackgroundFileWork();
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"autosave.qorh"});
    }

    // A link is replaced by the file; what it pointed to is left alone.
    const QString other = dir.filePath("other.qorh");
    ASSERT_TRUE(WriteFileSafely(other, "other"));
    const QString link = dir.filePath("link.qorh");
    ASSERT_TRUE(QFile::link(other, link));
    ASSERT_TRUE(WriteFileSafely(link, "through", nullptr, Flush::Later));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(link), "through");
    EXPECT_EQ(read(other), "other");

    // A folder at the name is no file to replace: the write fails and the folder stays.
    const QString folderPath = dir.filePath("folder.qorh");
    ASSERT_TRUE(folder.mkdir("folder.qorh"));
    QString error;
    EXPECT_FALSE(WriteFileSafely(folderPath, "x", &error, Flush::Later));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
    FinishBackgroundFileWork();
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"autosave.qorh", "folder.qorh", "link.qorh", "other.qorh"}));
}

// A document saved again keeps what its owner set: the file's permissions, and a
// link stays a link with the new content in the file it names. A new file gets the
// permissions of any new file, not those of a private scratch file.
TEST(SafeFile, ASaveKeepsPermissionsAndLinks)
{
    QTemporaryDir dir;
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    QFile reference(dir.filePath("reference"));
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    reference.close();
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(WriteFileSafely(path, "first"));
    EXPECT_EQ(QFileInfo(path).permissions(), QFileInfo(reference.fileName()).permissions());

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions set = QFileInfo(path).permissions();
    ASSERT_TRUE(WriteFileSafely(path, "second"));
    EXPECT_EQ(QFileInfo(path).permissions(), set);

    const QString link = dir.filePath("link.qorh");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(WriteFileSafely(link, "through"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(path), "through");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"doc.qorh", "link.qorh", "reference"}));
}

// Only the names the safe write gives its temporary files count as its left-overs:
// a user's own copies beside the file ("backup") are not touched.
TEST(SafeFile, LeftOverTemporaryFilesAreTheWritesOwnNames)
{
    QTemporaryDir dir;
    for (const char* name : {"doc.qorh", "doc.qorh.elvor-ab12CD", "doc.qorh.ab12CD", "doc.qorh.backup", "doc.qorh.bak",
                             "doc.qorh.elvor-ab12CD7", "doc.qorh.elvor-ab-2CD", "doc.qorhx.elvor-ab12CD",
                             "xdoc.qorh.elvor-ab12CD"})
        ASSERT_TRUE(WriteFileSafely(dir.filePath(name), "x"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("doc.qorh.elvor-Folder"));
    EXPECT_EQ(LeftOverTemporaryFiles(dir.filePath("doc.qorh")), QStringList{dir.filePath("doc.qorh.elvor-ab12CD")});
}

// A file written by someone else goes to a name beside the target, which stays
// as it was until the finished file is put in its place.
TEST(SafeFile, AReplacementTouchesTheTargetOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("job.pdf");
    auto read = [](const QString& p) {
        QFile file(p);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    auto write = [](const QString& p, const QByteArray& text) {
        QFile file(p);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    ASSERT_TRUE(WriteFileSafely(path, "old"));
    {
        SafeFileReplacement abandoned(path);
        ASSERT_FALSE(abandoned.temporaryName().isEmpty());
        ASSERT_TRUE(write(abandoned.temporaryName(), "half"));
    }
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"job.pdf"});

    SafeFileReplacement done(path);
    ASSERT_TRUE(write(done.temporaryName(), "new"));
    EXPECT_EQ(read(path), "old");
    ASSERT_TRUE(done.commit());
    EXPECT_EQ(read(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"job.pdf"});

    SafeFileReplacement nowhere(dir.filePath("no/folder/job.pdf"));
    EXPECT_TRUE(nowhere.temporaryName().isEmpty());
    EXPECT_FALSE(nowhere.commit());
}

// The finished file is no more private than the program's other files: a new one
// gets the permissions a safe write gives under the same creation mask, one that
// takes an existing file's place keeps that file's permissions.
TEST(SafeFile, AReplacementGetsThePermissionsOfTheFileItReplacesOrOfANewFile)
{
    QTemporaryDir dir;
    const auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
    };
    const auto replace = [](const QString& path) {
        SafeFileReplacement job(path);
        QFile file(job.temporaryName());
        return file.open(QIODevice::WriteOnly) && file.write("new") == 3 && (file.close(), job.commit());
    };
    const mode_t before = ::umask(027);
    ASSERT_TRUE(WriteFileSafely(dir.filePath("export.csv"), "x"));
    ASSERT_TRUE(replace(dir.filePath("new.pdf")));
    ::umask(before);
    EXPECT_EQ(mode(dir.filePath("export.csv")), 0640u);
    EXPECT_EQ(mode(dir.filePath("new.pdf")), 0640u);

    for (const mode_t existing : {0600u, 0644u, 0664u, 0755u}) {
        const QString path = dir.filePath(QStringLiteral("old%1.pdf").arg(existing, 0, 8));
        ASSERT_TRUE(WriteFileSafely(path, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), existing), 0);
        ASSERT_TRUE(replace(path));
        EXPECT_EQ(mode(path), existing) << std::oct << existing;
    }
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
