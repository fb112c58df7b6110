// What a safe write keeps from the file it replaces, and what it leaves alone:
// a name swapped for a link while it writes, a name another program takes
// meanwhile, and the left-overs of other saves.
#include "files/SafeFile.h"

#include "FilesForTests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace
{

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// The three ways of putting a file in another's place.
enum class How { Now, Later, Replacement };

bool replaceBy(const QString& path, const QByteArray& text, How how)
{
    if (how != How::Replacement)
        return WriteFileSafely(path, text, nullptr, how == How::Now ? Flush::Now : Flush::Later, Replacing::Confirmed);
    SafeFileReplacement job(path);
    return write(job.outputName(), text) && job.commit(Replacing::Confirmed);
}

// Runs `body` in a child process and answers its exit code (-1 when it did not exit).
int inChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20); // a child that hangs dies, and the test fails
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Where the new file has a name while it is written, the folder's owner renames
// it away and puts a link to another file under its name before its owner and
// mode are set. The changes go to the file
// the program made, never through the link: the other file keeps its owner, mode
// and content, and the save fails, since its name no longer is the file written.
// As root, with the document and the folder another user's, the link leads to
// root's own private file.
TEST(SafeFile, ALinkSwappedInForTheNewFileIsNeitherChangedNorPutInPlace)
{
    const bool root = ::geteuid() == 0;
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("private");
    ASSERT_TRUE(write(victim, "secret"));
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0600), 0);
    const struct stat victimBefore = statusOf(victim);
    const NamedTemporaries named;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(folder.path()).constData(), kNobody, kNogroup), 0);
    }

    for (const WriteStep step : { WriteStep::Created, WriteStep::Written }) {
        for (const How how : { How::Now, How::Later, How::Replacement }) {
            if (how == How::Replacement && step == WriteStep::Written)
                continue; // another program writes that file: the step is its own
            SCOPED_TRACE(testing::Message() << "step " << int(step) << ", way " << int(how));
            const QString path = folder.filePath(QStringLiteral("doc%1%2.qorh").arg(int(step)).arg(int(how)));
            ASSERT_TRUE(write(path, "old"));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
            if (root) {
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNogroup), 0);
            }
            QString swapped;
            const StepHook hook([&](WriteStep reached, const QString& temporary) {
                if (reached != step || !swapped.isEmpty())
                    return;
                swapped = temporary;
                ASSERT_TRUE(QFile::rename(temporary, temporary + ".away"));
                ASSERT_TRUE(QFile::link(victim, temporary));
            });
            EXPECT_FALSE(replaceBy(path, "new", how));
            FinishBackgroundFileWork();
            ASSERT_FALSE(swapped.isEmpty());
            const struct stat victimAfter = statusOf(victim);
            EXPECT_EQ(victimAfter.st_uid, victimBefore.st_uid);
            EXPECT_EQ(victimAfter.st_gid, victimBefore.st_gid);
            EXPECT_EQ(victimAfter.st_mode, victimBefore.st_mode);
            EXPECT_EQ(read(victim), "secret");
            EXPECT_EQ(read(path), "old");
            EXPECT_FALSE(QFileInfo(path).isSymLink());
        }
    }
}

// A sandbox whose user namespace maps no group of the document's refuses the
// group change with EINVAL: the document keeps its mode all the same, instead
// of becoming private to its owner.
TEST(SafeFile, AnOwnerTheSystemRefusesLeavesTheModeApplied)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.qorh");
    ASSERT_TRUE(write(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    const uid_t outside = ::geteuid();
    const int result = inChild([&] {
        if (::unshare(CLONE_NEWUSER) != 0)
            return 3;
        // This user is root in the namespace; no group is mapped at all.
        const QByteArray map = "0 " + QByteArray::number(outside) + " 1";
        const int fd = ::open("/proc/self/uid_map", O_WRONLY | O_CLOEXEC);
        if (fd < 0 || ::write(fd, map.constData(), std::size_t(map.size())) != map.size() || ::close(fd) != 0)
            return 3;
        const QString probe = dir.filePath("probe");
        if (!write(probe, "") || ::chown(QFile::encodeName(probe).constData(), 0, kNogroup) != -1 || errno != EINVAL)
            return 4; // not the refusal this test is about
        WriteFailure failure;
        return WriteFileSafely(path, "new", &failure, Flush::Now, Replacing::Confirmed) ? 0 : 1;
    });
    if (result == 3)
        GTEST_SKIP() << "no user namespace can be made here";
    ASSERT_NE(result, 4) << "the namespace did not refuse the group";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read(path), "new");
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0664u);
    EXPECT_EQ(statusOf(path).st_uid, outside);
}

