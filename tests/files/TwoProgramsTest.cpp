// Two programs saving one document: each holds the document's lock from its
// check of what stands at the name to the end of its write, and a write in place
// is checked afterwards as a rename is. Whatever the order, the two never both
// report success with one analysis lost, and never leave a mixed file.
#include "FilesForTests.h"
#include "files/LeftOverBackups.h"
#include "files/RunningSave.h"
#include "files/SafeFile.h"
#include "files/WriterRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace
{

constexpr uid_t kOwner = 1000;
constexpr uid_t kColleague = 1001;

// Which ways the two programs save by: the owner's by rename and a colleague's
// in place; both in place (a file with a second name); both by rename.
enum class Ways { RenameAndInPlace, BothInPlace, BothRename };

struct Document {
    QString path;
    Replacing asRead;
};

// The document as both programs read it: "read" in a folder all may write.
Document freshDocument(const QTemporaryDir& dir, Ways ways)
{
    const QString path = dir.filePath("doc.qorh");
    QFile::remove(path);
    QFile::remove(dir.filePath("second name"));
    EXPECT_TRUE(write(path, "read"));
    const QByteArray name = QFile::encodeName(path);
    ::chmod(name.constData(), 0666);
    if (ways != Ways::BothRename) {
        EXPECT_EQ(::chown(name.constData(), kOwner, kOwner), 0);
    }
    if (ways == Ways::BothInPlace) {
        EXPECT_EQ(::link(name.constData(), QFile::encodeName(dir.filePath("second name")).constData()), 0);
    }
    return { path, Replacing::Document(FileIdentity::of(statusOf(path)), FileFingerprint::of("read")) };
}

// The save of the other program, in a process of its own, on a file system
// that refuses locks with refused (0: it keeps them): 0 when it reports
// success, 1 when it reports anything else.
int otherSaves(Ways ways, const Document& document, int lockTries, int refused = 0)
{
    return asUser(ways == Ways::BothRename ? 0 : kColleague, [&] {
        SetLockTriesForTests(lockTries);
        SetSystemCallHookForTests(refusingLocks(refused));
        return WriteFileSafely(document.path, "B's analysis", nullptr, Flush::Now, document.asRead) ? 0 : 1;
    });
}

void expectOneWhole(const QString& path, bool aSaved, bool bSaved)
{
    EXPECT_FALSE(aSaved && bSaved);
    const QByteArray now = read(path);
    if (aSaved) {
        EXPECT_EQ(now, "A's analysis");
    } else if (bSaved)
        EXPECT_EQ(now, "B's analysis");
    else {
        EXPECT_EQ(now, "read");
    }
}

} // namespace

// The other program saves, whole, before each system call of this one's save,
// where both keep locks and where the file system refuses them (each answer
// in turn; the content is then checked instead, right before the first change
// and after it). Without a lock, one moment stays open: a save in place made
// wholly between the last look at the content and the truncate of another
// save in place goes unseen by both, and the later one's content stays. It is
// counted, and held to that one moment.
TEST(TwoPrograms, AtEveryForcedOrderOneSaveWinsAndTheOtherIsTold)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the colleague is another user";
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    for (const Ways ways : { Ways::RenameAndInPlace, Ways::BothInPlace, Ways::BothRename }) {
        for (const bool locksRefused : { false, true }) {
            int orders = 0;
            int aWon = 0;
            int bWon = 0;
            int unseen = 0;
            for (int before = 0;; ++before) {
                const int refused = lockAnswerAt(locksRefused, before);
                SCOPED_TRACE(testing::Message()
                    << "ways " << int(ways) << ", locks refused with " << refused << ", before call " << before);
                const Document document = freshDocument(dir, ways);
                int calls = 0;
                int truncates = 0;
                bool beforeFirstChange = false;
                int other = -1;
                bool aSaved = false;
                {
                    const SystemCallHook hook([&, locks = refusingLocks(refused)](SystemCall call) {
                        // The backup's copy truncates twice; the third is the document's.
                        truncates += call == SystemCall::Truncate;
                        if (calls++ == before) {
                            beforeFirstChange = call == SystemCall::Truncate && truncates == 3;
                            other = otherSaves(ways, document, 1, refused);
                        }
                        return locks(call);
                    });
                    aSaved = WriteFileSafely(document.path, "A's analysis", nullptr, Flush::Now, document.asRead);
                }
                if (other < 0) // this save made fewer calls: every order was tried
                    break;
                ASSERT_NE(other, 100);
                ++orders;
                aWon += aSaved ? 1 : 0;
                bWon += other == 0 ? 1 : 0;
                if (aSaved && other == 0 && refused != 0 && ways == Ways::BothInPlace && beforeFirstChange) {
                    ++unseen;
                    EXPECT_EQ(read(document.path), "A's analysis");
                    continue;
                }
                expectOneWhole(document.path, aSaved, other == 0);
            }
            EXPECT_LE(unseen, 1);
            std::printf("ways %d, locks %s: %d orders, the first saved in %d, the second in %d, both unseen in %d\n",
                int(ways), locksRefused ? "refused" : "kept", orders, aWon, bWon, unseen);
        }
    }
}

