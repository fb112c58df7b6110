// The check that another program has written a document file since this one read
// or wrote it: the fingerprint of the bytes in memory and the file read in pieces
// must agree, and one byte changed anywhere is a change.
#include "files/FileFingerprint.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(FileFingerprint, AFileHasChangedWhenAnyOfItsBytesHas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("analysis.qorh");
    // Longer than one piece that the file is read in, so the last byte lies in a later piece.
    const QByteArray stor = QByteArray("<root>0123456789</root>\n").repeated(10'000);
    QByteArray sistaAndrad = stor;
    sistaAndrad.back() = '\r';
    QByteArray forstaAndrad = stor;
    forstaAndrad.front() = '(';
    const struct {
        const char* namn;
        QByteArray last; // what the fingerprint was taken of
        QByteArray paDisken;
        bool andrad;
    } fall[] = {
        { "the same bytes", stor, stor, false },
        { "an empty file", QByteArray(), QByteArray(), false },
        { "the last byte changed", stor, sistaAndrad, true },
        { "the first byte changed", stor, forstaAndrad, true },
        { "one byte more", stor, stor + ' ', true },
    };
    const auto holds = [&path](const FileFingerprint& fingerprint) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        const bool same = FileHolds(fd, QFile(path).size(), fingerprint);
        ::close(fd);
        return same;
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        QFile fil(path);
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(fil.write(f.paDisken), f.paDisken.size());
        fil.close();
        EXPECT_EQ(!holds(FileFingerprint::of(f.last)), f.andrad);
    }
    EXPECT_NE(FileFingerprint::of(stor), FileFingerprint::of(sistaAndrad));
    // Nothing recorded is a change.
    EXPECT_FALSE(holds(FileFingerprint()));
}
