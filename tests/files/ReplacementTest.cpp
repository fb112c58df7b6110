// How a file is replaced: by rename where that keeps what the file was, else in
// place; links followed only as the system's protection allows; only regular
// files replaced; what a failure at any system call leaves.
#include "FilesForTests.h"
#include "files/FileTarget.h"
#include "files/LeftOverBackups.h"
#include "files/RunningSave.h"
#include "files/SafeFile.h"
#include "files/WriterRecord.h"
#include "platform/Clock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{

constexpr uid_t kOwner = 1000;
constexpr uid_t kColleague = 1001;

QByteArray acl(const QString& path, const char* which = "system.posix_acl_access")
{
    char value[512];
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), which, value, sizeof value);
    return size < 0 ? QByteArray("(none)") : QByteArray(value, size);
}

bool setfacl(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("setfacl"), arguments) == 0;
}

enum class How { Now, Later, Replacement };
constexpr How kAllWays[] = { How::Now, How::Later, How::Replacement };

WriteFailure replaceBy(
    const QString& path, const QByteArray& text, How how, const Replacing& replacing = Replacing::Confirmed)
{
    WriteFailure failure;
    if (how != How::Replacement) {
        WriteFileSafely(path, text, &failure, how == How::Now ? Flush::Now : Flush::Later, replacing);
        FinishBackgroundFileWork();
        if (!failure.failed() && how == How::Later)
            failure = BackgroundFlushFailure(path);
        return failure;
    }
    SafeFileReplacement job(path);
    if (job.outputName().isEmpty())
        return job.madeFailure();
    QFile file(job.outputName());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return WriteFailure::system(EIO);
    file.close();
    job.commit(replacing, &failure);
    return failure;
}

// A folder that other users may enter (a test's temporary folder is private to root).
class SharedFolder
{
public:
    explicit SharedFolder(mode_t mode = 0777) { ::chmod(QFile::encodeName(dir_.path()).constData(), mode); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// A sticky folder that all may write, and beside it a private folder of the
// user's with a file in it that another user's link must never lead a write to.
struct StickyFolderAndPrivateFile {
    SharedFolder sticky { 01777 };
    QTemporaryDir privateDir;
    QString privateFile = privateDir.filePath("important.txt");
};

} // namespace

// A rename would give the file to whoever saved it, cut a second name off and
// need a folder the user may write: such files are written in place, and stay
// what they were. As root, the saves are made by another user in a child.
TEST(Replacement, WhatARenameWouldLoseIsKeptByWritingInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the cases need files of other users";
    for (const How how : kAllWays) {
        SCOPED_TRACE(int(how));
        // A colleague saves a document of its owner's, shared through an access list.
        SharedFolder shared;
        const QString document = shared.filePath("shared.qorh");
        ASSERT_TRUE(write(document, "old"));
        ASSERT_EQ(::chown(QFile::encodeName(document).constData(), kOwner, kOwner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(document).constData(), 0660), 0);
        ASSERT_TRUE(setfacl({ "-m", QStringLiteral("u:%1:rw-").arg(kColleague), document }));
        const QByteArray list = acl(document);
        const ino_t inode = statusOf(document).st_ino;
        EXPECT_EQ(asUser(kColleague, [&] { return replaceBy(document, "colleague's", how).failed() ? 1 : 0; }), 0);
        EXPECT_EQ(read(document), "colleague's");
        EXPECT_EQ(statusOf(document).st_uid, kOwner);
        EXPECT_EQ(statusOf(document).st_gid, kOwner);
        EXPECT_EQ(statusOf(document).st_mode & 07777, 0660u);
        EXPECT_EQ(statusOf(document).st_ino, inode);
        EXPECT_EQ(acl(document).toHex(), list.toHex());

        // A document with a second name keeps both, holding the same.
        const QString second = shared.filePath("same-analysis.qorh");
        ASSERT_EQ(::link(QFile::encodeName(document).constData(), QFile::encodeName(second).constData()), 0);
        EXPECT_FALSE(replaceBy(document, "both", how).failed());
        EXPECT_EQ(statusOf(document).st_nlink, 2u);
        EXPECT_EQ(read(second), "both");
        EXPECT_EQ(entries(shared.path()), QStringList({ "same-analysis.qorh", "shared.qorh" }));

        // A writable document, its user's only, in a folder the user may not write:
        // the backup goes to the user's cache folder, and goes once the document is written.
        SharedFolder readOnly(0755);
        SharedFolder cache;
        const QString own = readOnly.filePath("mine.qorh");
        ASSERT_TRUE(write(own, "old"));
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), kColleague, kColleague), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0600), 0);
        EXPECT_EQ(asUser(kColleague,
                      [&] {
                          ::setenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()).constData(), 1);
                          return replaceBy(own, "saved", how).failed() ? 1 : 0;
                      }),
            0);
        EXPECT_EQ(read(own), "saved");
        EXPECT_EQ(entries(readOnly.path()), QStringList { "mine.qorh" });
        QStringList backups;
        for (QDirIterator it(cache.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            backups << it.next();
        EXPECT_EQ(backups, QStringList());
    }
}

// The user's own single file is still replaced by a new one (the way that
// survives a crash without a backup), keeping its mode and list, and a new
// file's mode and list are what the system gives any file made in its folder:
// a folder's default list applies, and a file without a list gets none.
TEST(Replacement, ANewFileGetsTheFoldersDefaultListAndAReplacedOneKeepsItsOwn)
{
    QTemporaryDir dir;
    if (!setfacl({ "-d", "-m", QStringLiteral("u::rw-,u:%1:rw-,g::r--,m::rw-,o::---").arg(kColleague), dir.path() }))
        GTEST_SKIP() << "this file system keeps no access lists";
    const QString touched = dir.filePath("touched");
    const int fd = ::open(QFile::encodeName(touched).constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(fd, 0);
    ::close(fd);
    for (const How how : kAllWays) {
        SCOPED_TRACE(int(how));
        const QString fresh = dir.filePath(QStringLiteral("new%1.qorh").arg(int(how)));
        EXPECT_FALSE(replaceBy(fresh, "new", how).failed());
        EXPECT_EQ(acl(fresh).toHex(), acl(touched).toHex());
        EXPECT_EQ(statusOf(fresh).st_mode & 07777, statusOf(touched).st_mode & 07777);

        // A private document without a list, made before the folder had its default.
        const QString private_ = dir.filePath(QStringLiteral("private%1.qorh").arg(int(how)));
        ASSERT_TRUE(write(private_, "old"));
        ASSERT_EQ(::removexattr(QFile::encodeName(private_).constData(), "system.posix_acl_access"), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(private_).constData(), 0640), 0);
        const ino_t before = statusOf(private_).st_ino;
        EXPECT_FALSE(replaceBy(private_, "new", how).failed());
        EXPECT_NE(statusOf(private_).st_ino, before); // renamed over: the user's own single file
        EXPECT_EQ(acl(private_), "(none)");
        EXPECT_EQ(statusOf(private_).st_mode & 07777, 0640u);
    }
}

// In a sticky folder that others may write, a link is followed only when the user
// or the folder's owner made it, as the system's protection does, even where the
// system has that protection off. A link that leads nowhere is written through
// within the same rule: its file is made.
TEST(Replacement, ALinkAnotherUserPlantedInAStickyFolderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs links of other users";
    StickyFolderAndPrivateFile place;
    const auto& [sticky, home, important] = place;
    ASSERT_TRUE(write(important, "important"));
    struct Case {
        uid_t linkOwner;
        bool leadsNowhere;
        bool followed;
    };
    const Case cases[]
        = { { kColleague, false, false }, { kColleague, true, false }, { 0, false, true }, { 0, true, true } };
    int n = 0;
    for (const Case& c : cases) {
        for (const How how : kAllWays) {
            SCOPED_TRACE(testing::Message() << c.linkOwner << " " << c.leadsNowhere << " " << int(how));
            const QString report = sticky.filePath(QStringLiteral("report%1.qorh").arg(++n));
            const QString target = c.leadsNowhere ? home.filePath(QStringLiteral("made%1").arg(n)) : important;
            ASSERT_TRUE(write(important, "important"));
            ASSERT_TRUE(QFile::link(target, report));
            ASSERT_EQ(::lchown(QFile::encodeName(report).constData(), c.linkOwner, c.linkOwner), 0);
            const WriteFailure failure = replaceBy(report, "analysis", how);
            EXPECT_EQ(failure.failed(), !c.followed);
            if (!c.followed && how != How::Replacement) {
                EXPECT_EQ(failure.error, EACCES);
            }
            EXPECT_TRUE(QFileInfo(report).isSymLink());
            EXPECT_EQ(read(target), c.followed ? "analysis" : c.leadsNowhere ? "(unreadable)" : "important");
            EXPECT_EQ(WhereNameLeads(report), c.followed ? target : report);
        }
    }
    EXPECT_EQ(entries(sticky.path()).filter(".elvor-"), QStringList());
}

