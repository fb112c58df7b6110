// The backup a write in place makes: who may read it, whether a running save's
// is taken for one a crash left, and which document it is found for.
#include "FilesForTests.h"
#include "files/CacheFolder.h"
#include "files/LeftOverBackups.h"
#include "files/SafeFile.h"
#include "files/WriterRecord.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr uid_t kOwner = 1000;
constexpr uid_t kColleague = 1001;
constexpr gid_t kTeam = 4242;
const QByteArray kNew(64 << 10, 'n');

// A document written in place (it has a second name), holding old.
QString documentWithTwoNames(const QString& folder, const QByteArray& old)
{
    const QString path = folder + "/doc.qorh";
    for (const QString& name : entries(folder))
        QFile::remove(folder + '/' + name);
    EXPECT_TRUE(write(path, old));
    EXPECT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder + "/second").constData()), 0);
    return path;
}

QStringList backupsIn(const QString& folder)
{
    QStringList found;
    for (const QString& name : entries(folder).filter(".elvor-backup-"))
        found.append(folder + '/' + name);
    return found;
}

// A hook for a save in place: it kills the program at its nth system call, or
// at the first write after the document's truncate (the backup made and flushed
// comes first); with failWrite, that write fails instead, and the restore runs.
// With named, files without a name are refused, as on FAT or NFS.
std::function<int(SystemCall)> killingHook(int nth, bool failWrite, bool named = false)
{
    return [nth, failWrite, named, calls = 0, backedUp = false, truncated = false, failed = false](
               SystemCall call) mutable {
        if (++calls == nth || (nth == 0 && truncated && call == SystemCall::Write))
            ::raise(SIGKILL);
        if (named && call == SystemCall::OpenUnnamed)
            return EOPNOTSUPP;
        if (failWrite && truncated && !failed && call == SystemCall::Write) {
            failed = true;
            return EIO;
        }
        truncated = truncated || (backedUp && call == SystemCall::Truncate);
        backedUp = backedUp || call == SystemCall::Flush;
        return 0;
    };
}

// A save of path by user (also in group memberOf) in a child that hook may kill:
// asUser's answer (-1 where it was killed, 0 where it ran to its end).
int saveAs(uid_t user, gid_t memberOf, const QString& path, std::function<int(SystemCall)> hook)
{
    return asUser(
        user,
        [&] {
            // The usual creation mask: a backup that must be named at once is
            // made with the document's mode less it, for the two calls until its
            // rights are set (and empty until then).
            ::umask(022);
            SetSystemCallHookForTests(hook);
            WriteFileSafely(path, kNew, nullptr, Flush::Now, Replacing::Confirmed);
            return 0;
        },
        memberOf);
}

} // namespace

// A backup gets the document's mode (not its special bits) and group, so whoever
// may read the document may read its old content; where the group cannot be
// given, its own group gets what others get, and never more than the document.
TEST(Backup, HasTheDocumentsModeAndGroup)
{
    QTemporaryDir dir;
    const struct {
        mode_t document;
        bool groupGiven;
        mode_t backup;
    } cases[] = {
        { 0664, true, 0664 },
        { 0640, true, 0640 },
        { 06750, true, 0750 },
        { 0664, false, 0644 },
        { 0640, false, 0600 },
        { 0606, false, 0666 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.document << (c.groupGiven ? " given" : " refused"));
        const QString path = documentWithTwoNames(dir.path(), "old");
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, kTeam), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.document), 0);
        std::optional<struct stat> seen;
        QByteArray held;
        bool backedUp = false;
        const SystemCallHook hook([&](SystemCall call) {
            if (call == SystemCall::Owner && !c.groupGiven)
                return EPERM;
            if (call == SystemCall::Truncate && backedUp && !seen) {
                const QStringList backups = backupsIn(dir.path());
                EXPECT_EQ(backups.size(), 1);
                if (!backups.isEmpty()) {
                    seen = statusOf(backups.first());
                    held = read(backups.first());
                }
            }
            backedUp = backedUp || call == SystemCall::Flush;
            return 0;
        });
        ASSERT_TRUE(WriteFileSafely(path, "new", nullptr, Flush::Now, Replacing::Confirmed));
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(held, "old");
        EXPECT_EQ(seen->st_mode & 07777, c.backup);
        EXPECT_EQ(seen->st_gid, c.groupGiven ? kTeam : 0);
        EXPECT_EQ(read(path), "new");
        EXPECT_EQ(backupsIn(dir.path()), QStringList());
    }
}

