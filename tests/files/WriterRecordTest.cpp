// Who writes a copy, where no lock tells: the record beside it.
#include "files/WriterRecord.h"

#include "FilesForTests.h"
#include "files/SafeFile.h"

#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The record's text with the field `key` set to value (added where it is missing, removed where value is empty).
QByteArray withField(const QByteArray& text, const QByteArray& key, const QByteArray& value)
{
    QList<QByteArray> lines = text.split('\n');
    bool found = false;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].startsWith(key + ' ')) {
            found = true;
            if (value.isEmpty())
                lines.removeAt(i);
            else
                lines[i] = key + ' ' + value;
        }
    }
    if (!found && !value.isEmpty())
        lines.insert(1, key + ' ' + value);
    return lines.join('\n');
}

// The id of a process that has ended (and been waited for).
QByteArray endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QByteArray::number(child);
}

} // namespace

// The writer runs only while the very process that made the record runs on this
// host in this boot: another start of the machine, an ended process or another
// process with its id is gone; another host, another process namespace, no
// record or one that cannot be read cannot be known.
TEST(WriterRecord, TellsARunningWriterFromAGoneOne)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("autosaved_ELVOR-data_2026121293001.qorh");
    ASSERT_TRUE(write(copy, "analysis"));
    EXPECT_EQ(WriterOf(copy), Writer::Unknown);
    const Descriptor folder(::open(QFile::encodeName(dir.path()).constData(), O_PATH | O_DIRECTORY));
    WriterRecord record;
    ASSERT_EQ(record.make(folder.get(), "autosaved_ELVOR-data_2026121293001.qorh"), 0);
    // A second record for the same copy: the name is another writer's.
    WriterRecord second;
    EXPECT_EQ(second.make(folder.get(), "autosaved_ELVOR-data_2026121293001.qorh"), EEXIST);
    EXPECT_EQ(WriterOf(copy), Writer::Running);
    const QStringList records = entries(dir.path()).filter(".elvor-writer-");
    ASSERT_EQ(records.size(), 1);
    const QString recordPath = dir.filePath(records.first());
    const QByteArray made = read(recordPath);

    const struct {
        const char* what;
        QByteArray key;
        QByteArray value;
        Writer writer;
    } cases[] = {
        { "as made", "pid", QByteArray::number(::getpid()), Writer::Running },
        { "another process with its id", "start", "1", Writer::Gone },
        { "an ended process", "pid", endedProcess(), Writer::Gone },
        { "an earlier boot", "boot", "00000000-0000-0000-0000-000000000000", Writer::Gone },
        { "another host", "host", "elsewhere.example", Writer::Unknown },
        { "another process namespace", "pidns", "pid:[1]", Writer::Unknown },
        { "no process id", "pid", "", Writer::Unknown },
        { "process id 0 (never signalled: it is the whole group)", "pid", "0", Writer::Unknown },
        { "a negative process id", "pid", "-1", Writer::Unknown },
        { "no start", "start", "", Writer::Unknown },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write(recordPath, withField(made, c.key, c.value)));
        EXPECT_EQ(WriterOf(copy), c.writer);
    }
    ASSERT_TRUE(write(recordPath, "not a record\npid 1\n"));
    EXPECT_EQ(WriterOf(copy), Writer::Unknown);

    // A record whose writer has gone is left over: a new writer takes the name.
    ASSERT_TRUE(write(recordPath, withField(made, "pid", endedProcess())));
    EXPECT_EQ(second.make(folder.get(), "autosaved_ELVOR-data_2026121293001.qorh"), 0);
    EXPECT_EQ(WriterOf(copy), Writer::Running);
    second.remove();
    EXPECT_EQ(entries(dir.path()), QStringList { "autosaved_ELVOR-data_2026121293001.qorh" });
}

// A process's record tells that it runs for as long as it does, and that it is
// gone once it was killed; records of gone writers whose copy went are cleared.
TEST(WriterRecord, AKilledWritersRecordSaysItIsGone)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(".doc.qorh.elvor-backup-abcdef");
    ASSERT_TRUE(write(copy, "old"));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::alarm(20);
        const Descriptor folder(::open(QFile::encodeName(dir.path()).constData(), O_PATH | O_DIRECTORY));
        WriterRecord record;
        const char made = record.make(folder.get(), ".doc.qorh.elvor-backup-abcdef") == 0 ? 1 : 0;
        if (::write(ready[1], &made, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char made = 0;
    ASSERT_EQ(::read(ready[0], &made, 1), 1);
    ASSERT_EQ(made, 1);
    EXPECT_EQ(WriterOf(copy), Writer::Running);
    RemoveLeftOverTemporaryFiles(dir.path());
    EXPECT_EQ(entries(dir.path()).size(), 2);
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    // Ended but not yet reaped (a parent that waits late): its id still answers,
    // yet it writes nothing any more.
    siginfo_t ended {};
    ASSERT_EQ(::waitid(P_PID, id_t(writer), &ended, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(WriterOf(copy), Writer::Gone);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_EQ(WriterOf(copy), Writer::Gone);
    // Its copy still there: the record stays with it.
    RemoveLeftOverTemporaryFiles(dir.path());
    EXPECT_EQ(entries(dir.path()).size(), 2);
    ASSERT_TRUE(QFile::remove(copy));
    RemoveLeftOverTemporaryFiles(dir.path());
    EXPECT_EQ(entries(dir.path()), QStringList());
    ::close(ready[0]);
    ::close(ready[1]);
}