// A device node, a pipe, a socket or a folder at the name, or where its link
// leads, is no file to replace: refused, and left as it was.
TEST(Replacement, OnlyARegularFileIsReplaced)
{
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return QFile::encodeName(dir.filePath(name)); };
    ASSERT_EQ(::mkfifo(path("fifo").constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path("socket").constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    QStringList kinds = { "fifo", "folder", "socket" };
    if (::geteuid() == 0 && ::mknod(path("device").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        kinds << "device";
    for (const QString& kind : QStringList(kinds)) {
        ASSERT_TRUE(QFile::link(dir.filePath(kind), dir.filePath(kind + "-link")));
        kinds << kind + "-link";
    }
    for (const QString& kind : kinds) {
        for (const How how : kAllWays) {
            SCOPED_TRACE(testing::Message() << kind.toStdString() << " " << int(how));
            const struct stat before = statusOf(dir.filePath(kind));
            const WriteFailure failure = replaceBy(dir.filePath(kind), "analysis", how);
            EXPECT_TRUE(failure.failed());
            if (how != How::Replacement) {
                EXPECT_EQ(failure.reason, WriteError::NotRegular);
            }
            const struct stat after = statusOf(dir.filePath(kind));
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
    }
    ::close(server);
    EXPECT_EQ(entries(dir.path()).filter(".elvor-"), QStringList());
}

// Another program swaps the temporary file's name for a link of its own just
// before the rename puts it in place: the name, looked at without following
// links, does not hold the file written, and the save says so.
TEST(Replacement, ANameThatDoesNotHoldTheFileWrittenAfterTheRenameFails)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim");
    for (const bool named : { false, true }) {
        for (const How how : kAllWays) {
            SCOPED_TRACE(testing::Message() << named << " " << int(how));
            const QString path = dir.filePath(QStringLiteral("doc%1%2.qorh").arg(named).arg(int(how)));
            ASSERT_TRUE(write(path, "old"));
            ASSERT_TRUE(write(victim, "victim's"));
            bool swapped = false;
            const SystemCallHook hook([&](SystemCall call) {
                if (call == SystemCall::OpenUnnamed && named)
                    return EOPNOTSUPP;
                if (call != SystemCall::Rename || std::exchange(swapped, true))
                    return 0;
                for (const QString& temporary : entries(dir.path()).filter("." + QFileInfo(path).fileName())) {
                    QFile::rename(dir.filePath(temporary), elsewhere.filePath("away"));
                    QFile::link(victim, dir.filePath(temporary));
                }
                return 0;
            });
            const WriteFailure failure = replaceBy(path, "new", how);
            ASSERT_TRUE(swapped);
            EXPECT_EQ(failure.reason, WriteError::NameChanged);
            EXPECT_EQ(read(victim), "victim's");
            // Where the old content was exchanged out of place, it is put back.
            if (how == How::Later) {
                EXPECT_EQ(read(path), "old");
            }
            for (const QString& name : entries(dir.path()))
                QFile::remove(dir.filePath(name));
            QFile::remove(elsewhere.filePath("away"));
        }
    }
}

// The user agreed to replace the file a check read (or a question named): another
// user's file put at the name between that check and the write is neither
// replaced nor written into, by either way of replacing; the name counts as
// taken, and the file found then is replaced once agreed to in turn. A name
// freed meanwhile is written as a free one.
TEST(Replacement, AFileSwappedInAfterTheCheckIsNeitherReplacedNorWrittenInto)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    const QString second = dir.filePath("second name.qorh");
    for (const bool inPlace : { false, true }) {
        for (const How how : kAllWays) {
            SCOPED_TRACE(testing::Message() << "in place " << inPlace << " way " << int(how));
            ASSERT_TRUE(write(path, "checked"));
            if (inPlace) {
                ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
            }
            Replacing seen = FileSeenAt(path);
            ASSERT_EQ(seen.kind, Replacing::Kind::FileSeen);

            const QString theirs = dir.filePath("theirs");
            ASSERT_TRUE(write(theirs, "their own"));
            ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kColleague, kColleague), 0);
            ASSERT_EQ(::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(path).constData()), 0);
            const struct stat planted = statusOf(path);
            EXPECT_EQ(replaceBy(path, "the document", how, seen).reason, WriteError::NameTaken);
            EXPECT_EQ(read(path), "their own");
            EXPECT_EQ(statusOf(path).st_ino, planted.st_ino);
            EXPECT_EQ(statusOf(path).st_uid, kColleague);

            // Asked about the file that took the name, and agreed to: replaced.
            EXPECT_FALSE(replaceBy(path, "the document", how, FileSeenAt(path)).failed());
            EXPECT_EQ(read(path), "the document");

            // Freed meanwhile: taken as a free name.
            seen = FileSeenAt(path);
            ASSERT_TRUE(QFile::remove(path));
            EXPECT_FALSE(replaceBy(path, "again", how, seen).failed());
            EXPECT_EQ(read(path), "again");

            QFile::remove(second);
            ASSERT_TRUE(QFile::remove(path));
            EXPECT_EQ(entries(dir.path()), QStringList());
        }
    }
}

// Every failure the system may answer, at each of the first calls of each kind,
// in both ways of replacing: a save reported done holds the new content with
// the file's mode; one reported failed leaves the old content byte for byte (or
// the new one whole, once the rename was made), in the system's own words, and
// no file of the program's behind.
TEST(FailureAtEveryCall, LeavesTheOldFileOrTheNewOneWhole)
{
    QTemporaryDir dir;
    const QByteArray old("old\0content\r\n", 13);
    const QByteArray fresh = QByteArray(100000, 'n');
    const SystemCall calls[] = { SystemCall::Open, SystemCall::OpenUnnamed, SystemCall::Status, SystemCall::Read,
        SystemCall::Write, SystemCall::Truncate, SystemCall::Flush, SystemCall::Rename, SystemCall::Link,
        SystemCall::Owner, SystemCall::Mode, SystemCall::Attribute, SystemCall::Lock };
    int runs = 0;
    int failed = 0;
    for (const bool inPlace : { false, true }) {
        for (const How how : kAllWays) {
            for (const SystemCall call : calls) {
                for (int nth = 1; nth <= 3; ++nth) {
                    for (const int error : { ENOSPC, EIO, EDQUOT, EROFS }) {
                        SCOPED_TRACE(testing::Message() << inPlace << " way " << int(how) << " call " << int(call)
                                                        << " #" << nth << " " << std::strerror(error));
                        const QString path = dir.filePath("doc.qorh");
                        ASSERT_TRUE(write(path, old));
                        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
                        if (inPlace) {
                            ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                                          QFile::encodeName(dir.filePath("other")).constData()),
                                0);
                        }
                        int seen = 0;
                        WriteFailure failure;
                        {
                            const SystemCallHook hook(
                                [&](SystemCall made) { return made == call && ++seen == nth ? error : 0; });
                            failure = replaceBy(path, fresh, how);
                        }
                        ++runs;
                        const QByteArray now = read(path);
                        if (failure.failed()) {
                            ++failed;
                            EXPECT_TRUE(now == old || now == fresh) << now.left(20).toStdString();
                            // A folder that refuses the backup leaves only the cache
                            // folder, where the document's group may not read it: not
                            // without the user's word.
                            if (!(error == EROFS && failure.reason == WriteError::BackupNotShared))
                                EXPECT_EQ(failure.reason, WriteError::System);
                            EXPECT_NE(failure.error, EEXIST);
                        } else {
                            EXPECT_EQ(now, fresh);
                        }
                        EXPECT_EQ(statusOf(path).st_mode & 07777 & ~0640u, 0u);
                        QFile::remove(dir.filePath("other"));
                        ASSERT_TRUE(QFile::remove(path));
                        // Where the background flush failed, the old content that the
                        // rewrite exchanged out of place stays, for the clean-up of a later run.
                        for (const QString& name : entries(dir.path())) {
                            const bool oldCopy = how == How::Later && call == SystemCall::Flush
                                && name.contains(".elvor-tmp-") && read(dir.filePath(name)) == old;
                            EXPECT_TRUE(oldCopy) << name.toStdString();
                            QFile::remove(dir.filePath(name));
                        }
                    }
                }
            }
        }
    }
    std::printf("%d injected failures, %d saves reported failed\n", runs, failed);
}