// Both press Save at once, again and again.
TEST(TwoPrograms, AtOnceNeitherLosesTheOthersWorkUnseen)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the colleague is another user";
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    for (const Ways ways : { Ways::RenameAndInPlace, Ways::BothInPlace, Ways::BothRename }) {
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(testing::Message() << "ways " << int(ways) << " round " << round);
            const Document document = freshDocument(dir, ways);
            int go[2];
            ASSERT_EQ(::pipe(go), 0);
            const auto waitForGo = [&] {
                char c;
                ::close(go[1]);
                return ::read(go[0], &c, 1) >= 0;
            };
            const pid_t a = ::fork();
            if (a == 0) {
                waitForGo();
                ::_exit(WriteFileSafely(document.path, "A's analysis", nullptr, Flush::Now, document.asRead) ? 0 : 1);
            }
            const pid_t b = ::fork();
            if (b == 0) {
                waitForGo();
                ::_exit(otherSaves(ways, document, 0));
            }
            ::close(go[0]);
            ::close(go[1]); // both go
            int aStatus = 0;
            int bStatus = 0;
            ASSERT_EQ(::waitpid(a, &aStatus, 0), a);
            ASSERT_EQ(::waitpid(b, &bStatus, 0), b);
            ASSERT_TRUE(WIFEXITED(aStatus) && WIFEXITED(bStatus));
            expectOneWhole(document.path, WEXITSTATUS(aStatus) == 0, WEXITSTATUS(bStatus) == 0);
        }
    }
}