// A file whose owner granted another user access by an access control list keeps
// the list, and the owning group keeps its own rights (not the list's mask), in
// every way of replacing it; so do the file's other extended attributes.
// Also where the file has more attributes than the system hands over in one list
// (E2BIG): the access control list is asked for by name. Only a memory file
// system holds that many.
TEST(SafeFile, AReplacementKeepsTheAccessControlListAndOtherAttributes)
{
    QTemporaryDir dir;
    QTemporaryDir memory(QStringLiteral("/dev/shm/elvor-XXXXXX"));
    // The list as the system stores it: version 2, then (tag, permissions, id):
    // owner rw, the user nobody rw, the owning group r, the mask rw, others nothing.
    const auto entry = [](quint16 tag, quint16 permissions, quint32 id) {
        QByteArray bytes;
        for (const quint32 value : { quint32(tag), quint32(permissions) })
            bytes.append(char(value & 0xFF)).append(char(value >> 8));
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((id >> shift) & 0xFF));
        return bytes;
    };
    const QByteArray acl = QByteArray("\x02\x00\x00\x00", 4) + entry(0x01, 6, quint32(-1)) + entry(0x02, 6, kNobody)
        + entry(0x04, 4, quint32(-1)) + entry(0x10, 6, quint32(-1)) + entry(0x20, 0, quint32(-1));
    const auto attribute = [](const QString& path, const char* name) {
        char value[256];
        const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
        return size < 0 ? QByteArray("(none)") : QByteArray(value, size);
    };
    // Names of 250 bytes: 300 of them exceed the 64 KiB a list may hold.
    const auto crowd = [](const QByteArray& name) {
        for (int i = 0; i < 300; ++i) {
            const QByteArray attribute = "user." + QByteArray(240, 'a') + QByteArray::number(i + 100);
            if (::setxattr(name.constData(), attribute.constData(), "x", 1, 0) != 0)
                return false;
        }
        return ::listxattr(name.constData(), nullptr, 0) > 64 * 1024;
    };
    const std::pair<bool, How> cases[] = { { false, How::Now }, { false, How::Later }, { false, How::Replacement },
        { true, How::Now }, { true, How::Later }, { true, How::Replacement } };
    for (const auto& [crowded, how] : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(how)).arg(crowded).toStdString());
        if (crowded && !memory.isValid())
            GTEST_SKIP() << "no memory file system";
        const QString path = (crowded ? memory.path() : dir.path()) + QStringLiteral("/shared%1.qorh").arg(int(how));
        const QByteArray name = QFile::encodeName(path);
        ASSERT_TRUE(write(path, "old"));
        ASSERT_EQ(::chmod(name.constData(), 0640), 0);
        if (::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), std::size_t(acl.size()), 0) != 0
            || ::setxattr(name.constData(), "user.elvor-test", "kept", 4, 0) != 0)
            GTEST_SKIP() << "this file system keeps no access control lists or user attributes";
        if (crowded && !crowd(name))
            GTEST_SKIP() << "this file system holds no list of attributes too long to hand over";
        ASSERT_EQ(statusOf(path).st_mode & 07777, 0660u); // the group bits show the mask
        ASSERT_TRUE(replaceBy(path, "new", how));
        FinishBackgroundFileWork();
        EXPECT_EQ(read(path), "new");
        EXPECT_EQ(attribute(path, "system.posix_acl_access").toHex(), acl.toHex());
        if (!crowded) {
            EXPECT_EQ(attribute(path, "user.elvor-test"), "kept");
        }
        EXPECT_EQ(statusOf(path).st_mode & 07777, 0660u);
    }
}

