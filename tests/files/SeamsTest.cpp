#include "FilesForTests.h"
#include "ScriptedUserInteraction.h"
#include "files/LeftOverBackups.h"
#include "files/SafeFile.h"
#include "files/TemporaryFiles.h"
#include "files/WriteInPlace.h"
#include "platform/Clock.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// Temporary files with names, and the name of the last one made.
class LastTemporary : public NamedTemporaries
{
public:
    LastTemporary()
    {
        SetWriteStepHookForTests([this](WriteStep step, const QString& temporary) {
            if (step == WriteStep::Created)
                last = temporary;
        });
    }
    ~LastTemporary() { SetWriteStepHookForTests({}); }
    LastTemporary(const LastTemporary&) = delete;
    LastTemporary& operator=(const LastTemporary&) = delete;

    QString last;
};

} // namespace

TEST(Clock, CanBeSetAndReleased)
{
    const QDateTime fixed(QDate(2026, 1, 5), QTime(9, 3, 7));
    Clock::setNowForTests(fixed);
    EXPECT_EQ(Clock::now(), fixed);
    Clock::setNowForTests(std::nullopt);
    EXPECT_NE(Clock::now(), fixed);
}

TEST(SafeFile, WritesWholeFilesAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(WriteFileSafely(path, "first", nullptr, Flush::Now, Replacing::Confirmed));
    ASSERT_TRUE(WriteFileSafely(path, "second", nullptr, Flush::Now, Replacing::Confirmed));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({ "doc.qorh" }));

    WriteFailure failure;
    EXPECT_FALSE(
        WriteFileSafely(dir.filePath("missing/folder/doc.qorh"), "x", &failure, Flush::Now, Replacing::Confirmed));
    EXPECT_FALSE(failure.systemMessage().isEmpty());
}

// The write that every edit makes: the file is in place when the call returns,
// whatever stood at its name before, and nothing else is left in the folder.
TEST(SafeFile, AFileFlushedLaterReplacesWhatStoodAtItsName)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    const QString path = dir.filePath("autosave.qorh");
    for (const QByteArray& text : { QByteArray("new"), QByteArray("rewritten"), QByteArray() }) {
        ASSERT_TRUE(WriteFileSafely(path, text, nullptr, Flush::Later, Replacing::Confirmed));
        EXPECT_EQ(read(path), text);
        // What stood at the name before is deleted in the background.
        FinishBackgroundFileWork();
        EXPECT_EQ(
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { "autosave.qorh" });
    }

    // A link is written through, as by every other write: it stays a link.
    const QString other = dir.filePath("other.qorh");
    ASSERT_TRUE(WriteFileSafely(other, "other", nullptr, Flush::Now, Replacing::Confirmed));
    const QString link = dir.filePath("link.qorh");
    ASSERT_TRUE(QFile::link(other, link));
    ASSERT_TRUE(WriteFileSafely(link, "through", nullptr, Flush::Later, Replacing::Confirmed));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(other), "through");

    // A folder at the name is no file to replace: the write fails and the folder stays.
    const QString folderPath = dir.filePath("folder.qorh");
    ASSERT_TRUE(folder.mkdir("folder.qorh"));
    WriteFailure failure;
    EXPECT_FALSE(WriteFileSafely(folderPath, "x", &failure, Flush::Later, Replacing::Confirmed));
    EXPECT_EQ(failure.reason, WriteError::NotRegular);
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
    FinishBackgroundFileWork();
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ "autosave.qorh", "folder.qorh", "link.qorh", "other.qorh" }));
}

// A document saved again keeps what its owner set: the file's permissions, and a
// link stays a link with the new content in the file it names. A new file gets the
// permissions of any new file, not those of a private scratch file.
TEST(SafeFile, ASaveKeepsPermissionsAndLinks)
{
    QTemporaryDir dir;
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    QFile reference(dir.filePath("reference"));
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    reference.close();
    const QString path = dir.filePath("doc.qorh");
    ASSERT_TRUE(WriteFileSafely(path, "first", nullptr, Flush::Now, Replacing::Confirmed));
    EXPECT_EQ(QFileInfo(path).permissions(), QFileInfo(reference.fileName()).permissions());

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions set = QFileInfo(path).permissions();
    ASSERT_TRUE(WriteFileSafely(path, "second", nullptr, Flush::Now, Replacing::Confirmed));
    EXPECT_EQ(QFileInfo(path).permissions(), set);

    const QString link = dir.filePath("link.qorh");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(WriteFileSafely(link, "through", nullptr, Flush::Now, Replacing::Confirmed));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(path), "through");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ "doc.qorh", "link.qorh", "reference" }));
}