// A crash in the middle of writing a file in place leaves its old content in
// the backup beside it.
TEST(Replacement, AWriteInPlaceKilledHalfwayLeavesTheBackup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    const QByteArray old(3 << 20, 'o');
    ASSERT_TRUE(write(path, old));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("other")).constData()), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        bool backedUp = false;
        bool truncated = false;
        SetSystemCallHookForTests([&](SystemCall call) {
            // Once the backup is flushed, the next truncate is the document's,
            // and the write after it the document's first.
            truncated = truncated || (call == SystemCall::Truncate && backedUp);
            if (call == SystemCall::Write && truncated)
                ::raise(SIGKILL);
            backedUp = backedUp || call == SystemCall::Flush;
            return 0;
        });
        WriteFileSafely(path, QByteArray(4 << 20, 'n'), nullptr, Flush::Now, Replacing::Confirmed);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QStringList backups = entries(dir.path()).filter(".elvor-backup-");
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(read(dir.filePath(backups.first())), old);
}

// Rights to run a file as its owner or with capabilities are never carried to
// what replaces it, by either way of replacing; a file system that keeps no
// modes (ENOSYS) saves as long as the file grants no more than it did.
TEST(Replacement, RightsToRunTheOldFileAreNotCarried)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "capabilities are set by root";
    QTemporaryDir dir;
    for (const bool inPlace : { false, true }) {
        for (const mode_t mode : { 04755u, 02755u }) {
            for (const How how : kAllWays) {
                SCOPED_TRACE(testing::Message() << inPlace << " " << std::oct << mode << " " << int(how));
                const QString path = dir.filePath("program");
                ASSERT_TRUE(write(path, "binary"));
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
                if (QProcess::execute("setcap", { "cap_net_raw+ep", path }) != 0)
                    GTEST_SKIP() << "this file system keeps no capabilities";
                if (inPlace) {
                    ASSERT_TRUE(QFile::link(path, dir.filePath("link")));
                }
                EXPECT_FALSE(replaceBy(inPlace ? dir.filePath("link") : path, "pdf", how).failed());
                EXPECT_EQ(read(path), "pdf");
                EXPECT_EQ(statusOf(path).st_mode & 07777, 0755u);
                EXPECT_EQ(acl(path, "security.capability"), "(none)");
                for (const QString& name : entries(dir.path()))
                    ASSERT_TRUE(QFile::remove(dir.filePath(name)));
            }
        }
    }

    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(write(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const SystemCallHook noModes([](SystemCall call) { return call == SystemCall::Mode ? ENOSYS : 0; });
    for (const How how : kAllWays) {
        SCOPED_TRACE(int(how));
        EXPECT_FALSE(replaceBy(path, "new", how).failed());
        EXPECT_EQ(read(path), "new");
        EXPECT_EQ(statusOf(path).st_mode & 07777 & ~0644u, 0u);
    }
}

// Another user acts before each of the first system calls of each kind, in both
// ways of replacing, in a sticky folder that all may write: it swaps the
// document, the temporary file or the folder for a link of its own to a private
// file or folder of the user's, or puts a pipe of its own at the document's
// name. The private file and folder never change, and a save that reports
// success has put the new content in a regular file of the folder.
TEST(AnotherUserAtEveryCall, TurnsNoWriteElsewhere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs links of another user";
    StickyFolderAndPrivateFile place;
    const SharedFolder& root = place.sticky;
    const QTemporaryDir& privateDir = place.privateDir;
    const QString& victim = place.privateFile;
    ASSERT_TRUE(write(victim, "important"));
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0600), 0);
    const struct stat victimBefore = statusOf(victim);
    enum class Swap { DocumentForLink, TemporaryForLink, FolderForLink, DocumentForPipe };
    const SystemCall calls[] = { SystemCall::Open, SystemCall::OpenUnnamed, SystemCall::Status, SystemCall::Read,
        SystemCall::Write, SystemCall::Truncate, SystemCall::Flush, SystemCall::Rename, SystemCall::Link,
        SystemCall::Unlink, SystemCall::Owner, SystemCall::Mode, SystemCall::Attribute, SystemCall::Lock };
    int runs = 0;
    int acted = 0;
    int refused = 0;
    for (const bool inPlace : { false, true }) {
        for (const How how : kAllWays) {
            for (const Swap swap :
                { Swap::DocumentForLink, Swap::TemporaryForLink, Swap::FolderForLink, Swap::DocumentForPipe }) {
                for (const SystemCall call : calls) {
                    for (int nth = 1; nth <= 3; ++nth) {
                        SCOPED_TRACE(testing::Message() << inPlace << " way " << int(how) << " swap " << int(swap)
                                                        << " call " << int(call) << " #" << nth);
                        const QString folder = root.filePath("shared");
                        ASSERT_TRUE(QDir(folder).removeRecursively() || !QFileInfo::exists(folder));
                        QFile::remove(folder);
                        ASSERT_TRUE(QDir().mkpath(folder));
                        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
                        const QString path = folder + "/doc.qorh";
                        ASSERT_TRUE(write(path, "old"));
                        if (inPlace) {
                            ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                                          QFile::encodeName(folder + "/second").constData()),
                                0);
                        }
                        const auto theirs = [](const QString& name) {
                            ::lchown(QFile::encodeName(name).constData(), kColleague, kColleague);
                        };
                        int seen = 0;
                        bool done = false;
                        WriteFailure failure;
                        {
                            const SystemCallHook hook([&](SystemCall made) {
                                if (made != call || ++seen != nth || std::exchange(done, true))
                                    return 0;
                                switch (swap) {
                                case Swap::DocumentForLink:
                                    QFile::rename(path, folder + "/away");
                                    QFile::link(victim, path);
                                    theirs(path);
                                    break;
                                case Swap::TemporaryForLink:
                                    for (const QString& name : entries(folder).filter(".elvor-tmp-")) {
                                        QFile::rename(folder + '/' + name, folder + "/away");
                                        QFile::link(victim, folder + '/' + name);
                                        theirs(folder + '/' + name);
                                    }
                                    break;
                                case Swap::FolderForLink:
                                    QFile::rename(folder, root.filePath("moved"));
                                    QFile::link(privateDir.path(), folder);
                                    theirs(folder);
                                    break;
                                case Swap::DocumentForPipe:
                                    QFile::rename(path, folder + "/away");
                                    ::mkfifo(QFile::encodeName(path).constData(), 0666);
                                    theirs(path);
                                    break;
                                }
                                return 0;
                            });
                            failure = replaceBy(path, "new", how);
                        }
                        ++runs;
                        acted += done ? 1 : 0;
                        refused += failure.failed() ? 1 : 0;
                        EXPECT_EQ(read(victim), "important");
                        const struct stat victimAfter = statusOf(victim);
                        EXPECT_EQ(victimAfter.st_mode, victimBefore.st_mode);
                        EXPECT_EQ(victimAfter.st_uid, victimBefore.st_uid);
                        EXPECT_EQ(entries(privateDir.path()), QStringList { "important.txt" });
                        if (!failure.failed()) {
                            // The file found or a new file at the name, wherever the other
                            // user moved it once the save was done.
                            const QString real
                                = QFileInfo(root.filePath("moved")).exists() ? root.filePath("moved") : folder;
                            bool found = false;
                            for (const QString& name : entries(real)) {
                                const struct stat st = statusOf(real + '/' + name);
                                if (S_ISREG(st.st_mode) && read(real + '/' + name) == "new")
                                    found = true;
                            }
                            EXPECT_TRUE(found) << entries(real).join(' ').toStdString();
                        }
                        QFile::remove(folder);
                        QDir(folder).removeRecursively();
                        QDir(root.filePath("moved")).removeRecursively();
                        for (const QString& name : entries(privateDir.path()))
                            if (name != "important.txt")
                                QFile::remove(privateDir.filePath(name));
                        ASSERT_TRUE(write(victim, "important"));
                    }
                }
            }
        }
    }
    std::printf("%d runs, another program acted in %d, %d saves refused\n", runs, acted, refused);
}

// A file system that answers every new name with EEXIST is not asked for ever:
// the save fails after about a hundred names, as mkstemp does.
TEST(Replacement, ATemporaryNameIsTriedAboutAHundredTimes)
{
    QTemporaryDir dir;
    bool naming = false;
    int tries = 0;
    const SystemCallHook hook([&](SystemCall call) {
        if (call == SystemCall::OpenUnnamed) {
            naming = true;
            return EOPNOTSUPP;
        }
        return naming && call == SystemCall::Open && ++tries ? EEXIST : 0;
    });
    WriteFailure failure;
    EXPECT_FALSE(WriteFileSafely(dir.filePath("doc.qorh"), "x", &failure, Flush::Now, Replacing::Confirmed));
    EXPECT_EQ(failure.error, EEXIST);
    EXPECT_EQ(tries, 100);
}