// Another copy of the program starts, or opens the document, before each system
// call of this one's save in place or rewrite of its autosave file, with locks
// kept and refused (each answer in turn): it never takes the running save's
// backup for one a crash left, nor the autosave file for one nobody holds, and
// its clean-up of left-overs takes nothing the write still needs. (Run here: a
// lock is held against every other descriptor, this process's too, and a
// record tells of this process as of any other.)
TEST(TwoPrograms, AtEveryCallOfARunningWriteAnotherStartTakesNothingInUse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    const QString autosave = dir.filePath("autosaved.qorh");
    const Descriptor folder(::open(QFile::encodeName(dir.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    // 1: a backup offered; 2: the autosave file taken for nobody's.
    const auto anotherStart = [&](bool inPlace) {
        if (!LeftOverBackupsOf(path).isEmpty())
            return 1;
        const Descriptor file(::open(QFile::encodeName(autosave).constData(), O_RDONLY | O_CLOEXEC));
        if (!inPlace && CopyInUse(file.get(), autosave) == InUse::No)
            return 2;
        RemoveLeftOverTemporaryFiles(dir.path());
        return 0;
    };
    for (const bool inPlace : { true, false }) {
        for (const bool locksRefused : { false, true }) {
            int calls = 0;
            for (int before = 1;; ++before) {
                const int refused = lockAnswerAt(locksRefused, before);
                SCOPED_TRACE(testing::Message() << (inPlace ? "save in place" : "autosave") << ", locks refused with "
                                                << refused << ", before call " << before);
                for (const QString& name : entries(dir.path()))
                    QFile::remove(dir.filePath(name));
                WriterRecord record;
                std::shared_ptr<const Descriptor> held;
                FileIdentity own;
                if (inPlace) {
                    ASSERT_TRUE(write(path, "read"));
                    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                                  QFile::encodeName(dir.filePath("second")).constData()),
                        0);
                } else {
                    const SystemCallHook locks(refusingLocks(refused));
                    ASSERT_EQ(record.make(folder.get(), "autosaved.qorh"), 0);
                    ASSERT_TRUE(
                        WriteFileSafely(autosave, "read", nullptr, Flush::Later, Replacing::NotAsked, &own, &held));
                    FinishBackgroundFileWork();
                }
                int seen = 0;
                bool looking = false;
                int other = -1;
                bool saved = false;
                {
                    const SystemCallHook hook([&, locks = refusingLocks(refused)](SystemCall call) {
                        if (!looking && ++seen == before) {
                            looking = true;
                            other = anotherStart(inPlace);
                            looking = false;
                        }
                        return locks(call);
                    });
                    saved = inPlace ? WriteFileSafely(path, "A's analysis", nullptr, Flush::Now, Replacing::Confirmed)
                                    : WriteFileSafely(autosave, "A's analysis", nullptr, Flush::Later,
                                        Replacing::OwnFile(own, FileFingerprint::of("read")), &own, &held);
                    FinishBackgroundFileWork();
                }
                if (seen < before) { // the write made fewer calls: every moment was tried
                    calls = before - 1;
                    break;
                }
                EXPECT_EQ(other, 0);
                EXPECT_TRUE(saved);
                EXPECT_EQ(read(inPlace ? path : autosave), "A's analysis");
                if (inPlace) {
                    EXPECT_EQ(entries(dir.path()), QStringList({ "doc.qorh", "second" }));
                }
            }
            std::printf("%s, locks %s: another start before each of %d calls\n", inPlace ? "save in place" : "autosave",
                locksRefused ? "refused" : "kept", calls);
        }
    }
}

// A save that cannot take the lock within a moment writes nothing and says
// another program is saving the document; once the lock is free it saves.
TEST(TwoPrograms, ASaveWaitsForTheOthersLockThenSaysItIsBusy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(write(path, "read"));
    const Replacing asRead = Replacing::Document(FileIdentity::of(statusOf(path)), FileFingerprint::of("read"));
    SetLockTriesForTests(2);
    for (const bool secondName : { false, true }) {
        SCOPED_TRACE(secondName ? "in place" : "by rename");
        if (secondName) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b")).constData()), 0);
        }
        Descriptor other(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(other.get(), LOCK_EX), 0);
        WriteFailure failure;
        EXPECT_FALSE(WriteFileSafely(path, "mine", &failure, Flush::Now, asRead));
        EXPECT_EQ(failure.reason, WriteError::Busy);
        EXPECT_EQ(read(path), "read");
        other.close();
    }
    EXPECT_TRUE(WriteFileSafely(path, "mine", nullptr, Flush::Now, asRead));
    EXPECT_EQ(read(path), "mine");
    SetLockTriesForTests(0);
}