// A name that was free when the user chose it, taken by another program while the
// new file is written: without the user's word the other file stays, byte for
// byte, the write says so, and nothing of the program's is left; with it (or for
// the program's own file) the name is replaced.
TEST(SafeFile, ANameTakenDuringTheWriteIsReplacedOnlyWhenConfirmed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.qorh");
    const QByteArray theirs("another program's\r\n\0file", 25);
    const StepHook hook([&](WriteStep step, const QString&) {
        if (step == WriteStep::Written && !QFileInfo::exists(path)) {
            ASSERT_TRUE(write(path, theirs));
        }
    });
    for (const Flush flush : { Flush::Now, Flush::Later }) {
        WriteFailure failure;
        EXPECT_FALSE(WriteFileSafely(path, "mine", &failure, flush, Replacing::NotAsked));
        EXPECT_EQ(failure.reason, WriteError::NameTaken);
        EXPECT_EQ(read(path), theirs);
        FinishBackgroundFileWork();
        EXPECT_EQ(entries(dir.path()), QStringList { "new.qorh" });

        ASSERT_TRUE(WriteFileSafely(path, "mine", &failure, flush, Replacing::Confirmed));
        EXPECT_EQ(read(path), "mine");
        ASSERT_TRUE(QFile::remove(path));
    }
    // A name still free is written as ever.
    const QString free = dir.filePath("free.qorh");
    SetWriteStepHookForTests({});
    WriteFailure failure;
    EXPECT_TRUE(WriteFileSafely(free, "mine", &failure, Flush::Now, Replacing::NotAsked));
    EXPECT_EQ(failure.reason, WriteError::None);
    EXPECT_EQ(read(free), "mine");
}

// A folder deep enough that the temporary name, longer than the target's, makes
// a path longer than the system takes: the write tries once more with the
// shortest temporary name and saves.
TEST(SafeFile, ATemporaryNameTooLongIsTriedOnceMoreShorter)
{
    QTemporaryDir dir;
    // Levels of 200 letters and a last one of the rest, so that room for a name
    // of 250 bytes is left, however long the temporary folder's own path is.
    const qsizetype room = 250;
    const qsizetype longest = PATH_MAX - 1 - 1 - room;
    QString folder = dir.path();
    while (longest - QFile::encodeName(folder).size() > 202)
        folder += '/' + QString(200, 'd');
    folder += '/' + QString(longest - QFile::encodeName(folder).size() - 1, 'd');
    ASSERT_TRUE(QDir().mkpath(folder));
    // The whole path is PATH_MAX - 1 bytes: the longest the system takes.
    ASSERT_EQ(PATH_MAX - 1 - QFile::encodeName(folder).size() - 1, room);
    const QString path = folder + '/' + QString(room - 5, 'n') + ".qorh";
    ASSERT_EQ(QFile::encodeName(path).size(), PATH_MAX - 1);
    for (const Flush flush : { Flush::Now, Flush::Later }) {
        WriteFailure failure;
        EXPECT_TRUE(WriteFileSafely(path, "saved", &failure, flush, Replacing::Confirmed))
            << failure.systemMessage().toStdString();
        FinishBackgroundFileWork();
        EXPECT_EQ(read(path), "saved");
        EXPECT_EQ(entries(folder), QStringList { QFileInfo(path).fileName() });
    }
}