// A document that is a mount point of its own (a file bound over itself, as
// containers share files) cannot be renamed over (EBUSY): it is written in place.
TEST(Replacement, ADocumentThatIsAMountPointIsWrittenInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bound.qorh");
    ASSERT_TRUE(write(path, "old"));
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        const QByteArray name = QFile::encodeName(path);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(100);
        int failed = 0;
        for (const How how : kAllWays)
            failed += replaceBy(path, "new", how).failed() ? 1 : 0;
        ::_exit(failed == 0 && read(path) == "new" && entries(dir.path()) == QStringList { "bound.qorh" } ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100)
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read(path), "new"); // the mount was the file itself
}

// Each system call of a clean save, in turn, fails with each error a file
// system gives, in both ways of replacing, with and without files that have no
// name: a failed save gives that very reason, leaves the old file byte for byte
// (or, where the name already held the new file, that one whole) and leaves
// nothing behind, in the folder or in the cache folder.
TEST(FailureAtEveryCall, OfEitherWayGivesItsReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    QTemporaryDir cache;
    const QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
    ::setenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()).constData(), 1);
    const QByteArray old("old\0content\r\n", 13);
    const QByteArray fresh = QByteArray(70000, 'n');
    const QString path = dir.filePath("doc.qorh");
    const QString second = dir.filePath("second.qorh");
    int runs = 0;
    int failed = 0;
    for (const bool named : { false, true }) {
        for (const bool inPlace : { false, true }) {
            for (const How how : kAllWays) {
                // The calls of a clean save of this kind, then a failure at each of them.
                int calls = 0;
                for (int nth = 0; nth <= calls; ++nth) {
                    for (const int error : { ENOSPC, EDQUOT, EIO, EROFS, EINTR, EMFILE }) {
                        if (nth == 0 && error != ENOSPC)
                            continue;
                        SCOPED_TRACE(testing::Message() << "named " << named << " in place " << inPlace << " way "
                                                        << int(how) << " call #" << nth << " " << std::strerror(error));
                        ASSERT_TRUE(write(path, old));
                        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
                        if (inPlace) {
                            ASSERT_EQ(
                                ::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
                        }
                        int seen = 0;
                        bool putInPlace = false;
                        SystemCall failedCall = SystemCall::Open;
                        WriteFailure failure;
                        {
                            const SystemCallHook hook([&](SystemCall call) {
                                if (named && call == SystemCall::OpenUnnamed)
                                    return EOPNOTSUPP;
                                ++seen;
                                // A name made for the new file before the failure.
                                if (call == SystemCall::Rename || call == SystemCall::Link)
                                    putInPlace = putInPlace || seen < nth;
                                if (seen == nth)
                                    failedCall = call;
                                return seen == nth ? error : 0;
                            });
                            failure = replaceBy(path, fresh, how);
                        }
                        if (nth == 0) {
                            ASSERT_FALSE(failure.failed());
                            calls = seen;
                        } else {
                            ++runs;
                        }
                        const QByteArray now = read(path);
                        // An interrupted call is made again: a signal is no failure.
                        if (error == EINTR) {
                            EXPECT_FALSE(failure.failed()) << std::strerror(failure.error);
                        }
                        // A folder that refuses the backup leaves only the cache folder,
                        // where the document's group may not read it: not without the
                        // user's word. A failed look at the name after a write in place
                        // leaves it unknown what the name holds: the backup stays.
                        const bool onlyMine = error == EROFS && failure.reason == WriteError::BackupNotShared;
                        const bool unconfirmed = inPlace && failure.reason == WriteError::NotConfirmed && now == fresh
                            && !failure.backup.isEmpty();
                        if (failure.failed()) {
                            ++failed;
                            EXPECT_TRUE(now == old || (putInPlace && now == fresh) || unconfirmed)
                                << now.left(20).toStdString();
                            if (!onlyMine && !unconfirmed)
                                EXPECT_EQ(failure.reason, WriteError::System);
                            if (!onlyMine)
                                EXPECT_EQ(failure.error, error) << std::strerror(failure.error);
                        } else {
                            EXPECT_EQ(now, fresh);
                        }
                        if (inPlace) {
                            EXPECT_EQ(read(second), now);
                        }
                        QFile::remove(second);
                        ASSERT_TRUE(QFile::remove(path));
                        for (const QString& name : entries(dir.path())) {
                            const bool oldCopy = ((how == How::Later && name.contains(".elvor-tmp-"))
                                                     || (unconfirmed && dir.filePath(name) == failure.backup))
                                && read(dir.filePath(name)) == old && failure.failed();
                            // A backup, an old copy or a job's file whose removal failed stays.
                            const bool notRemoved = nth > 0 && !failure.failed()
                                && (failedCall == SystemCall::Unlink || failedCall == SystemCall::Status);
                            EXPECT_TRUE(oldCopy || notRemoved) << name.toStdString();
                            QFile::remove(dir.filePath(name));
                        }
                        for (QDirIterator it(cache.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                             it.hasNext();) {
                            ADD_FAILURE() << "left in the cache: " << it.next().toStdString();
                            QFile::remove(it.filePath());
                        }
                    }
                }
            }
        }
    }
    if (previousCache.isNull())
        ::unsetenv("XDG_CACHE_HOME");
    else
        ::setenv("XDG_CACHE_HOME", previousCache.constData(), 1);
    std::printf("%d failures injected at every call, %d saves reported failed\n", runs, failed);
}

// Where /proc is not there (a container or chroot without it), nothing names a
// file by its descriptor: a new file, a user's own file and a file with a
// second name are saved all the same, by root and by another user. (A print
// job, which the printer writes by a name, is not made there.)
TEST(Replacement, WithoutProcFilesAreSavedAllTheSame)
{
    SharedFolder shared;
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            ::_exit(100);
        const auto saves = [&](const QString& prefix) {
            int failed = 0;
            int bit = 1;
            for (const bool second : { false, true }) {
                // Flushed now: a child forked from a test that started the background flush has none.
                for (const How how : { How::Now }) {
                    const QString path = shared.filePath(prefix + QString::number(bit));
                    const bool made = write(path, "old")
                        && (!second
                            || ::link(
                                   QFile::encodeName(path).constData(), QFile::encodeName(path + "-second").constData())
                                == 0);
                    if (!made || replaceBy(shared.filePath(prefix + "new" + QString::number(bit)), "new", how).failed()
                        || replaceBy(path, "new", how).failed() || read(path) != "new")
                        failed |= bit;
                    bit <<= 1;
                }
            }
            return failed;
        };
        const int byUser = asUser(kColleague, [&] { return saves("user"); });
        const int asRoot = saves("root");
        std::fprintf(stderr, "without /proc: root failed %#x, user failed %#x\n", asRoot, byUser);
        ::_exit(asRoot == 0 && byUser == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100)
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Another user acts before each system call of a clean save, in turn, in both
// ways of replacing: it swaps the document, the temporary file, the backup, the
// folder or the folder's parent for a link of its own to the user's private
// files, or the document for a pipe or a file of its own. The user's private
// files never change, the other user's files never receive the user's content
// but the one put at the name before the save found it, and a save that
// reports success put the new content in a regular file. A window's Save,
// which replaces only the file it read, also before each call of the lock,
// writes no file of theirs at all, not even one put at the name: it writes the
// document or fails.
TEST(AnotherUserAtEveryCallOfACleanSave, TurnsNoWriteElsewhere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs links of another user";
    StickyFolderAndPrivateFile place;
    const SharedFolder& top = place.sticky;
    const QTemporaryDir& privateDir = place.privateDir;
    const QString& victim = place.privateFile;
    ASSERT_TRUE(QDir(privateDir.path()).mkpath("shared"));
    const QString privateDocument = privateDir.filePath("shared/doc.qorh");
    enum class Swap { Document, Temporary, Backup, Record, Folder, Parent, DocumentForPipe, DocumentForTheirs };
    const auto theirs
        = [](const QString& name) { ::lchown(QFile::encodeName(name).constData(), kColleague, kColleague); };
    const QString parent = top.filePath("parent");
    const QString folder = parent + "/shared";
    const QString path = folder + "/doc.qorh";
    const auto prepare = [&](bool inPlace) {
        QFile::remove(parent);
        QDir(parent).removeRecursively();
        QDir(top.filePath("moved")).removeRecursively();
        QFile::remove(top.filePath("moved"));
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(parent).constData(), 01777);
        ::chmod(QFile::encodeName(folder).constData(), 01777);
        write(path, "old");
        if (inPlace)
            ::link(QFile::encodeName(path).constData(), QFile::encodeName(folder + "/second").constData());
        write(victim, "important");
        write(privateDocument, "private");
        ::chmod(QFile::encodeName(victim).constData(), 0600);
    };
    const auto swapFor = [&](Swap swap) {
        const auto moveAndLink = [&](const QString& name, const QString& to, const QString& away) {
            QFile::rename(name, away);
            QFile::link(to, name);
            theirs(name);
        };
        switch (swap) {
        case Swap::Document:
            moveAndLink(path, victim, folder + "/away");
            break;
        case Swap::Temporary:
        case Swap::Backup:
        case Swap::Record:
            for (const QString& name : entries(folder).filter(swap == Swap::Temporary ? ".elvor-tmp-"
                         : swap == Swap::Backup                                       ? ".elvor-backup-"
                                                                                      : ".elvor-writer-"))
                moveAndLink(folder + '/' + name, victim, folder + "/away-" + name);
            break;
        case Swap::Folder:
            moveAndLink(folder, privateDir.filePath("shared"), top.filePath("moved"));
            break;
        case Swap::Parent:
            moveAndLink(parent, privateDir.path(), top.filePath("moved"));
            break;
        case Swap::DocumentForPipe:
            QFile::rename(path, folder + "/away");
            ::mkfifo(QFile::encodeName(path).constData(), 0666);
            theirs(path);
            break;
        case Swap::DocumentForTheirs:
            QFile::rename(path, folder + "/away");
            write(path, "theirs");
            ::chmod(QFile::encodeName(path).constData(), 0666);
            theirs(path);
            break;
        }
    };
    // How the user writes: a confirmed replace, a window's Save of the file it
    // read, a Save As to a free name, the rewrite of an autosave file its window
    // holds; where locks matter, also with locks refused, each answer in turn.
    enum class Kind { Confirmed, Save, SaveAs, Autosave };
    const struct Row {
        Kind kind;
        bool inPlace;
        How how;
        bool locksRefused;
    } rows[] = {
        { Kind::Confirmed, false, How::Now, false },
        { Kind::Confirmed, false, How::Later, false },
        { Kind::Confirmed, false, How::Replacement, false },
        { Kind::Confirmed, true, How::Now, false },
        { Kind::Confirmed, true, How::Later, false },
        { Kind::Confirmed, true, How::Replacement, false },
        { Kind::Save, false, How::Now, false },
        { Kind::Save, false, How::Later, false },
        { Kind::Save, false, How::Replacement, false },
        { Kind::Save, true, How::Now, false },
        { Kind::Save, true, How::Later, false },
        { Kind::Save, true, How::Replacement, false },
        { Kind::Save, true, How::Now, true },
        { Kind::Save, false, How::Now, true },
        { Kind::SaveAs, false, How::Now, false },
        { Kind::Autosave, false, How::Later, true },
    };
    // The autosave file, as its window holds it.
    std::shared_ptr<const Descriptor> held;
    FileIdentity own;
    const auto prepareRow = [&](const Row& row) {
        held.reset();
        prepare(row.inPlace);
        if (row.kind == Kind::SaveAs || row.kind == Kind::Autosave)
            QFile::remove(path);
        if (row.kind == Kind::Autosave) {
            WriteFileSafely(path, "old", nullptr, Flush::Later, Replacing::NotAsked, &own, &held);
            FinishBackgroundFileWork();
        }
        switch (row.kind) {
        case Kind::Confirmed:
            return Replacing::Confirmed;
        case Kind::Save:
            return Replacing::Document(FileIdentity::of(statusOf(path)), FileFingerprint::of("old"));
        case Kind::SaveAs:
            return Replacing::NotAsked;
        case Kind::Autosave:
            break;
        }
        return Replacing::OwnFile(own, FileFingerprint::of("old"));
    };
    const auto save = [&](const Row& row, const Replacing& replacing) {
        if (row.kind != Kind::Autosave)
            return replaceBy(path, "new", row.how, replacing);
        WriteFailure failure;
        WriteFileSafely(path, "new", &failure, Flush::Later, replacing, &own, &held);
        FinishBackgroundFileWork();
        return failure.failed() ? failure : BackgroundFlushFailure(path);
    };
    int runs = 0;
    int refused = 0;
    int intoTheirsAtName = 0;
    int saves = 0;
    int savesRefused = 0;
    for (const Row& row : rows) {
        int calls = 0;
        {
            const Replacing replacing = prepareRow(row);
            const SystemCallHook count(
                [&](SystemCall call) { return ++calls, refusingLocks(row.locksRefused ? ENOLCK : 0)(call); });
            ASSERT_FALSE(save(row, replacing).failed());
        }
        int rowRuns = 0;
        int rowRefused = 0;
        for (const Swap swap : { Swap::Document, Swap::Temporary, Swap::Backup, Swap::Record, Swap::Folder,
                 Swap::Parent, Swap::DocumentForPipe, Swap::DocumentForTheirs }) {
            for (int nth = 1; nth <= calls; ++nth) {
                const int refused = lockAnswerAt(row.locksRefused, nth + int(swap));
                SCOPED_TRACE(testing::Message()
                    << "kind " << int(row.kind) << " in place " << row.inPlace << " way " << int(row.how)
                    << " locks refused with " << refused << " swap " << int(swap) << " before call #" << nth);
                const std::function<int(SystemCall)> locks = refusingLocks(refused);
                const Replacing replacing = prepareRow(row);
                int seen = 0;
                WriteFailure failure;
                {
                    const SystemCallHook hook([&](SystemCall call) {
                        if (++seen == nth)
                            swapFor(swap);
                        return locks(call);
                    });
                    failure = save(row, replacing);
                }
                ++rowRuns;
                rowRefused += failure.failed() ? 1 : 0;
                EXPECT_EQ(read(victim), "important");
                EXPECT_EQ(statusOf(victim).st_mode & 07777, 0600u);
                EXPECT_EQ(read(privateDocument), "private");
                QStringList kept = entries(privateDir.path()) + entries(privateDir.filePath("shared"));
                EXPECT_EQ(kept, QStringList({ "important.txt", "shared", "doc.qorh" }));
                bool found = false;
                for (QDirIterator it(
                         top.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
                     it.hasNext();) {
                    const QString name = it.next();
                    const struct stat st = statusOf(name);
                    if (!S_ISREG(st.st_mode))
                        continue;
                    const QByteArray content = read(name);
                    // A file of theirs put at the name before the save found it is what a
                    // confirmed save replaces (its owner kept, as for any shared
                    // document): counted, not refused.
                    const bool intoTheirs = st.st_uid == kColleague && content == "new";
                    const bool atName = swap == Swap::DocumentForTheirs && name == path && row.kind == Kind::Confirmed;
                    intoTheirsAtName += intoTheirs && atName ? 1 : 0;
                    EXPECT_FALSE(intoTheirs && !atName) << name.toStdString();
                    found = found || content == "new";
                }
                if (!failure.failed()) {
                    EXPECT_TRUE(found);
                }
            }
        }
        std::printf("kind %d, in place %d, way %d, locks %s: %d calls, %d moments, %d refused\n", int(row.kind),
            row.inPlace, int(row.how), row.locksRefused ? "refused" : "kept", calls, rowRuns, rowRefused);
        (row.kind == Kind::Confirmed ? runs : saves) += rowRuns;
        (row.kind == Kind::Confirmed ? refused : savesRefused) += rowRefused;
    }
    held.reset();
    std::printf("%d runs with another user before a call, %d saves refused, %d wrote a file of theirs at the name\n",
        runs, refused, intoTheirsAtName);
    std::printf("%d Saves, Saves As and autosaves with another user before a call, %d refused, none wrote a file of "
                "theirs\n",
        saves, savesRefused);
}

namespace
{

// Each way the program writes a file: a save in place (a document with a second
// name), by rename, to a new name (Save As), the rewrite of an autosave file
// its window holds, and a print job's file put in place.
enum class Way { InPlace, ByRename, ToANewName, Autosave, PrintJob };
constexpr Way kEveryWay[] = { Way::InPlace, Way::ByRename, Way::ToANewName, Way::Autosave, Way::PrintJob };

void emptyFolder(const QString& folder)
{
    for (const QString& name : entries(folder))
        QFile::remove(folder + '/' + name);
}

const char* nameOf(Way way)
{
    switch (way) {
    case Way::InPlace:
        return "in place";
    case Way::ByRename:
        return "by rename";
    case Way::ToANewName:
        return "to a new name";
    case Way::Autosave:
        return "autosave";
    case Way::PrintJob:
        return "print job";
    }
    return "";
}

// What a way's file at path is before its write: old, or nothing (a new name),
// or for an autosave file, nothing until its window's first write.
void prepareFor(Way way, const QString& path, const QByteArray& old)
{
    if (way == Way::ToANewName || way == Way::Autosave)
        return;
    write(path, old);
    ::chmod(QFile::encodeName(path).constData(), 0640);
    if (way == Way::InPlace)
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(path + "-second").constData());
}

// Writes fresh to path as way does, in this process (a child of the test's):
// `hook` stands before every system call of that write only. An autosave
// file's window makes its record and writes old first, unhooked, and keeps it
// held, as it does from its first change on.
bool writeAs(Way way, const QString& path, const QByteArray& old, const QByteArray& fresh,
    const std::function<int(SystemCall)>& hook, const std::function<int(SystemCall)>& before)
{
    if (way == Way::PrintJob) {
        SetSystemCallHookForTests(hook);
        SafeFileReplacement job(path);
        QFile file(job.outputName());
        return file.open(QIODevice::WriteOnly) && file.write(fresh) == fresh.size() && (file.close(), true)
            && job.commit(Replacing::Confirmed);
    }
    if (way != Way::Autosave) {
        SetSystemCallHookForTests(hook);
        return WriteFileSafely(
            path, fresh, nullptr, Flush::Now, way == Way::ToANewName ? Replacing::NotAsked : Replacing::Confirmed);
    }
    SetSystemCallHookForTests(before);
    const Descriptor folder(::open(QFile::encodeName(QFileInfo(path).path()).constData(), O_PATH | O_DIRECTORY));
    WriterRecord record;
    std::shared_ptr<const Descriptor> held;
    FileIdentity written;
    if (record.make(folder.get(), QFile::encodeName(QFileInfo(path).fileName())) != 0
        || !WriteFileSafely(path, old, nullptr, Flush::Later, Replacing::NotAsked, &written, &held))
        return false;
    SetSystemCallHookForTests(hook);
    const bool done = WriteFileSafely(
        path, fresh, nullptr, Flush::Later, Replacing::OwnFile(written, FileFingerprint::of(old)), &written, &held);
    record.leave(); // the child's end takes the file's writer with it
    return done;
}

// The most a file a way leaves may let others do: no more than the document.
mode_t mostFor(Way way)
{
    if (way == Way::Autosave)
        return 0600;
    if (way != Way::ToANewName)
        return 0640;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// What a write killed at some call left.
struct Left {
    int oldWhole = 0;
    int newWhole = 0;
    int nothing = 0; // a new name still free
    int fromBackup = 0; // the document cut short, its old content whole in a backup offered
};

} // namespace

// Each way of writing a file is killed at each of its system calls in turn,
// with locks kept and refused with each answer a file system gives. The name
// then holds the old or the new content whole (a new name: nothing or the new
// content), or, written in place, the old content whole in a backup that the
// next open offers. Everything else left is found by the next start: a backup
// is offered, a temporary file is a left-over to clear (where a lock can tell
// it is one; without locks nothing tells it from a running save's), an
// autosave file is nobody's to hold, a writer's record says its writer is gone
// and goes once its copy is gone; and none of it may be read by more than the
// document's readers.
TEST(KillAtEveryCall, OfEachWayLeavesItsContentWholeAndFoundAndPrivate)
{
    QTemporaryDir dir;
    QTemporaryDir cache;
    const QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
    ::setenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()).constData(), 1);
    const QString path = dir.filePath("doc.qorh");
    // Larger than one block of the backup's copy, so that the copy takes several calls.
    const QByteArray old(3 << 19, 'o');
    const QByteArray fresh(1 << 18, 'n');
    // The background flush runs here already: a child has none, so an autosave
    // file's flush is never made there, as where the kill comes before it.
    ASSERT_TRUE(WriteFileSafely(dir.filePath("started"), "x", nullptr, Flush::Later, Replacing::Confirmed));
    FinishBackgroundFileWork();
    QFile::remove(dir.filePath("started"));
    for (const Way way : kEveryWay) {
        // A new name has no file to lock, and a print job's locks are a rename's.
        for (const bool locksRefused : { false, true }) {
            if (locksRefused && (way == Way::ToANewName || way == Way::PrintJob))
                continue;
            Left left;
            int calls = 0;
            for (int nth = 1;; ++nth) {
                const int refused = lockAnswerAt(locksRefused, nth);
                SCOPED_TRACE(testing::Message()
                    << nameOf(way) << ", locks refused with " << refused << ", killed at call #" << nth);
                emptyFolder(dir.path());
                prepareFor(way, path, old);
                const pid_t child = ::fork();
                if (child == 0) {
                    ::alarm(60);
                    int seen = 0;
                    const auto killing = [&, lock = refusingLocks(refused)](SystemCall call) {
                        if (++seen == nth)
                            ::raise(SIGKILL);
                        return lock(call);
                    };
                    ::_exit(writeAs(way, path, old, fresh, killing, refusingLocks(refused)) ? 0 : 1);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                const SystemCallHook lookWithout(refusingLocks(refused));
                const QByteArray now = read(path);
                if (WIFEXITED(status)) { // the write ran to its end before that call came
                    EXPECT_EQ(WEXITSTATUS(status), 0);
                    EXPECT_EQ(now, fresh);
                    calls = nth - 1;
                    break;
                }
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
                const QList<LeftOverBackup> backups = LeftOverBackupsOf(path);
                const bool backupWhole
                    = way == Way::InPlace && backups.size() == 1 && read(backups.first().path) == old;
                const bool absent = way == Way::ToANewName && !QFileInfo::exists(path);
                left.oldWhole += now == old ? 1 : 0;
                left.newWhole += now == fresh ? 1 : 0;
                left.nothing += absent ? 1 : 0;
                left.fromBackup += now != old && now != fresh && backupWhole ? 1 : 0;
                EXPECT_TRUE(now == old || now == fresh || absent || backupWhole) << now.size();
                if (way == Way::Autosave && QFileInfo::exists(path)) {
                    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
                    EXPECT_EQ(CopyInUse(file.get(), path), InUse::No);
                }
                // What else is there, the next open or start finds; none of it
                // more readable than the document.
                const QStringList temporaries = LeftOverTemporaryFiles(dir.path());
                for (const QString& name : entries(dir.path())) {
                    const QString file = dir.filePath(name);
                    if (file == path || file == path + "-second")
                        continue;
                    if (!name.contains(".elvor-writer-")) {
                        EXPECT_EQ(statusOf(file).st_mode & 0777 & ~mostFor(way), 0u) << name.toStdString();
                    }
                    if (name.contains(".elvor-backup-")) {
                        EXPECT_TRUE(std::any_of(backups.begin(), backups.end(), [&](const LeftOverBackup& backup) {
                            return backup.path == file;
                        })) << name.toStdString();
                    } else if (name.contains(".elvor-tmp-")) {
                        EXPECT_TRUE(refused != 0 || temporaries.contains(file)) << name.toStdString();
                    } else {
                        EXPECT_TRUE(name.contains(".elvor-writer-")) << name.toStdString();
                    }
                }
                // Once the copies are gone (opened and saved, or cleared), the
                // clearing of the folder's left-overs leaves no record.
                for (const LeftOverBackup& backup : backups)
                    RemoveLeftOverBackup(backup);
                for (const QString& name : entries(dir.path()).filter(".elvor-tmp-"))
                    QFile::remove(dir.filePath(name));
                QFile::remove(path);
                RemoveLeftOverTemporaryFiles(dir.path());
                EXPECT_EQ(entries(dir.path()).filter(".elvor-"), QStringList());
            }
            std::printf("%s, locks %s: %d calls; killed at each: %d old whole, %d new whole, %d nothing, %d old "
                        "whole in a backup\n",
                nameOf(way), locksRefused ? "refused" : "kept", calls, left.oldWhole, left.newWhole, left.nothing,
                left.fromBackup);
        }
    }
    if (previousCache.isNull())
        ::unsetenv("XDG_CACHE_HOME");
    else
        ::setenv("XDG_CACHE_HOME", previousCache.constData(), 1);
}

// A write in place that fails (the document's write, or its flush once the new
// content is in it) puts the old content back from the backup. Killed before any call of that restore, the
// document holds its old content, or the backup holds it whole under its name,
// where the next open of the document finds it. Run to its end, the restore
// leaves the old content and no backup.
TEST(KillAtEveryCall, OfARestoreLeavesTheDocumentOrItsBackupWholeAndFound)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    QByteArray old(3 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < old.size(); ++i)
        old[i] = char('a' + i % 23);
    int runs = 0;
    int whole = 0;
    for (const SystemCall failing : { SystemCall::Write, SystemCall::Flush }) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(testing::Message()
                << "call " << int(failing) << " fails, killed at call #" << nth << " of the restore");
            for (const QString& name : entries(dir.path()))
                QFile::remove(dir.filePath(name));
            ASSERT_TRUE(write(path, old));
            ASSERT_EQ(
                ::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("second")).constData()), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                // The backup is made and flushed before the document is touched:
                // the document's truncate is the first after a flush.
                bool backedUp = false;
                bool touched = false;
                int restoring = 0;
                SetSystemCallHookForTests([&](SystemCall call) {
                    if (restoring > 0 && ++restoring > nth)
                        ::raise(SIGKILL);
                    if (touched && restoring == 0 && call == failing) {
                        restoring = 1;
                        return EIO;
                    }
                    touched = touched || (backedUp && call == SystemCall::Truncate);
                    backedUp = backedUp || call == SystemCall::Flush;
                    return 0;
                });
                ::_exit(
                    WriteFileSafely(path, QByteArray(4 << 20, 'n'), nullptr, Flush::Now, Replacing::Confirmed) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            const QByteArray now = read(path);
            const QList<LeftOverBackup> found = LeftOverBackupsOf(path);
            if (WIFEXITED(status)) { // the restore ran to its end before that call came
                EXPECT_EQ(WEXITSTATUS(status), 1);
                EXPECT_EQ(now, old);
                EXPECT_TRUE(found.isEmpty());
                EXPECT_EQ(entries(dir.path()), QStringList({ "doc.qorh", "second" }));
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++runs;
            const bool backupWhole = found.size() == 1 && read(found.first().path) == old;
            EXPECT_TRUE(now == old || backupWhole) << now.size();
            whole += now == old || backupWhole ? 1 : 0;
        }
    }
    std::printf("%d restores killed, %d left the old content whole and found\n", runs, whole);
}

