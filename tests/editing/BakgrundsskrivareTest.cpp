#include "editing/Bakgrundsskrivare.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

// A burst of rewrites of two files, each text of another size than the one
// before: whatever the writer skips, each file ends holding the last text it
// was given, and freeing one file's buffers leaves the other writing.
TEST(Bakgrundsskrivare, BurstsOfRewritesEndWithTheNewestText)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("autosaved_a.qorh");
    const QString b = dir.filePath("autosaved_b.qorh");
    QByteArray lastA, lastB;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) {
            lastA = QByteArray((i * 37) % 5000 + 1, char('a' + i % 26));
            lastB = QByteArray((i * 91) % 70000 + 1, char('A' + i % 26));
            Bakgrundsskrivare::skriv(a, lastA);
            Bakgrundsskrivare::skriv(b, lastB);
        }
        EXPECT_FALSE(Bakgrundsskrivare::vanta(a).has_value());
        EXPECT_EQ(readAll(a), lastA);
        if (round == 1)
            Bakgrundsskrivare::slapp(a);
        EXPECT_FALSE(Bakgrundsskrivare::vanta(b).has_value());
        EXPECT_EQ(readAll(b), lastB);
    }
    Bakgrundsskrivare::slapp(a);
    Bakgrundsskrivare::slapp(b);
}

TEST(Bakgrundsskrivare, AFailedWriteIsKnownAfterWaiting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/folder/autosaved_x.qorh");
    Bakgrundsskrivare::skriv(path, "text");
    EXPECT_TRUE(Bakgrundsskrivare::vanta(path).has_value());
    Bakgrundsskrivare::slapp(path);
}
