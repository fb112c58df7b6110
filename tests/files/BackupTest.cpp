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
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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

// The file's access list as getfacl shows it (numbers, no header); "(none)"
// where getfacl could not be run.
QByteArray accessListOf(const QString& path)
{
    const QByteArray command = "getfacl -cn '" + QFile::encodeName(path) + "' 2>/dev/null";
    FILE* shown = ::popen(command.constData(), "r");
    if (!shown)
        return "(none)";
    QByteArray text;
    char buffer[256];
    while (const size_t got = std::fread(buffer, 1, sizeof buffer, shown))
        text.append(buffer, qsizetype(got));
    return ::pclose(shown) == 0 ? text.trimmed() + '\n' : QByteArray("(none)");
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
int saveAs(uid_t user, gid_t memberOf, const QString& path, std::function<int(SystemCall)> hook,
    const Replacing& replacing = Replacing::Confirmed)
{
    return asUser(
        user,
        [&] {
            // The usual creation mask: a backup that must be named at once is
            // made with the document's mode less it, for the two calls until its
            // rights are set (and empty until then).
            ::umask(022);
            SetSystemCallHookForTests(hook);
            WriteFileSafely(path, kNew, nullptr, Flush::Now, replacing);
            return 0;
        },
        memberOf);
}

// The user's cache home set to folder for as long as it lives, then put back.
class CacheHome
{
public:
    explicit CacheHome(const QString& folder)
        : before_(qEnvironmentVariableIsSet("XDG_CACHE_HOME") ? std::optional(qgetenv("XDG_CACHE_HOME")) : std::nullopt)
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder));
    }
    ~CacheHome()
    {
        if (before_)
            qputenv("XDG_CACHE_HOME", *before_);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    CacheHome(const CacheHome&) = delete;
    CacheHome& operator=(const CacheHome&) = delete;

private:
    std::optional<QByteArray> before_;
};

} // namespace

// A backup gets the document's mode (not its special bits) and group, so whoever
// may read the document may read its old content; where the group cannot be
// given, its own group gets what others get, and never more than the document.
TEST(Backup, HasTheDocumentsModeAndGroup)
{
    QTemporaryDir dir;
    // Where the group is refused, the backup's list names the document's group
    // with its rights, and the backup's own group gets what others get: the
    // mode's group bits are then the list's mask.
    const struct {
        mode_t document;
        bool groupGiven;
        mode_t backup;
        const char* list;
    } cases[] = {
        { 0664, true, 0664, "" },
        { 0640, true, 0640, "" },
        { 06750, true, 0750, "" },
        { 0664, false, 0664, "user::rw-\ngroup::r--\ngroup:4242:rw-\nmask::rw-\nother::r--\n" },
        { 0640, false, 0640, "user::rw-\ngroup::---\ngroup:4242:r--\nmask::r--\nother::---\n" },
        { 0606, false, 0666, "user::rw-\ngroup::rw-\ngroup:4242:---\nmask::rw-\nother::rw-\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.document << (c.groupGiven ? " given" : " refused"));
        const QString path = documentWithTwoNames(dir.path(), "old");
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, kTeam), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.document), 0);
        std::optional<struct stat> seen;
        QByteArray held;
        QByteArray list;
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
                    list = accessListOf(backups.first());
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
        if (*c.list && list != "(none)")
            EXPECT_EQ(list, c.list);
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
// cache folder under a name of that folder's (once the user agreed to a copy
// that the document's other readers cannot read there): a document of the same
// name in another such folder is never offered it.
TEST(Backup, OneInTheCacheFolderIsFoundForItsOwnDocumentOnly)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the user of the read-only folders is another user";
    QTemporaryDir cache;
    ASSERT_EQ(::chmod(QFile::encodeName(cache.path()).constData(), 0777), 0);
    const CacheHome cacheHome(cache.path());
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
        EXPECT_EQ(
            saveAs(kColleague, kColleague, path, killingHook(0, false), Replacing::Confirmed.withBackupOnlyMine()), -1);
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

namespace
{

// Gives path the access list entries (as setfacl -m takes them).
bool withAccessList(const QString& path, const char* entries)
{
    const QByteArray command = "setfacl -m " + QByteArray(entries) + " '" + QFile::encodeName(path) + "'";
    return std::system(command.constData()) == 0;
}

// Whether user (also in group memberOf) may open path for reading.
bool mayRead(uid_t user, gid_t memberOf, const QString& path)
{
    return asUser(
               user,
               [&] {
                   const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
                   return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
               },
               memberOf)
        == 0;
}

constexpr uid_t kStranger = 1002;
constexpr uid_t kGroupMember = 1003;
constexpr uid_t kLimited = 1004;

} // namespace