// Names at the system's limit of 255 bytes (their backups' names cut to fit)
// and names with a line break, and empty documents, old or new, are saved in
// both ways of replacing, leaving nothing beside them.
TEST(Replacement, LongAndOddNamesAndEmptyDocumentsSaveBothWays)
{
    QTemporaryDir dir;
    const QString names[] = { QString(250, 'a') + ".qorh", QString(120, QChar(0xe5)) + "b.qorh", "two\nlines.qorh" };
    const QByteArray contents[][2] = { { "", "new" }, { "old", "" }, { "old", "new" } };
    for (const bool inPlace : { false, true }) {
        for (const How how : kAllWays) {
            for (const QString& name : names) {
                for (const auto& [old, fresh] : contents) {
                    SCOPED_TRACE(testing::Message() << inPlace << " way " << int(how) << " " << name.size() << " "
                                                    << old.size() << "/" << fresh.size());
                    const QString path = dir.filePath(name);
                    ASSERT_EQ(QFile::encodeName(name).size() <= 255, true);
                    ASSERT_TRUE(write(path, old));
                    if (inPlace) {
                        ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                                      QFile::encodeName(dir.filePath("second")).constData()),
                            0);
                    }
                    const WriteFailure failure = replaceBy(path, fresh, how);
                    EXPECT_FALSE(failure.failed()) << failure.error;
                    EXPECT_EQ(read(path), fresh);
                    QStringList expected { name };
                    if (inPlace)
                        expected << "second";
                    expected.sort();
                    EXPECT_EQ(entries(dir.path()), expected);
                    for (const QString& left : entries(dir.path()))
                        QFile::remove(dir.filePath(left));
                }
            }
        }
    }
}