// A file put at the name while a write in place runs: the write reports that
// the document changed during the write, and the file put there stays.
TEST(TwoPrograms, AWriteInPlaceIsCheckedAfterwards)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(write(path, "read"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b")).constData()), 0);
    ASSERT_TRUE(write(dir.filePath("theirs"), "theirs"));
    WriteFailure failure;
    {
        bool backedUp = false;
        bool truncated = false;
        const SystemCallHook hook([&](SystemCall call) {
            // The document's own flush: the first after its truncate, which is the
            // first truncate once the backup is flushed.
            if (call == SystemCall::Flush && std::exchange(truncated, false))
                ::rename(QFile::encodeName(dir.filePath("theirs")).constData(), QFile::encodeName(path).constData());
            truncated = truncated || (call == SystemCall::Truncate && backedUp);
            backedUp = backedUp || call == SystemCall::Flush;
            return 0;
        });
        EXPECT_FALSE(WriteFileSafely(path, "mine", &failure, Flush::Now, Replacing::Confirmed));
    }
    EXPECT_EQ(failure.reason, WriteError::NameChanged);
    EXPECT_EQ(read(path), "theirs");
}

namespace
{

// A file system that keeps no locks (NFS without its lock manager), and with
// `named` none of files without names either; `before` runs before each call.
class NoLocks : public SystemCallHook
{
public:
    explicit NoLocks(bool named = false, std::function<void(SystemCall)> before = {})
        : SystemCallHook([named, before](SystemCall call) {
            if (before)
                before(call);
            if (call == SystemCall::OpenUnnamed && named)
                return EOPNOTSUPP;
            return call == SystemCall::Lock ? ENOLCK : 0;
        })
    {
    }
};

} // namespace

// Where flock is refused, saves and rewrites still go through: a temporary
// file needs no lock to be written.
TEST(NoLocks, EveryWayOfWritingStillWrites)
{
    QTemporaryDir dir;
    for (const bool named : { false, true }) {
        for (const Flush flush : { Flush::Now, Flush::Later }) {
            SCOPED_TRACE(testing::Message() << "named " << named << " later " << (flush == Flush::Later));
            const QString path = dir.filePath(QStringLiteral("doc%1%2.qorh").arg(named).arg(int(flush)));
            const NoLocks noLocks(named);
            for (const QByteArray& text : { QByteArray("new"), QByteArray("rewritten") }) {
                WriteFailure failure;
                EXPECT_TRUE(WriteFileSafely(path, text, &failure, flush, Replacing::Confirmed))
                    << failure.systemMessage().toStdString();
                EXPECT_EQ(read(path), text);
            }
            FinishBackgroundFileWork();
        }
    }
    EXPECT_EQ(entries(dir.path()).filter(".elvor-"), QStringList());
}

// Without locks, a save made by another program while this one's is under way
// (right before its first change of the document: the truncate in place, the
// exchange by rename) is found: this save writes nothing and says the document
// changed; the other's stays.
TEST(NoLocks, ASaveInTheGapBeforeTheFirstChangeIsFound)
{
    QTemporaryDir dir;
    for (const bool inPlace : { true, false }) {
        SCOPED_TRACE(inPlace ? "in place" : "by rename");
        const Document document = freshDocument(dir, inPlace ? Ways::BothInPlace : Ways::BothRename);
        bool otherSaved = false;
        bool inOther = false;
        WriteFailure failure;
        {
            const NoLocks noLocks(true, [&](SystemCall call) {
                const bool firstChange = call == SystemCall::Truncate || call == SystemCall::Rename;
                if (!firstChange || inOther || otherSaved)
                    return;
                inOther = true;
                otherSaved = WriteFileSafely(document.path, "B's analysis", nullptr, Flush::Now, document.asRead);
                inOther = false;
            });
            EXPECT_FALSE(WriteFileSafely(document.path, "A's analysis", &failure, Flush::Now, document.asRead));
        }
        ASSERT_TRUE(otherSaved);
        EXPECT_EQ(failure.reason, WriteError::ChangedOnDisk);
        EXPECT_EQ(read(document.path), "B's analysis");
        EXPECT_EQ(entries(dir.path()).filter(".elvor-"), QStringList());
    }
}

// Without locks, another program's save in place made after this one checked
// the content and before its exchange is not removed with the old content: the
// names go back, this save says the document changed, and the other's stays.
TEST(NoLocks, ASaveInPlaceBeforeTheExchangeIsNotRemovedWithTheOldContent)
{
    QTemporaryDir dir;
    const Document document = freshDocument(dir, Ways::BothRename);
    bool overwritten = false;
    WriteFailure failure;
    {
        const NoLocks noLocks(false, [&](SystemCall call) {
            if (call == SystemCall::Rename && !std::exchange(overwritten, true)) {
                EXPECT_TRUE(write(document.path, "B's analysis"));
            }
        });
        EXPECT_FALSE(WriteFileSafely(document.path, "A's analysis", &failure, Flush::Now, document.asRead));
    }
    ASSERT_TRUE(overwritten);
    EXPECT_EQ(failure.reason, WriteError::ChangedOnDisk);
    EXPECT_EQ(read(document.path), "B's analysis");
    EXPECT_EQ(entries(dir.path()).filter(".elvor-"), QStringList());
}

// Without locks, another program's save that writes the document in place
// after this one's truncate (here: right after this one's write, before it
// reads its file back) is found: this save does not say saved, and names the
// backup that holds the content both read. The other's stays.
TEST(NoLocks, AWriteInPlaceOverwrittenBeforeItIsReadBackIsNotToldAsSaved)
{
    QTemporaryDir dir;
    const Document document = freshDocument(dir, Ways::BothInPlace);
    int truncates = 0;
    bool overwritten = false;
    WriteFailure failure;
    {
        // The third truncate is the document's: the backup's copy makes two.
        const NoLocks noLocks(true, [&](SystemCall call) {
            truncates += call == SystemCall::Truncate;
            if (truncates == 3 && call == SystemCall::Read && !std::exchange(overwritten, true)) {
                EXPECT_TRUE(write(document.path, "B's analysis"));
            }
        });
        EXPECT_FALSE(WriteFileSafely(document.path, "A's analysis", &failure, Flush::Now, document.asRead));
    }
    ASSERT_TRUE(overwritten);
    EXPECT_EQ(failure.reason, WriteError::ChangedOnDisk);
    EXPECT_EQ(read(document.path), "B's analysis");
    ASSERT_FALSE(failure.backup.isEmpty());
    EXPECT_EQ(read(failure.backup), "read");
}

// Without locks, a write in place whose file cannot be read back (its status
// or its reading fails) stands at the name unconfirmed, not overwritten by
// another save: it says why, and hands back the file it wrote, so that the
// window's next save takes it as its own.
TEST(NoLocks, AWriteInPlaceThatCannotBeReadBackStandsUnconfirmed)
{
    QTemporaryDir dir;
    // The second look after the document's truncate is the reading back's (the
    // first is the dropping of rights'); the first read after it is its own.
    const struct {
        SystemCall call;
        int nth;
    } cases[] = { { SystemCall::Status, 2 }, { SystemCall::Read, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.call));
        const Document document = freshDocument(dir, Ways::BothInPlace);
        const FileIdentity file = FileIdentity::of(statusOf(document.path));
        int truncates = 0;
        int seen = 0;
        WriteFailure failure;
        FileIdentity written;
        {
            // The third truncate is the document's: the backup's copy makes two.
            const SystemCallHook hook([&](SystemCall call) {
                truncates += call == SystemCall::Truncate;
                if (truncates == 3 && call == c.call && ++seen == c.nth)
                    return EIO;
                return call == SystemCall::Lock ? ENOLCK : 0;
            });
            EXPECT_FALSE(WriteFileSafely(document.path, "mine", &failure, Flush::Now, document.asRead, &written));
        }
        ASSERT_GE(seen, c.nth);
        EXPECT_EQ(failure.reason, WriteError::NotConfirmed);
        EXPECT_EQ(failure.error, EIO);
        EXPECT_EQ(read(document.path), "mine");
        EXPECT_EQ(written, file);
    }
}

