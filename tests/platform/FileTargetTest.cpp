#include "platform/FileTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Links are followed to the file they lead to, in the folders too; one that leads
// nowhere as far as it goes; a name not yet there is its folder as it leads.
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
        { at("far.qorh"), at("gone/deeper/none.qorh") },
        { at("nothing/here.qorh"), at("nothing/here.qorh") },
        { at("loop1"), at("loop1") },
        { "/", "/" },
    };
    for (const auto& [path, target] : cases)
        EXPECT_EQ(WhereNameLeads(path), target) << path.toStdString();
}