// Another program puts a file at the name right before the new file takes it
// (the seam stands before renameat2): the exchange moves that file aside, finds
// it is not the file agreed to, and puts it back; nothing is saved, and the
// background flush deletes nothing of it. Every way: a document's save, a
// rewrite flushed later, a print job's commit.
TEST(Replacement, AFilePutAtTheNameRightBeforeTheReplacementStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    for (const How how : kAllWays) {
        for (const bool document : { false, true }) {
            SCOPED_TRACE(testing::Message() << "way " << int(how) << " document " << document);
            ASSERT_TRUE(write(path, "read"));
            const FileIdentity read_ = FileIdentity::of(statusOf(path));
            const Replacing agreed
                = document ? Replacing::Document(read_, FileFingerprint::of("read")) : Replacing::FileSeen(read_);
            ASSERT_TRUE(write(dir.filePath("theirs"), "theirs"));
            bool put = false;
            WriteFailure failure;
            {
                const SystemCallHook hook([&](SystemCall call) {
                    if (call == SystemCall::Rename && !std::exchange(put, true))
                        ::rename(
                            QFile::encodeName(dir.filePath("theirs")).constData(), QFile::encodeName(path).constData());
                    return 0;
                });
                failure = replaceBy(path, "mine", how, agreed);
            }
            ASSERT_TRUE(put);
            EXPECT_EQ(failure.reason, document ? WriteError::ChangedOnDisk : WriteError::NameTaken);
            FinishBackgroundFileWork();
            EXPECT_EQ(read(path), "theirs");
            for (const QString& name : entries(dir.path()))
                QFile::remove(dir.filePath(name));
        }
    }
}