// The temporary file of a save, where it has a name, is hidden and carries the
// mark; while the save is unfinished (a print job waiting at the replace
// question), the clean-up after another save leaves it alone, however old it is.
TEST(SafeFile, ASaveInProgressKeepsItsTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Incident 3.5 [pump]*.qorh");
    const LastTemporary named;
    SafeFileReplacement inProgress(path);
    const QString temporary = QFileInfo(named.last).fileName();
    EXPECT_TRUE(temporary.startsWith(".Incident 3.5 [pump]*.qorh.elvor-tmp-")) << temporary.toStdString();
    EXPECT_EQ(temporary.size(), QStringLiteral(".Incident 3.5 [pump]*.qorh.elvor-tmp-").size() + 6);
    Clock::setNowForTests(QDateTime::currentDateTime().addSecs(11 * 60));
    EXPECT_EQ(LeftOverTemporaryFiles(dir.path()), QStringList());
    ASSERT_TRUE(WriteFileSafely(path, "first", nullptr, Flush::Now, Replacing::Confirmed));
    Clock::setNowForTests(std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(temporary)));
    QFile job(inProgress.outputName());
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    ASSERT_EQ(job.write("job"), 3);
    job.close();
    EXPECT_TRUE(inProgress.commit(Replacing::Confirmed));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "job");
}