// The owner's document, 0660 in the owner's group, shared by access list with a
// colleague: the colleague's save in place is killed after its truncate. The
// backup it leaves may be read by exactly the document's readers: the owner,
// the owner's group, the colleague; not a stranger, nor a user whose entry the
// document's mask takes every right from.
TEST(Backup, MayBeReadByExactlyTheDocumentsReaders)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the colleague and the owner are other users";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = documentWithTwoNames(dir.path(), "old");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kOwner), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0660), 0);
    if (!withAccessList(path, "u:1001:rw,u:1004:r,m::rw"))
        GTEST_SKIP() << "this file system keeps no access lists";
    // The mask now leaves user 1004 nothing, as the document's group read nothing of 1004's entry.
    ASSERT_TRUE(withAccessList(path, "u:1004:-"));
    ASSERT_EQ(saveAs(kColleague, kColleague, path, killingHook(0, false)), -1);
    const QStringList backups = backupsIn(dir.path());
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(read(backups.first()), "old");
    EXPECT_EQ(statusOf(backups.first()).st_uid, kColleague);
    const struct {
        uid_t user;
        gid_t memberOf;
        bool reads;
    } cases[] = {
        { kOwner, kOwner, true },
        { kColleague, kColleague, true },
        { kGroupMember, kOwner, true },
        { kStranger, kStranger, false },
        { kLimited, kLimited, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << c.user);
        EXPECT_EQ(mayRead(c.user, c.memberOf, path), c.reads);
        EXPECT_EQ(mayRead(c.user, c.memberOf, backups.first()), c.reads);
    }
    // Each finds it at the next open, as theirs to read or not.
    EXPECT_EQ(asUser(
                  kOwner,
                  [&] {
                      const QList<LeftOverBackup> found = LeftOverBackupsOf(path);
                      return found.size() == 1 && found.first().unreadable == 0 ? 0 : 1;
                  },
                  kOwner),
        0);
}

// The save in place of a file renamed away while it was written (held at its
// truncate, the owner archives it): the new content is in the file under its
// new name, the backup of the old content stays, and the failure says where
// both are; the name, now free, is not written.
TEST(Backup, IsKeptWhereTheFileWasRenamedAwayDuringTheWrite)
{
    QTemporaryDir dir;
    const QString path = documentWithTwoNames(dir.path(), "old");
    const QString archive = dir.filePath("archive.qorh");
    bool backedUp = false;
    const SystemCallHook hook([&](SystemCall call) {
        if (call == SystemCall::Truncate && backedUp && !QFileInfo::exists(archive))
            EXPECT_EQ(::rename(QFile::encodeName(path).constData(), QFile::encodeName(archive).constData()), 0);
        backedUp = backedUp || call == SystemCall::Flush;
        return 0;
    });
    WriteFailure failure;
    EXPECT_FALSE(WriteFileSafely(path, "new", &failure, Flush::Now, Replacing::Confirmed));
    EXPECT_EQ(failure.reason, WriteError::MovedAway);
    EXPECT_EQ(failure.movedTo, QFileInfo(archive).canonicalFilePath());
    EXPECT_EQ(read(archive), "new");
    EXPECT_FALSE(QFileInfo::exists(path));
    const QStringList backups = backupsIn(dir.path());
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(QFileInfo(failure.backup).canonicalFilePath(), QFileInfo(backups.first()).canonicalFilePath());
    EXPECT_EQ(read(backups.first()), "old");
}