// A colleague's save waits for the lock while the owner archives the document
// (moves it to another name and copies it back): where the rename could not
// keep the file (here: a folder that takes no new file) and the save falls back
// to writing in place, it finds that the file left the name, and writes
// neither the archive nor the copy.
TEST(TwoPrograms, TheFallBackInPlaceWritesNoFileThatLeftTheName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("d.qorh");
    const QString archive = dir.filePath("d-archive.qorh");
    ASSERT_TRUE(write(path, "read"));
    const Replacing asRead = Replacing::Document(FileIdentity::of(statusOf(path)), FileFingerprint::of("read"));
    bool archived = false;
    bool refused = false;
    WriteFailure failure;
    {
        // Only the new file is refused: the backup then finds a place, as it
        // does in the cache folder.
        const SystemCallHook hook([&](SystemCall call) {
            if (call == SystemCall::Lock && !std::exchange(archived, true)) {
                QFile::rename(path, archive);
                QFile::copy(archive, path);
            }
            return call == SystemCall::OpenUnnamed && !std::exchange(refused, true) ? EACCES : 0;
        });
        EXPECT_FALSE(WriteFileSafely(path, "colleague's", &failure, Flush::Now, asRead));
    }
    ASSERT_TRUE(archived);
    EXPECT_EQ(failure.reason, WriteError::ChangedOnDisk);
    EXPECT_EQ(read(archive), "read");
    EXPECT_EQ(read(path), "read");
    EXPECT_EQ(entries(dir.path()), QStringList({ "d-archive.qorh", "d.qorh" }));
}

// Once a save is over, the program keeps nothing of the file open (a disk it
// was saved to can be unmounted): the identity it hands back is device and
// inode alone, either way of writing.
TEST(TwoPrograms, NoDescriptorOfTheFileOutlivesTheSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(write(path, "read"));
    const auto openOnIt = [&] {
        int found = 0;
        for (const QString& fd : QDir("/proc/self/fd").entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            found += QFileInfo("/proc/self/fd/" + fd).symLinkTarget() == path;
        return found;
    };
    for (const bool secondName : { false, true }) {
        SCOPED_TRACE(secondName ? "in place" : "by rename");
        if (secondName) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b")).constData()), 0);
        }
        FileIdentity written;
        ASSERT_TRUE(WriteFileSafely(path, "saved", nullptr, Flush::Now, Replacing::Confirmed, &written));
        EXPECT_EQ(written, FileIdentity::of(statusOf(path)));
        EXPECT_EQ(openOnIt(), 0);
    }
}