// The owner's document in a shared group folder: a colleague's save is killed
// at each of its system calls, or, its write failing, at each call of the
// restore, also where the file system makes no file without a name. The
// document then holds the old or the new content whole, or the owner is offered
// a backup that holds the old whole; every backup offered the owner can read.
TEST(Backup, AColleaguesKilledSaveLeavesTheOldContentForTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the colleague and the owner are other users";
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chown(folder.constData(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(folder.constData(), 02775), 0);
    const QByteArray old(256 << 10, 'o');
    int runs = 0;
    int onlyInBackup = 0;
    for (const auto& [failWrite, named] :
        { std::pair(false, false), { true, false }, { false, true }, { true, true } }) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(testing::Message()
                << (failWrite ? "restore, " : "save, ") << (named ? "named, " : "") << "killed at call #" << nth);
            const QString path = documentWithTwoNames(dir.path(), old);
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kTeam), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
            const int colleague = saveAs(kColleague, kTeam, path, killingHook(nth, failWrite, named));
            if (colleague == 0)
                break;
            ASSERT_EQ(colleague, -1);
            ++runs;
            const QByteArray now = read(path);
            const bool documentWhole = now == old || now == kNew;
            onlyInBackup += documentWhole ? 0 : 1;
            // 0: found whole and readable; 1: the document is not whole and no
            // backup of it is; 2: a backup found that the owner cannot read.
            const int owner = asUser(
                kOwner,
                [&] {
                    bool backupWhole = false;
                    for (const LeftOverBackup& backup : LeftOverBackupsOf(path)) {
                        if (backup.unreadable != 0)
                            return 2;
                        backupWhole = backupWhole || read(backup.path) == old;
                    }
                    return documentWhole || backupWhole ? 0 : 1;
                },
                kTeam);
            EXPECT_EQ(owner, 0);
        }
    }
    EXPECT_GT(onlyInBackup, 0);
    std::printf("%d colleague's saves killed, %d left the old content only in the backup\n", runs, onlyInBackup);
}

