#include "editing/LeftOverAutosaves.h"

#include "SystemCallHook.h"
#include "files/SafeFile.h"
#include "files/SystemCalls.h"
#include "files/WriterRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

TEST(LeftOverAutosaves, TitleWithoutThePrefix)
{
    EXPECT_EQ(RecoveredTitle("/d/autosaved_ELVOR-data_2026121293001.qorh"), "2026121293001");
    EXPECT_EQ(RecoveredTitle("/d/Autosaved_elvor-data_20261212_2.qorh"), "20261212_2");
    EXPECT_EQ(RecoveredTitle("/d/autosaved_ELVOR-data_.qorh"), "");
    EXPECT_TRUE(ListLeftOverAutosaves("").isEmpty());
    EXPECT_TRUE(ListLeftOverAutosaves("/nonexistent/folder").isEmpty());
}

namespace
{

const QString kLeftOver = QStringLiteral("autosaved_ELVOR-data_2026121293001.qorh");
const QString kOldContent = QStringLiteral(".autosaved_ELVOR-data_2026121293001.qorh.elvor-tmp-a1B2c3");
const QByteArray kAnalysis = QByteArrayLiteral("<the analysis/>");

// What a locks test runs with: 0 where the file system keeps locks, else the answer flock gets.
const int kLockAnswers[] = { 0, ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL };

int locksAs(int answer, SystemCall call)
{
    return call == SystemCall::Lock ? answer : 0;
}

bool put(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QList<QByteArray> contentsIn(const QString& folder)
{
    QList<QByteArray> contents;
    for (const QString& name : entriesOf(folder)) {
        QFile file(folder + '/' + name);
        contents.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return contents;
}

// A left-over as a program killed with its analysis changed leaves it: the file,
// and the record of its writer, a process that has ended. Where the analysis is
// in the old content beside it, the file itself is empty.
void leftOverOfAKilledProgram(const QString& folder, bool inOldContent)
{
    ASSERT_TRUE(put(folder + '/' + kLeftOver, inOldContent ? QByteArray() : kAnalysis));
    if (inOldContent)
        ASSERT_TRUE(put(folder + '/' + kOldContent, kAnalysis));
    const pid_t writer = ::fork();
    if (writer == 0) {
        const Descriptor held(::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY));
        WriterRecord record;
        record.make(held.get(), QFile::encodeName(kLeftOver));
        record.leave();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
}

// A start of the program, as the application's does it: the left-overs listed,
// recovered, and what the crashed programs left cleared. A recovered window is a
// file in windows holding what it read, made a while after it was read, as a
// window takes a while to open.
RecoveryResult start(const QString& folder, const QString& windows)
{
    int opened = 0;
    const RecoveryResult result
        = RecoverLeftOverAutosaves(ListLeftOverAutosaves(folder), [&](const QString& file, const QString&) {
              QFile read(file);
              const QByteArray content = read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
              if (content.isEmpty())
                  return Reopened::Failed;
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
              const QString window = QStringLiteral("%1/%2-%3").arg(windows).arg(::getpid()).arg(++opened);
              return put(window, content) ? Reopened::Saved : Reopened::Failed;
          });
    RemoveLeftOverTemporaryFiles(folder, CopiesOfKept(result));
    return result;
}

// Starts the program in a process of its own with locks answered so, once the
// pipe `release` (when given) ends; its id.
pid_t startAnother(const QString& folder, const QString& windows, int lockAnswer, const int* release = nullptr)
{
    const pid_t program = ::fork();
    if (program == 0) {
        ::alarm(20);
        SetSystemCallHookForTests([lockAnswer](SystemCall call) { return locksAs(lockAnswer, call); });
        char go = 0;
        if (release && (::close(release[1]) != 0 || ::read(release[0], &go, 1) != 0))
            ::_exit(1);
        start(folder, windows);
        ::_exit(0);
    }
    return program;
}

bool endedWell(pid_t program)
{
    int status = 0;
    return ::waitpid(program, &status, 0) == program && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// Two programs started at the same instant (two documents double-clicked) find
// the same left-over: exactly one opens it, the other leaves it, whether the
// file system keeps locks or refuses them with any of its answers, and whether
// the analysis is in the file or in the old content beside it. Nothing is lost
// and nothing stays behind. Where each finds the other holding a part of it for
// a moment (locks kept, the analysis in the old content), both may leave it: it
// then stays whole for the next start, which opens it. Many rounds, for the two
// to meet at every moment.
TEST(LeftOverAutosaves, TwoProgramsStartedAtOnceRecoverALeftOverOnce)
{
    for (const int lockAnswer : kLockAnswers) {
        for (const bool inOldContent : { false, true }) {
            for (int round = 0; round < 12; ++round) {
                SCOPED_TRACE(testing::Message()
                    << "locks " << lockAnswer << (inOldContent ? ", old content" : "") << ", round " << round);
                QTemporaryDir folder;
                QTemporaryDir windows;
                leftOverOfAKilledProgram(folder.path(), inOldContent);
                int release[2];
                ASSERT_EQ(::pipe(release), 0);
                const pid_t first = startAnother(folder.path(), windows.path(), lockAnswer, release);
                const pid_t second = startAnother(folder.path(), windows.path(), lockAnswer, release);
                ::close(release[0]);
                ::close(release[1]); // both read its end at the same instant
                EXPECT_TRUE(endedWell(first));
                EXPECT_TRUE(endedWell(second));
                if (contentsIn(windows.path()).isEmpty())
                    EXPECT_TRUE(endedWell(startAnother(folder.path(), windows.path(), lockAnswer)));
                EXPECT_EQ(contentsIn(windows.path()), QList<QByteArray> { kAnalysis });
                EXPECT_EQ(entriesOf(folder.path()), QStringList()) << entriesOf(folder.path()).join(" ").toStdString();
            }
        }
    }
}

// A second program starting before each system call of the first's recovery, so
// that it meets the first at every step, with locks kept and with every answer
// of a file system refusing them, the analysis in the left-over or in the old
// content beside it: one window holds the analysis, the other program leaves
// it, and nothing is lost or left behind.
TEST(LeftOverAutosaves, ASecondProgramAtEveryStepOfTheFirstsRecoveryLeavesItToOne)
{
    for (const int lockAnswer : kLockAnswers) {
        for (const bool inOldContent : { false, true }) {
            bool met = true;
            for (int at = 1; met; ++at) {
                SCOPED_TRACE(testing::Message()
                    << "locks " << lockAnswer << (inOldContent ? ", old content" : "") << ", before call " << at);
                QTemporaryDir folder;
                QTemporaryDir windows;
                leftOverOfAKilledProgram(folder.path(), inOldContent);
                const QStringList listed = ListLeftOverAutosaves(folder.path());
                ASSERT_EQ(listed.size(), 1);
                met = false;
                int calls = 0;
                RecoveryResult result;
                {
                    const SystemCallHook hook([&](SystemCall call) {
                        if (++calls == at) {
                            met = true;
                            EXPECT_TRUE(endedWell(startAnother(folder.path(), windows.path(), lockAnswer)));
                        }
                        return locksAs(lockAnswer, call);
                    });
                    result = RecoverLeftOverAutosaves(listed, [&](const QString& file, const QString&) {
                        QFile read(file);
                        const QByteArray content = read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
                        return !content.isEmpty() && put(windows.filePath("first"), content) ? Reopened::Saved
                                                                                             : Reopened::Failed;
                    });
                    RemoveLeftOverTemporaryFiles(folder.path(), CopiesOfKept(result));
                }
                RemoveLeftOverTemporaryFiles(folder.path());
                EXPECT_EQ(contentsIn(windows.path()), QList<QByteArray> { kAnalysis });
                EXPECT_EQ(entriesOf(folder.path()), QStringList()) << entriesOf(folder.path()).join(" ").toStdString();
            }
        }
    }
}

// The recovery reads a left-over under the name it claimed it by, one not
// taken, and what stays goes back to its own name, or, where another file came
// there meanwhile, stays under the claimed name, the name told. Where the
// folder takes no new name, the left-over is read where it is, as before.
TEST(LeftOverAutosaves, ALeftOverIsReadUnderItsClaimAndWhatStaysIsToldWhereItIs)
{
    const QString claimed = QStringLiteral("autosaved_ELVOR-data_2026121293001_2.qorh");
    const QString next = QStringLiteral("autosaved_ELVOR-data_2026121293001_3.qorh");
    const struct {
        const char* what;
        int renameError;
        Reopened reopened;
        bool claimedNameTaken;
        bool ownNameTaken; // while it is read
        QString read;
        QString kept;
    } cases[] = {
        { "failed", 0, Reopened::Failed, false, false, claimed, kLeftOver },
        { "unsaved", 0, Reopened::Unsaved, false, false, claimed, kLeftOver },
        { "claimed name taken", 0, Reopened::Failed, true, false, next, kLeftOver },
        { "own name taken meanwhile", 0, Reopened::Failed, false, true, claimed, claimed },
        { "saved", 0, Reopened::Saved, false, false, claimed, {} },
        { "folder read-only, saved", EROFS, Reopened::Saved, false, false, kLeftOver, {} },
        { "folder not writable", EACCES, Reopened::Failed, false, false, kLeftOver, kLeftOver },
        { "sticky folder", EPERM, Reopened::Unsaved, false, false, kLeftOver, kLeftOver },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        leftOverOfAKilledProgram(folder.path(), false);
        if (c.claimedNameTaken)
            ASSERT_TRUE(put(folder.filePath(claimed), "taken"));
        QStringList read;
        RecoveryResult result;
        {
            const SystemCallHook hook([&c](SystemCall call) { return call == SystemCall::Rename ? c.renameError : 0; });
            result = RecoverLeftOverAutosaves({ folder.filePath(kLeftOver) }, [&](const QString& file, const QString&) {
                read.append(QFileInfo(file).fileName());
                if (c.ownNameTaken)
                    put(folder.filePath(kLeftOver), "another");
                return c.reopened;
            });
        }
        EXPECT_EQ(read, QStringList { c.read });
        const QStringList told = c.reopened == Reopened::Unsaved ? result.unsaved : result.kept;
        EXPECT_EQ(told, c.kept.isEmpty() ? QStringList() : QStringList { folder.filePath(c.kept) });
        QFile kept(folder.filePath(c.kept));
        if (!c.kept.isEmpty()) {
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), kAnalysis);
        }
        QStringList left = entriesOf(folder.path());
        left.removeIf([](const QString& name) { return name.startsWith(".elvor-writer-"); });
        QStringList expected;
        if (!c.kept.isEmpty())
            expected << c.kept;
        if (c.claimedNameTaken)
            expected << claimed;
        if (c.ownNameTaken)
            expected << kLeftOver;
        expected.sort();
        EXPECT_EQ(left, expected);
    }
    // A name as long as a name may be: the claimed name cuts its timestamp.
    QTemporaryDir folder;
    const QString longest = QStringLiteral("autosaved_ELVOR-data_") + QString(229, u'x') + QStringLiteral(".qorh");
    ASSERT_TRUE(put(folder.filePath(longest), kAnalysis));
    QString read;
    const RecoveryResult result
        = RecoverLeftOverAutosaves({ folder.filePath(longest) }, [&read](const QString& file, const QString&) {
              read = QFileInfo(file).fileName();
              return Reopened::Failed;
          });
    EXPECT_EQ(read, QStringLiteral("autosaved_ELVOR-data_") + QString(227, u'x') + QStringLiteral("_2.qorh"));
    EXPECT_EQ(result.kept, QStringList { folder.filePath(longest) });
    EXPECT_EQ(entriesOf(folder.path()), QStringList { longest });
}

namespace
{

// Where a program recovering a left-over is killed in a test.
enum class KilledAt {
    RecordMade, // its claim's writer record made, the file not yet renamed
    Reading, // the file renamed to its claim, being read
    PuttingBack, // the file not read, about to go back to its own name
    PutBackRefused, // not killed: the file not read, and its own name refused to it (EACCES)
};

// Runs one start of the program in a process of its own, with locks answered
// so, killed at the step given.
void startKilledAt(const QString& folder, int lockAnswer, KilledAt killedAt)
{
    const pid_t program = ::fork();
    if (program == 0) {
        ::alarm(20);
        int renames = 0;
        SetSystemCallHookForTests([&](SystemCall call) {
            if (call == SystemCall::Rename && ++renames == (killedAt == KilledAt::RecordMade ? 1 : 2))
                return killedAt == KilledAt::PutBackRefused ? EACCES : (::_exit(9), 0);
            return locksAs(lockAnswer, call);
        });
        const RecoveryResult result
            = RecoverLeftOverAutosaves(ListLeftOverAutosaves(folder), [&](const QString&, const QString&) {
                  if (killedAt == KilledAt::Reading)
                      ::_exit(9);
                  return Reopened::Failed;
              });
        SetSystemCallHookForTests([&](SystemCall call) { return locksAs(lockAnswer, call); });
        RemoveLeftOverTemporaryFiles(folder, CopiesOfKept(result));
        ::_exit(killedAt == KilledAt::PutBackRefused ? 9 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "the program was not killed where meant";
}

} // namespace

// A program killed at each step of its claim (or whose put-back is refused)
// leaves the left-over to the next start, which recovers the analysis once, whether it is in the file or in the
// old content beside it, with locks kept or refused.
TEST(LeftOverAutosaves, AProgramKilledAtEachStepOfItsClaimLeavesTheAnalysisToTheNextStart)
{
    for (const int lockAnswer : { 0, ENOLCK }) {
        for (const bool inOldContent : { false, true }) {
            for (const KilledAt killedAt :
                { KilledAt::RecordMade, KilledAt::Reading, KilledAt::PuttingBack, KilledAt::PutBackRefused }) {
                SCOPED_TRACE(testing::Message() << "locks " << lockAnswer << (inOldContent ? ", old content" : "")
                                                << ", killed at step " << int(killedAt));
                QTemporaryDir folder;
                QTemporaryDir windows;
                leftOverOfAKilledProgram(folder.path(), inOldContent);
                startKilledAt(folder.path(), lockAnswer, killedAt);
                const QStringList afterKill = entriesOf(folder.path());
                RecoveryResult result;
                {
                    const SystemCallHook hook([lockAnswer](SystemCall call) { return locksAs(lockAnswer, call); });
                    result = start(folder.path(), windows.path());
                }
                EXPECT_EQ(contentsIn(windows.path()), QList<QByteArray> { kAnalysis })
                    << "left by the kill: " << afterKill.join(" ").toStdString()
                    << "; after the next start: " << entriesOf(folder.path()).join(" ").toStdString();
            }
        }
    }
}

// Where the file system renames only by replacing (sshfs), a claim links the
// file under its claimed name and then removes the left-over's name. A program
// killed between the two leaves one file under two names: the next start must
// open it once, not once for each name.
TEST(LeftOverAutosaves, AClaimKilledBetweenItsLinkAndUnlinkIsRecoveredOnce)
{
    for (const int lockAnswer : { 0, ENOLCK }) {
        SCOPED_TRACE(testing::Message() << "locks " << lockAnswer);
        QTemporaryDir folder;
        QTemporaryDir windows;
        leftOverOfAKilledProgram(folder.path(), false);
        const auto noExclusiveRename
            = [lockAnswer](SystemCall call) { return call == SystemCall::Rename ? EINVAL : locksAs(lockAnswer, call); };
        const pid_t killed = ::fork();
        if (killed == 0) {
            ::alarm(20);
            bool linked = false;
            SetSystemCallHookForTests([&](SystemCall call) {
                if (call == SystemCall::Link)
                    linked = true;
                else if (call == SystemCall::Unlink && linked)
                    ::_exit(9);
                return noExclusiveRename(call);
            });
            RecoverLeftOverAutosaves(
                ListLeftOverAutosaves(folder.path()), [](const QString&, const QString&) { return Reopened::Failed; });
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(killed, &status, 0), killed);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "the program was not killed where meant";
        const QStringList afterKill = entriesOf(folder.path());
        {
            const SystemCallHook hook(noExclusiveRename);
            start(folder.path(), windows.path());
        }
        EXPECT_EQ(contentsIn(windows.path()), QList<QByteArray> { kAnalysis })
            << "left by the kill: " << afterKill.join(" ").toStdString();
    }
}

// A left-over's name swapped between the listing and the claim, for a link to
// another file or a second name of one: the other file is neither followed nor
// changed, and keeps its content and its name.
TEST(LeftOverAutosaves, ANameSwappedBetweenListingAndClaimLeavesTheOtherFileAsItWas)
{
    for (const bool hardLink : { false, true }) {
        SCOPED_TRACE(hardLink ? "a hard link" : "a symbolic link");
        QTemporaryDir folder;
        leftOverOfAKilledProgram(folder.path(), false);
        const QStringList listed = ListLeftOverAutosaves(folder.path());
        ASSERT_EQ(listed.size(), 1);
        ASSERT_TRUE(put(folder.filePath("doc.qorh"), "the document"));
        const QByteArray leftOver = QFile::encodeName(folder.filePath(kLeftOver));
        const QByteArray other = QFile::encodeName(folder.filePath("doc.qorh"));
        ASSERT_EQ(::unlink(leftOver.constData()), 0);
        ASSERT_EQ(hardLink ? ::link(other.constData(), leftOver.constData())
                           : ::symlink(other.constData(), leftOver.constData()),
            0);
        QStringList read;
        RecoverLeftOverAutosaves(listed, [&read](const QString& file, const QString&) {
            read.append(file);
            return Reopened::Saved;
        });
        QFile document(QFile::decodeName(other));
        ASSERT_TRUE(document.open(QIODevice::ReadOnly));
        EXPECT_EQ(document.readAll(), "the document");
        if (!hardLink)
            EXPECT_EQ(read, QStringList());
    }
}

// With locks refused, a claim that finds the left-over gone (another program
// renamed it first) removes the name it meant to take. Meanwhile the other
// program may have given the file back, and a third claimed it under that very
// name and been killed while reading it: what the first removes is then the
// only copy of the analysis. Nothing is removed but the file it made.
TEST(LeftOverAutosaves, AClaimThatLostTheRaceRemovesNothingAThirdProgramClaimedMeanwhile)
{
    QTemporaryDir folder;
    QTemporaryDir windows;
    leftOverOfAKilledProgram(folder.path(), false);
    const QByteArray leftOver = QFile::encodeName(folder.filePath(kLeftOver));
    const QByteArray secondsClaim = QFile::encodeName(folder.filePath("autosaved_ELVOR-data_2026121293001_3.qorh"));
    const QStringList listed = ListLeftOverAutosaves(folder.path());
    ASSERT_EQ(listed.size(), 1);
    const pid_t first = ::getpid();
    int unlinksAfterRename = -1;
    {
        const SystemCallHook hook([&](SystemCall call) {
            if (::getpid() != first)
                return locksAs(ENOLCK, call);
            if (call == SystemCall::Rename && unlinksAfterRename < 0) {
                // The second program takes it first, under a name of its own.
                EXPECT_EQ(::rename(leftOver.constData(), secondsClaim.constData()), 0);
                unlinksAfterRename = 0;
            } else if (call == SystemCall::Unlink && unlinksAfterRename >= 0 && ++unlinksAfterRename == 2) {
                // The second gives it back unread; a third claims it and is killed reading it.
                EXPECT_EQ(::rename(secondsClaim.constData(), leftOver.constData()), 0);
                const pid_t third = ::fork();
                if (third == 0) {
                    ::alarm(20);
                    RecoverLeftOverAutosaves(ListLeftOverAutosaves(folder.path()),
                        [](const QString&, const QString&) -> Reopened { ::_exit(9); });
                    ::_exit(1);
                }
                int status = 0;
                EXPECT_EQ(::waitpid(third, &status, 0), third);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "the third did not claim it";
            }
            return locksAs(ENOLCK, call);
        });
        RecoverLeftOverAutosaves(listed, [](const QString&, const QString&) { return Reopened::Saved; });
    }
    const QStringList afterRace = entriesOf(folder.path());
    {
        const SystemCallHook hook([](SystemCall call) { return locksAs(ENOLCK, call); });
        start(folder.path(), windows.path());
    }
    EXPECT_EQ(contentsIn(windows.path()), QList<QByteArray> { kAnalysis })
        << "left by the race: " << afterRace.join(" ").toStdString();
}

// Names as long as a name may be, in letters of two and four bytes: the claimed
// name fits, is whole UTF-8, and what stays goes back to its own name.
TEST(LeftOverAutosaves, ALongestNameInLettersOfManyBytesIsClaimedWhole)
{
    const QString prefix = QStringLiteral("autosaved_ELVOR-data_");
    for (const QString& letter : { QStringLiteral("é"), QString::fromUtf8("\xF0\x9F\x94\xA5") }) {
        QString name = prefix;
        while (QFile::encodeName(name + letter + QStringLiteral(".qorh")).size() <= NAME_MAX)
            name += letter;
        while (QFile::encodeName(name + QStringLiteral(".qorh")).size() < NAME_MAX)
            name += u'x';
        name += QStringLiteral(".qorh");
        SCOPED_TRACE(QFile::encodeName(name).size());
        QTemporaryDir folder;
        ASSERT_TRUE(put(folder.filePath(name), kAnalysis));
        QByteArray read;
        const RecoveryResult result
            = RecoverLeftOverAutosaves({ folder.filePath(name) }, [&read](const QString& file, const QString&) {
                  read = QFile::encodeName(QFileInfo(file).fileName());
                  return Reopened::Failed;
              });
        EXPECT_LE(read.size(), NAME_MAX);
        EXPECT_TRUE(read.endsWith("_2.qorh")) << read.constData();
        EXPECT_EQ(QFile::encodeName(QFile::decodeName(read)), read);
        EXPECT_EQ(result.kept, QStringList { folder.filePath(name) });
        EXPECT_EQ(entriesOf(folder.path()), QStringList { name });
    }
}
