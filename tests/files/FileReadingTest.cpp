// A regular file is read byte for byte whatever its size against the sizes of the
// pieces it is read in, as it was when it was opened. The fingerprint taken as it
// is read is that of the bytes read.
#include "files/FileReading.h"

#include "FilesForTests.h"
#include "files/NotRead.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

// Bytes that differ from their neighbours, so that a piece read twice, left out
// or moved shows.
QByteArray Numbered(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

// Runs `between` after each read, before the file is read further; takes the
// file's start after `acceptAt` reads (never at 0), as a reader that knows its
// kind by the first piece does.
class BetweenReads : public StartCheck
{
public:
    explicit BetweenReads(std::function<void(int reads)> between, int acceptAt = 0)
        : m_between(std::move(between))
        , m_acceptAt(acceptAt)
    {
    }
    StartVerdict verdict(QByteArrayView) override
    {
        m_between(++m_reads);
        return m_reads == m_acceptAt ? StartVerdict::Accept : StartVerdict::NeedMore;
    }

private:
    std::function<void(int)> m_between;
    int m_acceptAt;
    int m_reads = 0;
};

constexpr qsizetype kRead = 64 * 1024; // while the start is told
constexpr qsizetype kPiece = 256 * 1024; // after

} // namespace

TEST(FileReading, EverySizeAroundOneReadArrivesByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    for (const qsizetype size : { qsizetype(0), qsizetype(1), kRead - 1, kRead, kRead + 1, 3 * kRead + 5, kPiece - 1,
             kPiece, kPiece + 1, 3 * kPiece + 5 }) {
        SCOPED_TRACE(size);
        const QByteArray bytes = Numbered(size, int(size));
        ASSERT_TRUE(write(path, bytes));
        // Small pieces to the end, large ones from the start, and the small first
        // piece then large ones that every document read takes.
        BetweenReads neverTold([](int) {});
        BetweenReads toldByTheFirst([](int) {}, 1);
        for (StartCheck* start : { static_cast<StartCheck*>(nullptr), static_cast<StartCheck*>(&neverTold),
                 static_cast<StartCheck*>(&toldByTheFirst) }) {
            const FileContent content = ReadRegularFile(path, start);
            EXPECT_TRUE(content.read);
            EXPECT_EQ(content.data, bytes);
            EXPECT_EQ(content.fingerprint, FileFingerprint::of(bytes));
        }
    }
}

// The file as it was when opened is read, or none of it: one that grows, shrinks
// or is written in place while it is read is refused as changed, never followed
// to the end it has by then nor taken half old and half new.
TEST(FileReading, AFileWrittenWhileReadIsRefusedAsChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    const QByteArray first = Numbered(2 * kRead + 7, 1);
    const auto append = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write("more"), 4);
    };
    const auto shrink = [&] { ASSERT_TRUE(QFile::resize(path, kRead / 2)); };
    // The same size, written over: told by the modification time it leaves.
    const auto rewrite = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write("new"), 3);
        file.close();
        const timespec times[2] = { { 0, UTIME_OMIT }, { 1'000'000'000, 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    };
    const struct {
        const char* change;
        std::function<void()> make;
        int afterRead; // the last of the file's three reads holds its last byte
    } cases[] = {
        { "grown", append, 1 },
        { "grown after its last byte was read", append, 3 },
        { "cut short", shrink, 1 },
        { "written over", rewrite, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(write(path, first));
        BetweenReads change([&](int reads) {
            if (reads == c.afterRead)
                c.make();
        });
        const FileContent content = ReadRegularFile(path, &change);
        EXPECT_FALSE(content.read);
        EXPECT_TRUE(content.changedWhileRead);
        EXPECT_TRUE(content.data.isEmpty());
        EXPECT_FALSE(content.fingerprint.recorded());
    }
}

// A file over the largest size read is refused by its size before any of it is
// read; one of that size is read (here refused by its first bytes). Sparse files,
// which cost no disk.
TEST(FileReading, AFileOverTheLargestSizeIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    ASSERT_TRUE(write(path, "<root>"));
    for (const qint64 size : { kLargestFileRead + 1, qint64(1) << 30, kLargestFileRead }) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(QFile::resize(path, size));
        int reads = 0;
        const SystemCallHook count([&](SystemCall call) {
            reads += call == SystemCall::Read;
            return 0;
        });
        class RefuseAtOnce : public StartCheck
        {
            StartVerdict verdict(QByteArrayView) override { return StartVerdict::Refuse; }
        } refuse;
        const FileContent content = ReadRegularFile(path, &refuse);
        EXPECT_EQ(content.size, size);
        EXPECT_EQ(content.tooLarge, size > kLargestFileRead);
        EXPECT_EQ(content.wrongStart, size <= kLargestFileRead);
        EXPECT_EQ(reads, size > kLargestFileRead ? 0 : 1);
    }
}

// A size just past the bound shows figures that differ, to the byte if need be.
TEST(FileReading, ASizePastTheBoundIsToldInFiguresThatDiffer)
{
    for (const qint64 storlek : { kLargestFileRead + 1, kLargestFileRead + 60'000, kLargestFileRead * 2 }) {
        const auto [mb, grans] = MegabytesApart(storlek, kLargestFileRead);
        EXPECT_NE(mb, grans) << storlek;
        EXPECT_EQ(mb.toDouble() * 1e6 > grans.toDouble() * 1e6, true) << mb.toStdString();
    }
    EXPECT_EQ(MegabytesApart(kLargestFileRead * 2, kLargestFileRead),
        std::pair(QStringLiteral("1342.2"), QStringLiteral("671.1")));
}
