// What a write does on file systems that lack a facility (no rename that never
// replaces and no second names, as FAT, exFAT and MTP; no files without names)
// and with files that are mostly holes.
#include "FilesForTests.h"
#include "files/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

namespace
{

// As a FUSE FAT file system answers: no O_TMPFILE, renameat2(RENAME_NOREPLACE)
// refused as EINVAL, linkat as EPERM. `atPlaceholder` runs before the open
// that follows the refused link.
class NoLinksNoExclusiveRename : public SystemCallHook
{
public:
    explicit NoLinksNoExclusiveRename(std::function<void()> atPlaceholder = {})
        : SystemCallHook([this, atPlaceholder](SystemCall call) {
            if (call == SystemCall::OpenUnnamed)
                return EOPNOTSUPP;
            if (call == SystemCall::Rename && renames_++ == 0)
                return EINVAL;
            if (call == SystemCall::Link) {
                linkRefused_ = true;
                return EPERM;
            }
            if (call == SystemCall::Open && linkRefused_ && atPlaceholder) {
                linkRefused_ = false;
                atPlaceholder();
            }
            return 0;
        })
    {
    }

private:
    int renames_ = 0;
    bool linkRefused_ = false;
};

} // namespace

// A new name is taken by a placeholder made only where none stands, and the
// complete file renamed over it; a file that takes the name first stays.
TEST(FileSystems, WithoutLinksANewNameIsTakenByAPlaceholder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("export.csv");
    for (const bool taken : { false, true }) {
        SCOPED_TRACE(taken ? "taken meanwhile" : "free");
        QFile::remove(path);
        WriteFailure failure;
        {
            const NoLinksNoExclusiveRename fat([&] {
                if (taken)
                    write(path, "theirs");
            });
            WriteFileSafely(path, "mine", &failure, Flush::Now, Replacing::NotAsked);
        }
        EXPECT_EQ(failure.reason, taken ? WriteError::NameTaken : WriteError::None);
        EXPECT_EQ(read(path), taken ? "theirs" : "mine");
        EXPECT_EQ(entries(dir.path()), QStringList { "export.csv" });
    }
}

// A print job kept at the replace question keeps its file, on a file system
// without files that have no names too: OK then puts it in place.
TEST(FileSystems, APrintJobWaitingAtTheQuestionKeepsItsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    const NamedTemporaries named;
    SafeFileReplacement job(path);
    ASSERT_TRUE(write(job.outputName(), "%PDF the job"));
    ASSERT_TRUE(write(path, "theirs"));
    WriteFailure failure;
    EXPECT_FALSE(job.commit(Replacing::NotAsked, &failure));
    EXPECT_EQ(failure.reason, WriteError::NameTaken);
    EXPECT_EQ(read(path), "theirs");
    EXPECT_TRUE(job.commit(FileSeenAt(path), &failure)) << failure.systemMessage().toStdString();
    EXPECT_EQ(read(path), "%PDF the job");
    EXPECT_EQ(entries(dir.path()), QStringList { "report.pdf" });
}

// The backup of a file written in place copies only its data: a sparse file's
// holes stay holes, in the backup and in the file put back after a failure.
TEST(FileSystems, TheBackupOfASparseFileKeepsItsHoles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.qorh");
    constexpr off_t kSize = off_t(64) << 20;
    constexpr off_t kSmall = off_t(1) << 20;
    for (const bool failing : { false, true }) {
        SCOPED_TRACE(failing ? "write fails" : "write succeeds");
        QFile::remove(path);
        QFile::remove(dir.filePath("second name"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("head") == 4 && file.seek(kSize - 4)
                && file.write("tail") == 4);
        }
        if (statusOf(path).st_blocks * 512 >= kSmall)
            GTEST_SKIP() << "the file system keeps no holes";
        // A second name: written in place, after a backup.
        ASSERT_EQ(
            ::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("second name")).constData()), 0);
        struct stat backup {
        };
        int truncates = 0;
        bool truncated = false;
        WriteFailure failure;
        {
            const SystemCallHook hook([&](SystemCall call) {
                // The third truncate is the document's, once the backup is complete.
                if (call == SystemCall::Truncate && ++truncates == 3) {
                    truncated = true;
                    for (const QString& name : entries(dir.path()))
                        if (name.contains(".elvor-backup-"))
                            backup = statusOf(dir.filePath(name));
                }
                // The document's first write fails; the old content goes back.
                return call == SystemCall::Write && failing && std::exchange(truncated, false) ? ENOSPC : 0;
            });
            WriteFileSafely(path, "new", &failure, Flush::Now, Replacing::Confirmed);
        }
        EXPECT_EQ(backup.st_size, kSize);
        EXPECT_LT(backup.st_blocks * 512, kSmall);
        EXPECT_EQ(failure.failed(), failing);
        if (failing) {
            const QByteArray back = read(path);
            EXPECT_EQ(back.size(), kSize);
            EXPECT_TRUE(back.startsWith("head") && back.endsWith("tail"));
            EXPECT_LT(statusOf(path).st_blocks * 512, kSmall);
        } else {
            EXPECT_EQ(read(path), "new");
        }
        EXPECT_EQ(entries(dir.path()), QStringList({ "big.qorh", "second name" }));
    }
}

// A backup that cannot be made says in which folder it was to be made.
TEST(FileSystems, AFailedBackupNamesItsFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(write(path, "old"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b")).constData()), 0);
    WriteFailure failure;
    {
        // The first data written is the backup's.
        const SystemCallHook hook([](SystemCall call) { return call == SystemCall::Write ? ENOSPC : 0; });
        EXPECT_FALSE(WriteFileSafely(path, "new", &failure, Flush::Now, Replacing::Confirmed));
    }
    EXPECT_EQ(failure.error, ENOSPC);
    EXPECT_EQ(failure.backupFolder, QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_EQ(read(path), "old");
}