namespace
{

// A position in a write: the first call of kind `at` after the nth call of kind `after`.
struct After {
    SystemCall after;
    int nth;
    SystemCall at;
};

// A hook that runs `act` at that position (once) and fails that call with its answer.
std::function<int(SystemCall)> actingAt(const After& where, bool* reached, const std::function<int()>& act)
{
    return [where, reached, act, seen = 0](SystemCall call) mutable {
        if (seen >= where.nth && call == where.at && !std::exchange(*reached, true))
            return act();
        seen += call == where.after;
        return 0;
    };
}

// The clean-up of left-over temporary files, run when every one of them is old.
void cleanUpAnHourLater(const QString& folder)
{
    Clock::setNowForTests(QDateTime::currentDateTime().addSecs(3600));
    RemoveLeftOverTemporaryFiles(folder);
    Clock::setNowForTests(std::nullopt);
}

} // namespace

// Once the new file stands at the name for good, a failure says so (the name
// holds the new content, unconfirmed) and hands back its identity: after a
// rename (a file system without exchange) or taking a free name whose folder's
// flush failed, and after an exchange that could not be undone (the folder's
// flush, or the look at what was moved aside, failed, and so did the exchange
// back). A rename or link the system answered with success is not looked at again. The old content
// that exchange moved aside is kept under a name that no clean-up of
// left-overs takes, and the failure names it.
TEST(Replacement, ANewFileThatCannotBeTakenBackIsSaidToStandUnconfirmed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    const struct {
        const char* way;
        bool replaces; // else a free name, taken by linking the new file
        After failing; // fails with EIO
        int renameError; // of the first rename (the exchange), or of the second (the exchange back)
        bool oldKept;
    } cases[] = {
        { "exchange, flush", true, { SystemCall::Rename, 1, SystemCall::Flush }, EIO, true },
        { "exchange, look", true, { SystemCall::Rename, 1, SystemCall::Status }, EIO, true },
        { "rename, flush", true, { SystemCall::Rename, 2, SystemCall::Flush }, EINVAL, false },
        { "free name, flush", false, { SystemCall::Link, 1, SystemCall::Flush }, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        if (c.replaces) {
            ASSERT_TRUE(write(path, "old"));
        }
        // EINVAL: the file system offers no exchange; EIO: the exchange back fails.
        const int nthRename = c.renameError == EINVAL ? 1 : 2;
        bool reached = false;
        int renames = 0;
        WriteFailure failure;
        FileIdentity written;
        {
            const SystemCallHook hook(
                [&, failAt = actingAt(c.failing, &reached, [] { return EIO; })](SystemCall call) mutable {
                    const int answer = failAt(call);
                    return call == SystemCall::Rename && ++renames == nthRename ? c.renameError : answer;
                });
            EXPECT_FALSE(WriteFileSafely(
                path, "new", &failure, Flush::Now, c.replaces ? Replacing::Confirmed : Replacing::NotAsked, &written));
        }
        ASSERT_TRUE(reached);
        EXPECT_EQ(failure.reason, WriteError::NotConfirmed);
        EXPECT_EQ(failure.error, EIO);
        EXPECT_EQ(read(path), "new");
        EXPECT_EQ(written, FileIdentity::of(statusOf(path)));
        cleanUpAnHourLater(dir.path());
        if (c.oldKept) {
            ASSERT_FALSE(failure.backup.isEmpty());
            EXPECT_EQ(read(failure.backup), "old");
        } else {
            EXPECT_EQ(failure.backup, QString());
            EXPECT_EQ(entries(dir.path()), QStringList("doc.qorh"));
        }
        emptyFolder(dir.path());
    }
}

// Another program renames its file over the document right after the exchange,
// before this save's look at the name or before the folder's flush that then
// fails: the undo moves that file off the name, and keeps it under a name that
// no clean-up of left-overs takes, which the failure names. The name holds the
// old content again.
TEST(Replacement, AFileAnotherProgramPutAtTheNameBeforeTheUndoIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    const struct {
        How how;
        SystemCall at;
        int answer;
    } cases[] = {
        { How::Now, SystemCall::Status, 0 },
        { How::Later, SystemCall::Status, 0 },
        { How::Replacement, SystemCall::Status, 0 },
        { How::Now, SystemCall::Flush, EIO },
        { How::Replacement, SystemCall::Flush, EIO },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "way " << int(c.how) << " at " << int(c.at));
        ASSERT_TRUE(write(path, "old"));
        ASSERT_TRUE(write(dir.filePath("theirs"), "theirs"));
        bool reached = false;
        WriteFailure failure;
        {
            const SystemCallHook hook(actingAt({ SystemCall::Rename, 1, c.at }, &reached, [&] {
                ::rename(QFile::encodeName(dir.filePath("theirs")).constData(), QFile::encodeName(path).constData());
                return c.answer;
            }));
            failure = replaceBy(path, "new", c.how);
        }
        ASSERT_TRUE(reached);
        EXPECT_TRUE(failure.failed());
        FinishBackgroundFileWork();
        cleanUpAnHourLater(dir.path());
        EXPECT_EQ(read(path), "old");
        ASSERT_FALSE(failure.kept.isEmpty());
        EXPECT_EQ(read(failure.kept), "theirs");
        EXPECT_EQ(entries(dir.path()), QStringList({ QFileInfo(failure.kept).fileName(), "doc.qorh" }));
        emptyFolder(dir.path());
    }
}

