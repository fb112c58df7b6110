// A regular file is read byte for byte whatever its size against the sizes of the
// pieces it is read in, and also when it grows or shrinks while it is read: the
// reading goes on to the end the file has then. The fingerprint taken as it is
// read is that of the bytes read.
#include "platform/FileReading.h"

#include "FilesForTests.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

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

TEST(FileReading, AFileThatChangesSizeWhileReadIsReadToItsEndThen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    const QByteArray first = Numbered(2 * kRead + 7, 1);
    const QByteArray added = Numbered(5 * kRead + 3, 2);
    const auto appendAfterRead = [&](int nth) {
        return [&, nth](int reads) {
            if (reads != nth)
                return;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            ASSERT_EQ(file.write(added), added.size());
        };
    };
    // Grown after the first read, and after the read that took the last byte of
    // the size it had when the reading began (the buffer has no room left then);
    // and after a first read that told the start, read on in large pieces.
    for (const auto& [nth, acceptAt] : { std::pair { 1, 0 }, std::pair { 3, 0 }, std::pair { 1, 1 } }) {
        SCOPED_TRACE(nth);
        SCOPED_TRACE(acceptAt);
        ASSERT_TRUE(write(path, first));
        BetweenReads grow(appendAfterRead(nth), acceptAt);
        const FileContent content = ReadRegularFile(path, &grow);
        EXPECT_TRUE(content.read);
        EXPECT_EQ(content.data, first + added);
        EXPECT_EQ(content.fingerprint, FileFingerprint::of(first + added));
    }

    // Cut short after the first read, to less than it had then and to more.
    for (const qsizetype left : { kRead / 2, kRead + 100 }) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(write(path, first));
        BetweenReads shrink([&](int reads) {
            if (reads == 1) {
                ASSERT_TRUE(QFile::resize(path, left));
            }
        });
        const FileContent content = ReadRegularFile(path, &shrink);
        EXPECT_TRUE(content.read);
        EXPECT_EQ(content.data, first.left(std::max(left, kRead)));
        EXPECT_EQ(content.fingerprint, FileFingerprint::of(content.data));
    }
}