// The temporary name adds a hidden mark to the target's name, but a name the
// system accepts always saves: near the limit the name part of the temporary name
// is cut, between letters, and the clean-up still finds what such a save left.
TEST(SafeFile, ANameAtTheSystemsLimitSaves)
{
    QTemporaryDir dir;
    const long limit = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    const QString cyrillic(125, QChar(0x0416));
    const QString emoji = QString::fromUcs4(U"\U0001F600").repeated(61);
    const QString names[] = {
        QString(245, 'a') + ".qorh", // 250 bytes
        QString(int(limit) - 5, 'b') + ".qorh", // the limit
        cyrillic + ".qorh", // 255 bytes, two to a letter
        "x" + cyrillic.left(124) + ".qorh", // the cut falls on the other byte
        "ab" + emoji + ".qorh", // four to a letter
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    const auto entries
        = [&] { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_LE(QFile::encodeName(name).size(), limit);
        const QString path = dir.filePath(name);
        WriteFailure failure;
        EXPECT_TRUE(WriteFileSafely(path, "saved", &failure, Flush::Now, Replacing::Confirmed))
            << failure.systemMessage().toStdString();
        EXPECT_TRUE(WriteFileSafely(path, "saved again", &failure, Flush::Later, Replacing::Confirmed))
            << failure.systemMessage().toStdString();
        FinishBackgroundFileWork();
        EXPECT_EQ(read(path), "saved again");
        EXPECT_EQ(entries(), QStringList { name });

        QString temporary;
        {
            const LastTemporary named;
            SafeFileReplacement unfinished(path);
            temporary = QFileInfo(named.last).fileName();
            ASSERT_FALSE(temporary.isEmpty());
            EXPECT_LE(QFile::encodeName(temporary).size(), limit);
            EXPECT_TRUE(temporary.startsWith('.'));
            EXPECT_TRUE(temporary.contains(".elvor-tmp-"));
            EXPECT_FALSE(temporary.contains(QChar::ReplacementCharacter));
        }
        // What a crash left under such a name is found, as the target's own at any age.
        QFile leftOver(dir.filePath(temporary));
        ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
        leftOver.close();
        EXPECT_EQ(TemporaryFilesOf(path), QStringList { dir.filePath(temporary) });
        Clock::setNowForTests(QDateTime::currentDateTime().addSecs(10 * 60 + 5));
        EXPECT_EQ(LeftOverTemporaryFiles(dir.path()), QStringList { dir.filePath(temporary) });
        Clock::setNowForTests(std::nullopt);
        ASSERT_TRUE(QFile::remove(leftOver.fileName()));
        ASSERT_TRUE(QFile::remove(path));
    }
}

// Where a folder's file system allows shorter names than 255 bytes (as eCryptfs
// or an old CD does), the temporary and backup names are cut to its limit, and
// between letters of two, three and four bytes: the cut keeps all it can. The
// hash of the whole name follows the mark of a cut name, so that it stays the
// target's own.
TEST(SafeFile, BelowALimitOf255TheNameIsCutBetweenLetters)
{
    const QByteArray cyrillic = QString(100, QChar(0x0416)).toUtf8() + ".qorh"; // two bytes a letter
    const QByteArray japanese = QString(30, QChar(0x65E5)).toUtf8(); // three
    const QByteArray emoji = "a" + QString::fromUcs4(U"\U0001F600").repeated(30).toUtf8(); // four
    const QByteArray danish = QString(125, QChar(0xF8)).toUtf8() + "b.qorh";
    constexpr qsizetype kWhole = -1;
    const struct {
        long limit;
        QByteArray name;
        QByteArray mark;
        qsizetype kept; // bytes of the name, where it is cut
        qsizetype hashLetters = 16;
    } cases[] = {
        // The room for the name is the limit less 35 bytes with the temporary
        // mark and 38 with the backup mark: ".", the mark, 16 letters of the
        // hash, "-" and the 6 random letters.
        { 143, cyrillic, kTemporaryMark, 108 }, // room for 108: it ends on a letter
        { 143, cyrillic, kBackupMark, 104 }, // room for 105: the last letter does not fit
        { 64, japanese, kTemporaryMark, 27 }, // room for 29
        { 100, emoji, kTemporaryMark, 65 }, // room for 65
        { 100, emoji, kBackupMark, 61 }, // room for 62
        { 255, danish, kBackupMark, 216 }, // room for 217
        { 143, "plan.qorh", kBackupMark, kWhole }, // it fits
        { 35, "Incident report, pump 3.qorh", kTemporaryMark, 0 }, // the hash alone
        { 34, "Incident report, pump 3.qorh", kTemporaryMark, 0, 8 }, // eight letters of it
        { 14, "plan.qorh", kTemporaryMark, 0, 8 }, // not even the mark fits
    };
    for (const auto& [limit, name, mark, kept, hashLetters] : cases) {
        SCOPED_TRACE(testing::Message() << limit << " " << name.constData() << mark.constData());
        const QByteArray prefix = FreshNamePrefix(limit, name, mark);
        const QByteArray hash = QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(hashLetters);
        EXPECT_EQ(prefix, kept == kWhole ? '.' + name + mark : '.' + name.left(kept) + mark + hash + '-');
        if (limit > 14) {
            EXPECT_LE(prefix.size() + 6, limit);
        }
        EXPECT_EQ(QString::fromUtf8(prefix).toUtf8(), prefix); // no letter cut in two
    }
}

// A file system may refuse names that the limit it reports allows (eCryptfs
// and some network shares report 255 bytes and refuse less). Whatever name a
// backup or temporary file then takes is found again as its target's, and as
// no other document's: a backup of another document is never offered, nor
// removed by its save.
TEST(SafeFile, ANameTakenWhereTheFolderRefusesLongerNamesIsFoundAsItsTargets)
{
    QTemporaryDir dir;
    const Descriptor folder(::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder.valid());
    const QByteArray longName = QByteArray(245, 'a') + ".qorh";
    const struct {
        QByteArray target;
        qsizetype longestTaken; // the names the folder refuses are longer
    } cases[] = {
        { longName, 255 }, // refused by nothing
        { longName, 143 },
        { longName, 38 }, // not even a beginning of the target's name with the mark
        { "Incident report, pump 3.qorh", 40 },
        { "Incident report, pump 3.qorh", 30 }, // nor all the hash (minix takes 30 bytes)
        { longName, 30 },
    };
    for (const auto& [target, longestTaken] : cases) {
        for (const QByteArray& mark : { kBackupMark, kTemporaryMark }) {
            SCOPED_TRACE(testing::Message()
                << target.size() << " bytes, names to " << longestTaken << " taken, " << mark.constData());
            const auto make = [&, longestTaken = longestTaken](const QByteArray& name) {
                if (name.size() > longestTaken)
                    return ENAMETOOLONG;
                QFile file(dir.filePath(QFile::decodeName(name)));
                return file.open(QIODevice::NewOnly) ? 0 : EEXIST;
            };
            QByteArray made;
            ASSERT_EQ(MakeUnderFreshName(folder.get(), target, mark, make, &made), 0);
            EXPECT_LE(made.size(), longestTaken);
            const QString madePath = dir.filePath(QFile::decodeName(made));
            const QString document = dir.filePath(QFile::decodeName(target));
            EXPECT_EQ(NamesMadeFor(dir.path(), target, mark), QStringList { QFile::decodeName(made) });
            // Other documents, some whose names begin as the target's, or are
            // what a cut may keep of it or letters of its hash.
            const QByteArray hash = QCryptographicHash::hash(target, QCryptographicHash::Sha256).toHex();
            for (const QByteArray& other : { QByteArray("other.qorh"), 'x' + target.mid(1), target.chopped(1) + 'x',
                     target.left(target.size() / 2), target.left(9), hash.left(8), hash.left(16) })
                EXPECT_EQ(NamesMadeFor(dir.path(), other, mark), QStringList()) << other.constData();
            if (mark == kBackupMark) {
                const QList<LeftOverBackup> found = LeftOverBackupsOf(document);
                ASSERT_EQ(found.size(), 1);
                EXPECT_EQ(found.first().path, madePath);
                EXPECT_TRUE(LeftOverBackupsOf(dir.filePath("other.qorh")).isEmpty());
            } else {
                EXPECT_EQ(TemporaryFilesOf(document), QStringList { madePath });
                Clock::setNowForTests(QDateTime::currentDateTime().addSecs(10 * 60 + 5));
                EXPECT_EQ(LeftOverTemporaryFiles(dir.path()), QStringList { madePath });
                Clock::setNowForTests(std::nullopt);
            }
            ASSERT_TRUE(QFile::remove(madePath));
        }
    }
}

// The rename that puts a save in place asks only the folder's permissions: the
// file's own are asked first, and a file the user may not write stays as it was.
TEST(SafeFile, AFileTheUserMayNotWriteIsNotReplaced)
{
    QTemporaryDir dir;
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    };
    const QString locked = dir.filePath("locked.qorh");
    ASSERT_TRUE(WriteFileSafely(locked, "mine", nullptr, Flush::Now, Replacing::Confirmed));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    // Root's rights would override the permissions: the file is refused as read-only.
    const bool root = ::geteuid() == 0;
    for (const Flush flush : { Flush::Now, Flush::Later }) {
        WriteFailure failure;
        EXPECT_FALSE(WriteFileSafely(locked, "replaced", &failure, flush, Replacing::Confirmed));
        EXPECT_EQ(failure.reason, root ? WriteError::ReadOnly : WriteError::System);
        EXPECT_EQ(failure.systemMessage(), root ? QString() : QString::fromLocal8Bit(std::strerror(EACCES)));
    }
    {
        SafeFileReplacement replacement(locked);
        EXPECT_FALSE(replacement.commit(Replacing::Confirmed));
    }
    FinishBackgroundFileWork();
    EXPECT_EQ(read(locked), "mine");
    struct stat mode {
    };
    ASSERT_EQ(::stat(QFile::encodeName(locked).constData(), &mode), 0);
    EXPECT_EQ(mode.st_mode & 07777, 0444u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "locked.qorh" });
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0644), 0);
    EXPECT_TRUE(WriteFileSafely(locked, "replaced", nullptr, Flush::Now, Replacing::Confirmed));

    if (!root)
        return; // the case above was this user's own
    // As a user without root's rights, in a child process: root's file, which that
    // user may only read, stays; the user's own file in the same folder is written.
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString roots = dir.filePath("roots.qorh");
    const QString users = dir.filePath("users.qorh");
    ASSERT_TRUE(WriteFileSafely(roots, "root's", nullptr, Flush::Now, Replacing::Confirmed));
    ASSERT_TRUE(WriteFileSafely(users, "user's", nullptr, Flush::Now, Replacing::Confirmed));
    ASSERT_EQ(::chown(QFile::encodeName(users).constData(), kNobody, kNobody), 0);
    const QByteArray rootsName = QFile::encodeName(roots);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20); // a child that hangs dies, and the test fails
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        WriteFailure failure;
        const bool rootsRefused = !WriteFileSafely(roots, "by nobody", &failure, Flush::Now, Replacing::Confirmed);
        const bool usersWritten = WriteFileSafely(users, "by nobody", nullptr, Flush::Now, Replacing::Confirmed);
        const bool toldWhose
            = failure.reason == WriteError::NotLetWrite && failure.error == EACCES && failure.owner == 0;
        ::_exit(rootsRefused && toldWhose && usersWritten ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 2) << "the child could not drop root's rights";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read(roots), "root's");
    EXPECT_EQ(read(users), "by nobody");
}