// Where that file cannot be kept under a name of its own (the rename fails, or
// every name tried is taken), it goes back to the name its program put it at,
// never left at a temporary name that the clean-up of left-overs takes.
TEST(Replacement, AFileAnotherProgramPutAtTheNameThatCannotBeKeptStaysAtTheName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    for (const int keepError : { EIO, EEXIST }) {
        SCOPED_TRACE(keepError);
        ASSERT_TRUE(write(path, "old"));
        ASSERT_TRUE(write(dir.filePath("theirs"), "theirs"));
        bool reached = false;
        int renames = 0;
        WriteFailure failure;
        {
            auto theirsAtTheName = actingAt({ SystemCall::Rename, 1, SystemCall::Status }, &reached, [&] {
                ::rename(QFile::encodeName(dir.filePath("theirs")).constData(), QFile::encodeName(path).constData());
                return 0;
            });
            // The first rename exchanges, the second exchanges back; the keeping's
            // fail (one try for EIO, every fresh name tried for EEXIST).
            const int keepTries = keepError == EIO ? 1 : 100;
            const SystemCallHook hook([&](SystemCall call) {
                const int answer = theirsAtTheName(call);
                const bool keeping = call == SystemCall::Rename && ++renames > 2 && renames <= 2 + keepTries;
                return keeping ? keepError : answer;
            });
            failure = replaceBy(path, "new", How::Now);
        }
        ASSERT_TRUE(reached);
        EXPECT_TRUE(failure.failed());
        EXPECT_EQ(failure.kept, QString());
        cleanUpAnHourLater(dir.path());
        EXPECT_EQ(read(path), "theirs");
        emptyFolder(dir.path());
    }
}

// Another program renames its file over the document right before the
// exchange, and the exchange back fails: the name holds the new content, and
// the failure says so (unconfirmed, not a name taken, which would go to the
// replace question as if nothing were written) and names where that program's
// file is kept, not as the document's old content.
TEST(Replacement, AFileMovedAsideThatCannotGoBackIsToldAsAnotherProgramsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    for (const How how : { How::Now, How::Later }) {
        SCOPED_TRACE(int(how));
        ASSERT_TRUE(write(path, "old"));
        ASSERT_TRUE(write(dir.filePath("theirs"), "theirs"));
        int renames = 0;
        WriteFailure failure;
        {
            const SystemCallHook hook([&](SystemCall call) {
                if (call != SystemCall::Rename)
                    return 0;
                if (++renames == 1)
                    ::rename(
                        QFile::encodeName(dir.filePath("theirs")).constData(), QFile::encodeName(path).constData());
                return renames == 2 ? EIO : 0; // the exchange back
            });
            failure = replaceBy(path, "new", how);
        }
        FinishBackgroundFileWork();
        cleanUpAnHourLater(dir.path());
        EXPECT_EQ(failure.reason, WriteError::NotConfirmed);
        EXPECT_EQ(failure.error, EIO);
        EXPECT_EQ(read(path), "new");
        EXPECT_EQ(failure.backup, QString());
        ASSERT_FALSE(failure.kept.isEmpty());
        EXPECT_EQ(read(failure.kept), "theirs");
        emptyFolder(dir.path());
    }
}

// The same for a file its caller keeps locked (an autosave file): the new file
// left at the name unconfirmed is handed back still locked, so that no other
// window takes it for one whose program ended.
TEST(Replacement, AHeldFileLeftAtTheNameUnconfirmedStaysLocked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(write(path, "old"));
    ASSERT_TRUE(write(dir.filePath("theirs"), "theirs"));
    int renames = 0;
    WriteFailure failure;
    std::shared_ptr<const Descriptor> held;
    {
        const SystemCallHook hook([&](SystemCall call) {
            if (call != SystemCall::Rename)
                return 0;
            if (++renames == 1)
                ::rename(QFile::encodeName(dir.filePath("theirs")).constData(), QFile::encodeName(path).constData());
            return renames == 2 ? EIO : 0; // the exchange back
        });
        WriteFileSafely(path, "new", &failure, Flush::Later, Replacing::Confirmed, nullptr, &held);
    }
    FinishBackgroundFileWork();
    EXPECT_EQ(failure.reason, WriteError::NotConfirmed);
    EXPECT_EQ(read(path), "new");
    ASSERT_TRUE(held && held->valid());
    EXPECT_EQ(IdentityOf(held->get()), FileIdentity::of(statusOf(path)));
    const Descriptor other(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    EXPECT_NE(::flock(other.get(), LOCK_SH | LOCK_NB), 0);
}

// A failed flush belongs to the file it was about: once the program removed
// that file, a file made later under its name is not told of it. The old
// content that the failed flush kept goes with the next flush that succeeds, or
// with the file: no whole copy stays beside it for the rest of the run.
TEST(Replacement, AFailedFlushGoesWithTheFileItWasAboutAndSoDoesTheOldCopyItKept)
{
    for (const bool removed : { true, false }) {
        SCOPED_TRACE(removed ? "file removed" : "written again");
        QTemporaryDir dir;
        const QString path = dir.filePath("autosave.qorh");
        FileIdentity written;
        FinishBackgroundFileWork();
        ASSERT_TRUE(WriteFileSafely(path, "first", nullptr, Flush::Later, Replacing::NotAsked, &written));
        {
            const SystemCallHook hook([](SystemCall call) { return call == SystemCall::Flush ? EIO : 0; });
            ASSERT_TRUE(WriteFileSafely(path, "second", nullptr, Flush::Later, Replacing::OwnFile(written), &written));
            FinishBackgroundFileWork();
        }
        ASSERT_EQ(BackgroundFlushFailure(path).error, EIO);
        // Kept while the new content may not be on the device.
        ASSERT_EQ(entries(dir.path()).size(), 2);
        if (removed) {
            ASSERT_TRUE(RemoveOwnFile(path, written));
        } else {
            ASSERT_TRUE(WriteFileSafely(path, "third", nullptr, Flush::Later, Replacing::OwnFile(written), &written));
            FinishBackgroundFileWork();
        }
        EXPECT_FALSE(BackgroundFlushFailure(path).failed());
        EXPECT_EQ(entries(dir.path()), removed ? QStringList() : QStringList { "autosave.qorh" });
        RemoveOwnFile(path, written);
    }
}