// A document with two names, in two folders, whose save in place was killed
// after its truncate: opened by its other name, the backup beside the name that
// was saved is offered all the same. A saved document is marked no more.
TEST(Backup, IsFoundByEveryNameOfTheDocument)
{
    QTemporaryDir dir;
    QTemporaryDir archive;
    const QString path = documentWithTwoNames(dir.path(), "old");
    const QString other = archive.filePath("same.qorh");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        SetSystemCallHookForTests(killingHook(0, false));
        WriteFileSafely(path, kNew, nullptr, Flush::Now, Replacing::Confirmed);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(read(other), "");
    const QList<LeftOverBackup> found = LeftOverBackupsOf(other);
    if (found.isEmpty() && ::getxattr(QFile::encodeName(other).constData(), "user.elvor.backup", nullptr, 0) < 0
        && errno == ENOTSUP)
        GTEST_SKIP() << "this file system keeps no user attributes";
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(QFileInfo(found.first().path).canonicalFilePath(),
        QFileInfo(backupsIn(dir.path()).value(0)).canonicalFilePath());
    EXPECT_EQ(read(found.first().path), "old");
    EXPECT_EQ(LeftOverBackupsOf(path).size(), 1);
    // A copy of the document (cp -a) takes the mark along, but the mark was not
    // written on it: the other document's backup is neither offered nor, by a
    // save of the copy, removed.
    const QString copy = archive.filePath("copy.qorh");
    ASSERT_TRUE(write(copy, "copied"));
    QByteArray mark(4096, '\0');
    const ssize_t size
        = ::getxattr(QFile::encodeName(path).constData(), "user.elvor.backup", mark.data(), std::size_t(mark.size()));
    ASSERT_GT(size, 0);
    ASSERT_EQ(
        ::setxattr(QFile::encodeName(copy).constData(), "user.elvor.backup", mark.constData(), std::size_t(size), 0),
        0);
    EXPECT_TRUE(LeftOverBackupsOf(copy).isEmpty());

    ASSERT_TRUE(WriteFileSafely(other, "again", nullptr, Flush::Now, Replacing::Confirmed));
    EXPECT_LT(::getxattr(QFile::encodeName(other).constData(), "user.elvor.backup", nullptr, 0), 0);
    RemoveLeftOverBackup(found.first());
    EXPECT_TRUE(LeftOverBackupsOf(other).isEmpty());
}

// A colleague's save of the owner's document in a folder that takes no new
// file from the colleague: the backup could only go to the colleague's cache
// folder, where the owner cannot read it. Nothing is written unless the
// colleague agrees; once agreed and killed after the truncate, the owner, who
// opens the document, is told whose the unreadable backup is and where.
TEST(Backup, ThatTheDocumentsReadersCannotReadIsMadeOnlyAtTheUsersWord)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the colleague and the owner are other users";
    QTemporaryDir dir;
    QTemporaryDir home;
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chown(folder.constData(), kOwner, kTeam), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(home.path()).constData(), kColleague, kColleague), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(write(path, "old"));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kTeam), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    const QByteArray cache = QFile::encodeName(home.filePath("cache"));
    const auto colleagueSaves = [&](const Replacing& replacing, std::function<int(SystemCall)> hook) {
        return asUser(
            kColleague,
            [&] {
                qputenv("XDG_CACHE_HOME", cache);
                ::umask(077);
                SetSystemCallHookForTests(std::move(hook));
                WriteFailure failure;
                WriteFileSafely(path, kNew, &failure, Flush::Now, replacing);
                return failure.reason == WriteError::BackupNotShared && failure.backupFolder.startsWith(cache) ? 7 : 0;
            },
            kTeam);
    };
    EXPECT_EQ(colleagueSaves(Replacing::Confirmed, {}), 7);
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(colleagueSaves(Replacing::Confirmed.withBackupOnlyMine(), killingHook(0, false)), -1);
    EXPECT_EQ(read(path), "");
    const int owner = asUser(
        kOwner,
        [&] {
            const QList<LeftOverBackup> found = LeftOverBackupsOf(path);
            if (found.size() != 1)
                return 1;
            return found.first().unreadable == EACCES && found.first().owner == kColleague
                    && found.first().path.startsWith(QFile::decodeName(cache))
                ? 0
                : 2;
        },
        kTeam);
    EXPECT_EQ(owner, 0);
}

// A colleague's save of a file in a shared group folder that its owner has not
// let the group write: no backup, and the failure says whose file it is and
// whether the colleague is in the group it was not let write.
TEST(AnotherUsersFile, TheFailureSaysWhoseItIsAndWhetherItsGroupMayWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the colleague and the owner are other users";
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chown(folder.constData(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(folder.constData(), 02775), 0);
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(write(path, "old"));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kTeam), 0);
    const struct {
        mode_t mode;
        gid_t memberOf;
        int told; // 1: group not let write; 2: not let write
    } cases[] = {
        { 0644, kTeam, 1 },
        { 0664, kColleague, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        const int told = asUser(
            kColleague,
            [&] {
                WriteFailure failure;
                if (WriteFileSafely(path, kNew, &failure, Flush::Now, Replacing::Confirmed)
                    || failure.reason != WriteError::NotLetWrite || failure.owner != kOwner || failure.group != kTeam)
                    return 3;
                return failure.inGroup ? 1 : 2;
            },
            c.memberOf);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(read(path), "old");
        EXPECT_EQ(entries(dir.path()), QStringList { "doc.qorh" });
    }
}