// Saving another user's file as root gives it back to its owner and group, so
// that the owner can still write it; every way of replacing a file does so.
TEST(SafeFile, AReplacementKeepsTheOwnerOfTheFileItReplaces)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNogroup = 65534;
    QTemporaryDir dir;
    const auto replaceBy = [](const QString& path, int how) {
        if (how < 2)
            return WriteFileSafely(path, "new", nullptr, how == 0 ? Flush::Now : Flush::Later, Replacing::Confirmed);
        SafeFileReplacement job(path);
        QFile file(job.outputName());
        return file.open(QIODevice::WriteOnly) && file.write("new") == 3
            && (file.close(), job.commit(Replacing::Confirmed));
    };
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        const QString path = dir.filePath(QStringLiteral("users%1.qorh").arg(how));
        const QByteArray name = QFile::encodeName(path);
        ASSERT_TRUE(WriteFileSafely(path, "old", nullptr, Flush::Now, Replacing::Confirmed));
        ASSERT_EQ(::chown(name.constData(), kNobody, kNogroup), 0);
        ASSERT_EQ(::chmod(name.constData(), 0640), 0);
        ASSERT_TRUE(replaceBy(path, how));
        FinishBackgroundFileWork();
        struct stat st {
        };
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, kNogroup);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "new");
    }

    // A user who may not give the file its group still saves it, with the mode kept.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString shared = dir.filePath("shared.qorh");
    const QByteArray sharedName = QFile::encodeName(shared);
    ASSERT_TRUE(WriteFileSafely(shared, "old", nullptr, Flush::Now, Replacing::Confirmed));
    ASSERT_EQ(::chown(sharedName.constData(), kNobody, 0), 0);
    ASSERT_EQ(::chmod(sharedName.constData(), 0664), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        ::_exit(WriteFileSafely(shared, "by nobody", nullptr, Flush::Now, Replacing::Confirmed) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 2) << "the child could not drop root's rights";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat st {
    };
    ASSERT_EQ(::stat(sharedName.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// A file written by someone else goes to a name beside the target, which stays
// as it was until the finished file is put in its place.
TEST(SafeFile, AReplacementTouchesTheTargetOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("job.pdf");
    auto read = [](const QString& p) {
        QFile file(p);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    auto write = [](const QString& p, const QByteArray& text) {
        QFile file(p);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    ASSERT_TRUE(WriteFileSafely(path, "old", nullptr, Flush::Now, Replacing::Confirmed));
    {
        SafeFileReplacement abandoned(path);
        ASSERT_FALSE(abandoned.outputName().isEmpty());
        ASSERT_TRUE(write(abandoned.outputName(), "half"));
    }
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "job.pdf" });

    SafeFileReplacement done(path);
    ASSERT_TRUE(write(done.outputName(), "new"));
    EXPECT_EQ(read(path), "old");
    ASSERT_TRUE(done.commit(Replacing::Confirmed));
    EXPECT_EQ(read(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "job.pdf" });

    SafeFileReplacement nowhere(dir.filePath("no/folder/job.pdf"));
    EXPECT_TRUE(nowhere.outputName().isEmpty());
    EXPECT_FALSE(nowhere.commit(Replacing::Confirmed));
}

// The finished file is no more private than the program's other files: a new one
// gets the permissions a safe write gives under the same creation mask, one that
// takes an existing file's place keeps that file's permissions.
TEST(SafeFile, AReplacementGetsThePermissionsOfTheFileItReplacesOrOfANewFile)
{
    QTemporaryDir dir;
    const auto mode = [](const QString& path) {
        struct stat st {
        };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
    };
    const auto replace = [](const QString& path) {
        SafeFileReplacement job(path);
        QFile file(job.outputName());
        return file.open(QIODevice::WriteOnly) && file.write("new") == 3
            && (file.close(), job.commit(Replacing::Confirmed));
    };
    const mode_t before = ::umask(027);
    ASSERT_TRUE(WriteFileSafely(dir.filePath("export.csv"), "x", nullptr, Flush::Now, Replacing::Confirmed));
    ASSERT_TRUE(replace(dir.filePath("new.pdf")));
    ::umask(before);
    EXPECT_EQ(mode(dir.filePath("export.csv")), 0640u);
    EXPECT_EQ(mode(dir.filePath("new.pdf")), 0640u);

    for (const mode_t existing : { 0600u, 0644u, 0664u, 0755u }) {
        const QString path = dir.filePath(QStringLiteral("old%1.pdf").arg(existing, 0, 8));
        ASSERT_TRUE(WriteFileSafely(path, "old", nullptr, Flush::Now, Replacing::Confirmed));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), existing), 0);
        ASSERT_TRUE(replace(path));
        EXPECT_EQ(mode(path), existing) << std::oct << existing;
    }
}