// A backup held by a save still running in another program is not offered as
// one that a crash left, however old: where the file system takes no lock, its
// writer's record tells, with each answer a refused lock may give. Once the save
// ends, its backup is gone; a killed save's backup is offered at once.
TEST(Backup, ARunningSavesBackupIsNotTakenForALeftOverAKilledOnesIsOfferedAtOnce)
{
    QTemporaryDir dir;
    for (const int refused : { 0, ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL }) {
        for (const bool killed : { false, true }) {
            SCOPED_TRACE(testing::Message() << "locks refused with " << refused << (killed ? ", killed" : ""));
            const QString path = documentWithTwoNames(dir.path(), "old");
            int paused[2];
            int go[2];
            ASSERT_EQ(::pipe(paused), 0);
            ASSERT_EQ(::pipe(go), 0);
            const auto hookRefusing
                = [refused](SystemCall call) { return refused != 0 && call == SystemCall::Lock ? refused : 0; };
            const pid_t writer = ::fork();
            if (writer == 0) {
                ::alarm(20);
                bool backedUp = false;
                SetSystemCallHookForTests([&](SystemCall call) {
                    // Made and flushed: the document's truncate comes next.
                    if (call == SystemCall::Truncate && backedUp) {
                        char c = 0;
                        if (::write(paused[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1)
                            ::_exit(2);
                        backedUp = false;
                    }
                    backedUp = backedUp || call == SystemCall::Flush;
                    return hookRefusing(call);
                });
                ::_exit(WriteFileSafely(path, "new", nullptr, Flush::Now, Replacing::Confirmed) ? 0 : 1);
            }
            char byte = 0;
            ASSERT_EQ(::read(paused[0], &byte, 1), 1);
            ASSERT_EQ(backupsIn(dir.path()).size(), 1);
            int status = 0;
            if (killed) {
                ASSERT_EQ(::kill(writer, SIGKILL), 0);
                ASSERT_EQ(::waitpid(writer, &status, 0), writer);
            }
            {
                const SystemCallHook hook(hookRefusing);
                // Age is no evidence: an hour on, the running save's backup is still its own.
                for (const qint64 later : { 0, 3600 }) {
                    Clock::setNowForTests(QDateTime::currentDateTime().addSecs(later));
                    const QList<LeftOverBackup> found = LeftOverBackupsOf(path);
                    EXPECT_EQ(found.size(), killed ? 1 : 0);
                    if (killed && !found.isEmpty())
                        EXPECT_EQ(read(found.first().path), "old");
                }
                Clock::setNowForTests(std::nullopt);
            }
            if (!killed) {
                ASSERT_EQ(::write(go[1], &byte, 1), 1);
                ASSERT_EQ(::waitpid(writer, &status, 0), writer);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                EXPECT_EQ(read(path), "new");
                EXPECT_EQ(backupsIn(dir.path()), QStringList());
                // Nothing of the save stays: its record went with its backup.
                EXPECT_EQ(entries(dir.path()), QStringList({ "doc.qorh", "second" }));
            }
            for (const int end : { paused[0], paused[1], go[0], go[1] })
                ::close(end);
        }
    }
}

// A backup whose writer nothing tells (another host's save, or one without a
// record) is offered where no lock can be asked, never hidden.
TEST(Backup, OneWhoseWriterCannotBeKnownIsOffered)
{
    QTemporaryDir dir;
    const QString path = documentWithTwoNames(dir.path(), "old");
    const QString backup = dir.filePath(".doc.qorh.elvor-backup-abcdef");
    ASSERT_TRUE(write(backup, "old"));
    const SystemCallHook hook([](SystemCall call) { return call == SystemCall::Lock ? ENOLCK : 0; });
    ASSERT_EQ(LeftOverBackupsOf(path).size(), 1);
    // A record of a program on another computer, with this process's id.
    const Descriptor folder(::open(QFile::encodeName(dir.path()).constData(), O_PATH | O_DIRECTORY));
    {
        WriterRecord record;
        ASSERT_EQ(record.make(folder.get(), ".doc.qorh.elvor-backup-abcdef"), 0);
        EXPECT_EQ(LeftOverBackupsOf(path).size(), 0);
        const QStringList records = entries(dir.path()).filter(".elvor-writer-");
        ASSERT_EQ(records.size(), 1);
        QByteArray text = read(dir.filePath(records.first()));
        const qsizetype host = text.indexOf("\nhost ") + 6;
        text.insert(host, "elsewhere-");
        ASSERT_TRUE(write(dir.filePath(records.first()), text));
        EXPECT_EQ(WriterOf(backup), Writer::Unknown);
        EXPECT_EQ(LeftOverBackupsOf(path).size(), 1);
    }
}

// Where the document's folder takes no new file, the backup goes to the user's
// cache folder under a name of that folder's: a document of the same name in
// another such folder is never offered it.
TEST(Backup, OneInTheCacheFolderIsFoundForItsOwnDocumentOnly)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the user of the read-only folders is another user";
    QTemporaryDir cache;
    ASSERT_EQ(::chmod(QFile::encodeName(cache.path()).constData(), 0777), 0);
    const std::optional<QByteArray> cacheHome
        = qEnvironmentVariableIsSet("XDG_CACHE_HOME") ? std::optional(qgetenv("XDG_CACHE_HOME")) : std::nullopt;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const auto restore = qScopeGuard([&] {
        if (cacheHome)
            qputenv("XDG_CACHE_HOME", *cacheHome);
        else
            qunsetenv("XDG_CACHE_HOME");
    });
    QTemporaryDir first;
    QTemporaryDir second;
    QStringList documents;
    for (const QTemporaryDir* folder : { &first, &second }) {
        const QString path = folder->filePath("d.qorh");
        ASSERT_TRUE(write(path, QFile::encodeName(folder->path())));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kColleague, kColleague), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder->path()).constData(), 0755), 0);
        documents.append(path);
    }
    // Killed after the truncate, in each folder in turn.
    for (const QString& path : documents) {
        EXPECT_EQ(saveAs(kColleague, kColleague, path, killingHook(0, false)), -1);
        EXPECT_EQ(read(path), "");
    }
    for (const QString& path : documents) {
        SCOPED_TRACE(path.toStdString());
        const QList<LeftOverBackup> found = LeftOverBackupsOf(path);
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found.first().path.startsWith(CacheFolder() + '/'));
        EXPECT_EQ(read(found.first().path), QFile::encodeName(QFileInfo(path).path()));
        EXPECT_EQ(found.first().owner, kColleague);
    }
    EXPECT_EQ(entries(first.path()), QStringList { "d.qorh" });
}