// The cache folder names the documents whose copies it keeps: it is made for its
// owner only, and one that others may read or enter is narrowed when it is
// opened; one reached through a link is left as the user made it.
TEST(Backup, TheCacheFolderIsItsOwnersOnly)
{
    QTemporaryDir cacheHome;
    const CacheHome home(cacheHome.path());
    const QByteArray cache = QFile::encodeName(CacheFolder());
    ASSERT_TRUE(cache.startsWith(QFile::encodeName(cacheHome.path()) + '/'));
    QTemporaryDir linked;
    ASSERT_EQ(::chmod(QFile::encodeName(linked.path()).constData(), 0755), 0);
    const struct {
        const char* what;
        mode_t existing; // 0: none
        bool throughLink;
        mode_t expected;
    } cases[] = {
        { "made", 0, false, 0700 },
        { "open to all", 0755, false, 0700 },
        { "enterable by the group", 0710, false, 0700 },
        { "its owner's already", 0700, false, 0700 },
        { "a link to a folder of its owner's open to all", 0, true, 0700 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(cache.constData());
        ASSERT_TRUE(QDir(QFile::decodeName(cache)).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(QFile::decodeName(cache)).absolutePath()));
        if (c.existing != 0) {
            ASSERT_EQ(::mkdir(cache.constData(), 0700), 0);
            ASSERT_EQ(::chmod(cache.constData(), c.existing), 0);
        }
        if (c.throughLink)
            ASSERT_EQ(::symlink(QFile::encodeName(linked.path()).constData(), cache.constData()), 0);
        int error = -1;
        EXPECT_TRUE(OpenCacheFolder(&error).valid());
        EXPECT_EQ(error, 0);
        struct stat status {
        };
        ASSERT_EQ(::stat(cache.constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.expected);
    }
}

// A cache folder that another user owns (made there before this user's first
// start, where the cache home is a shared place) is no place for the copies of
// this user's documents: its owner may remove, replace or plant them. Whether
// it stands at the cache's name or is reached through a link, it is not used.
TEST(Backup, ACacheFolderOfAnotherOwnerIsNotUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user takes root";
    constexpr uid_t kAnotherUser = 12345;
    QTemporaryDir cacheHome;
    const CacheHome home(cacheHome.path());
    const QByteArray cache = QFile::encodeName(CacheFolder());
    QTemporaryDir elsewhere;
    const QByteArray othersFolder = QFile::encodeName(elsewhere.path()) + "/theirs";
    for (const bool throughLink : { false, true }) {
        SCOPED_TRACE(throughLink ? "through a link" : "at its name");
        ::unlink(cache.constData());
        QDir(QFile::decodeName(cache)).removeRecursively();
        QDir(QFile::decodeName(othersFolder)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(QFile::decodeName(cache)).absolutePath()));
        const QByteArray made = throughLink ? othersFolder : cache;
        ASSERT_EQ(::mkdir(made.constData(), 0777), 0);
        ASSERT_EQ(::chmod(made.constData(), 0777), 0);
        ASSERT_EQ(::chown(made.constData(), kAnotherUser, kAnotherUser), 0);
        if (throughLink)
            ASSERT_EQ(::symlink(othersFolder.constData(), cache.constData()), 0);
        int error = 0;
        const Descriptor folder = OpenCacheFolder(&error);
        struct stat status {
        };
        ASSERT_EQ(::stat(cache.constData(), &status), 0);
        EXPECT_FALSE(folder.valid()) << "used: owner " << status.st_uid << ", mode " << std::oct
                                     << (status.st_mode & 07777);
        EXPECT_NE(error, 0);
    }
}

// A cache folder that others may read or enter and that cannot be narrowed (its
// file system mounted read-only since) keeps the names of the documents whose
// copies it holds open to all: it is not used as the owner's only.
TEST(Backup, ACacheFolderThatCannotBeNarrowedIsNotUsed)
{
    QTemporaryDir cacheHome;
    if (::mount("tmpfs", QFile::encodeName(cacheHome.path()).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "mounting a file system takes root";
    const CacheHome home(cacheHome.path());
    const QByteArray cache = QFile::encodeName(CacheFolder());
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(cache)));
    ASSERT_EQ(::chmod(cache.constData(), 0755), 0);
    ASSERT_EQ(
        ::mount(nullptr, QFile::encodeName(cacheHome.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    int error = 0;
    const bool used = OpenCacheFolder(&error).valid();
    struct stat status {
    };
    EXPECT_EQ(::stat(cache.constData(), &status), 0);
    EXPECT_FALSE(used) << "used with mode " << std::oct << (status.st_mode & 07777);
    EXPECT_EQ(::umount(QFile::encodeName(cacheHome.path()).constData()), 0);
}
