#include "files/FileTarget.h"

#include "files/FileDestination.h"
#include "files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Links are followed to the file they lead to, in the folders too; one that leads
// nowhere to the name it points to where its folder is there, else it is the
// name; a name not yet there is its folder as it leads. The folder of a name
// follows the same walk.
TEST(FileTarget, ANameLeadsWhereItsLinksGo)
{
    QTemporaryDir tmp;
    const QString root = QDir(tmp.path()).canonicalPath();
    const auto at = [&](const QString& name) { return root + '/' + name; };
    ASSERT_TRUE(QDir(root).mkpath("real/sub"));
    QFile file(at("real/sub/file.qorh"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(at("real/sub/file.qorh"), at("link.qorh")));
    ASSERT_TRUE(QFile::link("link.qorh", at("chain.qorh"))); // relative
    ASSERT_TRUE(QFile::link(at("real/sub"), at("folder")));
    ASSERT_TRUE(QFile::link(at("real/sub/none.qorh"), at("dangling.qorh")));
    ASSERT_TRUE(QFile::link(at("gone/deeper/none.qorh"), at("far.qorh")));
    ASSERT_TRUE(QFile::link(at("loop2"), at("loop1")));
    ASSERT_TRUE(QFile::link(at("loop1"), at("loop2")));
    const QList<std::pair<QString, QString>> cases = {
        { at("real/sub/file.qorh"), at("real/sub/file.qorh") },
        { at("real/./sub/../sub/file.qorh"), at("real/sub/file.qorh") },
        { at("link.qorh"), at("real/sub/file.qorh") },
        { at("chain.qorh"), at("real/sub/file.qorh") },
        { at("folder/file.qorh"), at("real/sub/file.qorh") },
        { at("folder/new.qorh"), at("real/sub/new.qorh") },
        { at("dangling.qorh"), at("real/sub/none.qorh") },
        { at("far.qorh"), at("far.qorh") },
        { at("nothing/here.qorh"), at("nothing/here.qorh") },
        { at("loop1"), at("loop1") },
        { "/", "/" },
    };
    for (const auto& [path, target] : cases)
        EXPECT_EQ(WhereNameLeads(path), target) << path.toStdString();

    // The folder that holds a name (the one a dialog proposes) as the system walks
    // it: ".." after a linked folder is the link target's parent, where a lexical
    // clean-up would give the link's own folder; a link at the end is not
    // followed; a folder that is not there is none.
    const QList<std::pair<QString, QString>> folders = {
        { at("folder/../x.qorh"), at("real") },
        { at("folder/x.qorh"), at("real/sub") },
        { at("real/./sub/x.qorh"), at("real/sub") },
        { at("link.qorh"), root },
        { at("nothing/here.qorh"), QString() },
    };
    for (const auto& [path, folder] : folders)
        EXPECT_EQ(FolderOfName(path), folder) << path.toStdString();
}

// Every check judges a name as the write does: a name is taken (NameIsTaken)
// exactly when a write that may not replace finds something there, and the file
// a check names (WhereNameLeads) is the one the write puts the content in. A
// link on the way that the write refuses (another user's, in a shared sticky
// folder) is not followed by the checks either.
TEST(FileTarget, TheChecksJudgeANameAsTheWriteDoes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a link of another user";
    QTemporaryDir tmp;
    const QString root = QDir(tmp.path()).canonicalPath();
    const auto at = [&](const QString& name) { return root + '/' + name; };
    ASSERT_TRUE(QDir(root).mkpath("real/sub"));
    ASSERT_TRUE(QDir(root).mkpath("sticky"));
    ASSERT_EQ(::chmod(QFile::encodeName(at("sticky")).constData(), 01777), 0);
    ASSERT_TRUE(QFile::link(at("real/sub/file.qorh"), at("link.qorh")));
    ASSERT_TRUE(QFile::link(at("real/sub/none.qorh"), at("dangling.qorh")));
    ASSERT_TRUE(QFile::link(at("real/sub"), at("folder")));
    ASSERT_TRUE(QFile::link(at("real/sub"), at("sticky/planted")));
    ASSERT_EQ(::lchown(QFile::encodeName(at("sticky/planted")).constData(), 1001, 1001), 0);
    ASSERT_TRUE(QFile::link(at("real/sub"), at("sticky/own")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("pipe")).constData(), 0600), 0);
    const QString names[]
        = { "real/sub/file.qorh", "link.qorh", "dangling.qorh", "folder/file.qorh", "folder/../sub/new.qorh",
              "sticky/planted/file.qorh", "sticky/own/file.qorh", "nothing/here.qorh", "pipe", "real", "new.qorh" };
    EXPECT_FALSE(NameIsTaken(QString()));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(at("real/sub/none.qorh"));
        QFile file(at("real/sub/file.qorh"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = at(name);
        const bool taken = NameIsTaken(path);
        const QString leads = WhereNameLeads(path);
        WriteFailure failure;
        const bool written = WriteFileSafely(path, name.toUtf8(), &failure, Flush::Now, Replacing::NotAsked);
        EXPECT_EQ(taken, failure.reason == WriteError::NameTaken || failure.reason == WriteError::NotRegular)
            << int(failure.reason) << " " << failure.error;
        if (failure.reason == WriteError::NameTaken) {
            EXPECT_TRUE(WriteFileSafely(path, name.toUtf8(), &failure, Flush::Now, Replacing::Confirmed));
        }
        if (written || failure.reason == WriteError::NameTaken) {
            QFile result(leads);
            ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << leads.toStdString();
            EXPECT_EQ(result.readAll(), name.toUtf8()) << leads.toStdString();
        }
    }
}