// The first save into a folder in a run deletes what any save there that a crash
// cut short left: regular files of the temporary name's form, whatever the name
// in it, however new, that no program holds locked; never a link (nor what it
// leads to), a folder, a held file or a name of another form. The autosave's
// rewrite at every edit does not look, and later saves do not list the folder again.
TEST(SafeFile, TheFirstSaveIntoAFolderDeletesItsStaleTemporaryFilesOfAnyName)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QStringList ours = { ".other.qorh.elvor-tmp-ab12CD", ".DOC.qorh.elvor-tmp-Zz9876",
        ".a?*.csv.elvor-tmp-Qq1234", "..elvor-tmp-x0X0x0", ".Incident.elvor-tmp-0123456789abcdef-ab12CD",
        "..elvor-tmp-fedcba9876543210-x0X0x0",
        "..elvor-tmp-0a1b2c3d-x0X0x0" }; // the last three for names that had to be cut
    const QStringList others = { ".doc.qorh.elvor-tmp-ab12CD7", ".doc.qorh.elvor-tmp-ab-2CD",
        ".doc.qorh.ELVOR-TMP-ab12CD", "doc.qorh.elvor-tmp-ab12CD", ".elvor-tmp-ab12CD", "notes.txt",
        ".Incident.elvor-tmp-0123456789ABCDEF-ab12CD", ".Incident.elvor-tmp-0123456789abcde-ab12CD",
        ".Incident.elvor-tmp-0123456789abcdef_ab12CD", ".Incident.elvor-tmp-0a1b2c3d-x0X0x0",
        ".doc.qorh.elvor-backup-ab12CD", ".Incident.elvor-backup-0123456789abcdef-ab12CD",
        "..elvor-backup-0a1b2c3d-x0X0x0", ".held.qorh.elvor-tmp-Yy0000" }; // backups of every form stay
    for (const QString& name : ours + others)
        ASSERT_TRUE(write(dir.filePath(name), "left"));
    // Held by a save running in another program.
    const Descriptor held(::open(QFile::encodeName(dir.filePath(others.last())).constData(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);
    const QString target = elsewhere.filePath("kept");
    ASSERT_TRUE(write(target, "kept"));
    ASSERT_TRUE(QFile::link(target, dir.filePath(".link.qorh.elvor-tmp-Link00")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(".dir.qorh.elvor-tmp-Folder"));
    QStringList afterSave = entries(dir.path()) << "doc.qorh";
    afterSave.sort();

    ASSERT_TRUE(WriteFileSafely(dir.filePath("doc.qorh"), "autosaved", nullptr, Flush::Later, Replacing::Confirmed));
    FinishBackgroundFileWork();
    EXPECT_EQ(entries(dir.path()), afterSave);

    ASSERT_TRUE(WriteFileSafely(dir.filePath("doc.qorh"), "saved", nullptr, Flush::Now, Replacing::Confirmed));
    for (const QString& name : ours)
        afterSave.removeOne(name);
    EXPECT_EQ(entries(dir.path()), afterSave);
    EXPECT_EQ(read(target), "kept");

    ASSERT_TRUE(write(dir.filePath(ours.first()), "left again"));
    ASSERT_TRUE(WriteFileSafely(dir.filePath("doc.qorh"), "saved again", nullptr, Flush::Now, Replacing::Confirmed));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(ours.first())));
}

// A file the caller holds (an autosave file) is its own copy of a document:
// made readable by this user only, whatever the creation mask, the folder or
// the document give others, and made so again where an earlier version left
// it readable by others.
TEST(SafeFile, AHeldCopyIsReadableByItsUserOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("autosaved.qorh");
    const mode_t mask = ::umask(022);
    FileIdentity written;
    std::shared_ptr<const Descriptor> held;
    ASSERT_TRUE(WriteFileSafely(path, "first", nullptr, Flush::Later, Replacing::NotAsked, &written, &held));
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0600);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(WriteFileSafely(
        path, "second", nullptr, Flush::Later, Replacing::OwnFile(IdentityOf(held->get())), &written, &held));
    FinishBackgroundFileWork();
    ::umask(mask);
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0600);
    EXPECT_EQ(read(path), "second");
}