// A test's hook on the system calls removed while the background flush runs
// it: the call goes on with the hook it started, and the removal returns only
// once that call has ended, so nothing the hook holds is used after it went.
TEST(SystemCalls, AHookRemovedWhileTheBackgroundRunsItEndsFirst)
{
    QTemporaryDir dir;
    const std::thread::id self = std::this_thread::get_id();
    std::atomic<bool> entered = false;
    std::atomic<bool> removing = false;
    std::atomic<bool> ended = false;
    // Held by the hook itself, so that a hook destroyed while it runs is seen (as a use after free).
    const auto flushes = std::make_shared<std::atomic<int>>(0);
    SetSystemCallHookForTests([&, flushes](SystemCall call) {
        if (call != SystemCall::Flush || std::this_thread::get_id() == self)
            return 0;
        entered = true;
        while (!removing)
            std::this_thread::yield();
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
        ++*flushes;
        ended = true;
        return 0;
    });
    ASSERT_TRUE(WriteFileSafely(dir.filePath("autosave.qorh"), "text", nullptr, Flush::Later, Replacing::NotAsked));
    while (!entered)
        std::this_thread::yield();
    removing = true;
    SetSystemCallHookForTests({});
    EXPECT_TRUE(ended);
    FinishBackgroundFileWork();
    EXPECT_EQ(*flushes, 1);
}

TEST(ScriptedUserInteraction, RecordsStepsAndAnswersFromQueues)
{
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    script.questionAnswers = { 2 };
    script.saveFileNames = { "/tmp/x.qorh" };
    script.dialogs.append([](QDialog& d) {
        d.setObjectName("filled");
        return int(QDialog::Accepted);
    });

    Ui().showMessage("Hello");
    EXPECT_EQ(Ui().ask({ "Warning!", "Save?", { "Yes", "Cancel", "No" }, 0, 1 }), 2);
    EXPECT_EQ(Ui().ask({ "Warning!", "Again?", { "Yes", "Cancel", "No" }, 0, 1 }), 1); // queue empty: escape
    EXPECT_EQ(Ui().getSaveFileName("Save", "/tmp/Untitled.qorh", ""), "/tmp/x.qorh");
    EXPECT_EQ(Ui().getOpenFileName("Open", ""), "");
    EXPECT_FALSE(Ui().pickColour("Colour", Colour()).has_value());
    QDialog dialog;
    EXPECT_EQ(Ui().execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.objectName(), "filled");
    EXPECT_EQ(Ui().execDialog(dialog), QDialog::Rejected);
    Ui().beep();
    SetUserInteraction(nullptr);

    EXPECT_EQ(script.messages(), QStringList({ "Hello" }));
    EXPECT_EQ(script.beeps(), 1);
    ASSERT_EQ(script.shown.size(), 9);
    EXPECT_EQ(script.shown[3].detail, "/tmp/Untitled.qorh");
    EXPECT_EQ(script.shown[6].detail, "QDialog");
}
