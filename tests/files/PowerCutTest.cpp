// A power cut while a document is written in place, or while the old content of
// a failed write is put back: the file system is shut down without flushing its
// log before each system call of the save in turn, then mounted again. The
// document holds its old content or the new one whole, or the backup the next
// open finds holds the old content whole.
//
// The file systems are images on loop devices, mounted in a mount namespace of
// a child process, so that nothing stays mounted however the test ends: this
// needs root, loop devices and the file systems' tools, and is skipped without them.
#include "FilesForTests.h"
#include "files/LeftOverBackups.h"
#include "files/SafeFile.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/loop.h>
#include <linux/types.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// FS_IOC_SHUTDOWN of ext4 and xfs, and its flag that drops what the log holds unwritten.
constexpr unsigned long kShutDown = _IOR('X', 125, __u32);
constexpr __u32 kWithoutLogFlush = 2;

// The lab's exit codes besides the number of points that lost data.
constexpr int kCannotMount = 100;

QByteArray pattern(qsizetype size, char first)
{
    QByteArray text(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        text[i] = char(first + i % 23);
    return text;
}

// Larger than the backup's copy block, so that copies take several calls.
const QByteArray kOld = pattern(1536 << 10, 'a');
const QByteArray kNew = pattern(2 << 20, 'A');

// What the save in the child does before each of its system calls: shut the
// file system down (true) or let the call fail with an error (the error).
using AtCall = std::function<bool(SystemCall, int* error)>;

enum class Left { Old, New, OldInBackup, Lost };

// What the log holds at the cut: what it had committed on its own (a cut
// between its commits), or all that was done up to the cut (a commit, by the
// system's timer or another program's flush, just before it).
enum class Log { AsItWas, CommittedJustBefore };

// The points of one kind of save on one file system and what each left.
struct Figures {
    int points = 0;
    int left[4] = {};
};

class Lab
{
public:
    Lab(QString image, const char* type)
        : image_(std::move(image))
        , type_(type)
    {
    }

    // Mounts the image at the mount point through a free loop device, which the
    // system lets go once the image is unmounted: false where it cannot.
    bool mount() const
    {
        const Descriptor control(::open("/dev/loop-control", O_RDWR | O_CLOEXEC));
        const Descriptor backing(::open(QFile::encodeName(image_).constData(), O_RDWR | O_CLOEXEC));
        // Another program may take the free device first.
        for (int tries = 0; control.valid() && backing.valid() && tries < 10; ++tries) {
            const int number = ::ioctl(control.get(), LOOP_CTL_GET_FREE);
            const std::string device = "/dev/loop" + std::to_string(number);
            const Descriptor loop(number < 0 ? -1 : ::open(device.c_str(), O_RDWR | O_CLOEXEC));
            loop_config config {};
            config.fd = unsigned(backing.get());
            config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
            if (!loop.valid())
                return false;
            if (::ioctl(loop.get(), LOOP_CONFIGURE, &config) == 0)
                return ::mount(device.c_str(), QFile::encodeName(point_.path()).constData(), type_, 0, nullptr) == 0;
            if (errno != EBUSY)
                return false;
        }
        return false;
    }
    bool unmount() const { return ::umount2(QFile::encodeName(point_.path()).constData(), 0) == 0; }

    // The document with its old content and a second name, so that it is
    // written in place, on disk before the save starts.
    bool prepare() const
    {
        for (const QString& name : entries(point_.path()))
            QFile::remove(point_.filePath(name));
        const QByteArray document = QFile::encodeName(path());
        const Descriptor folder(::open(QFile::encodeName(point_.path()).constData(), O_RDONLY | O_DIRECTORY));
        return write(path(), kOld) && ::link(document.constData(), (document + "-second").constData()) == 0
            && ::syncfs(folder.get()) == 0;
    }

    // How the save in the child ended: before the call where `at` cuts, at the cut,
    // or otherwise (it died, hung or could not shut the file system down), which
    // would end the walk over the points before its end.
    enum class Save { EndedBeforeCut, Cut, Broke };

    // Saves the new content in a child that shuts the file system down at the call
    // where `at` says so.
    Save saveAndCut(const AtCall& at, Log log) const
    {
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(60);
            const Descriptor mount(::open(QFile::encodeName(point_.path()).constData(), O_RDONLY | O_DIRECTORY));
            bool cut = false;
            SetSystemCallHookForTests([&](SystemCall call) {
                int error = 0;
                if (!cut && at(call, &error)) {
                    __u32 flag = kWithoutLogFlush;
                    if (log == Log::CommittedJustBefore)
                        ::syncfs(mount.get());
                    cut = ::ioctl(mount.get(), kShutDown, &flag) == 0;
                    if (!cut)
                        ::_exit(2);
                }
                return error;
            });
            WriteFileSafely(path(), kNew, nullptr, Flush::Now, Replacing::Confirmed);
            ::_exit(cut ? 1 : 0);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            std::fprintf(stderr, "the save at the cut did not end as it should (%#x)\n", status);
            return Save::Broke;
        }
        return WEXITSTATUS(status) == 1 ? Save::Cut : Save::EndedBeforeCut;
    }

    // What the document and the backups the next open would find hold.
    Left left() const
    {
        const QByteArray now = read(path());
        if (now == kOld)
            return Left::Old;
        if (now == kNew)
            return Left::New;
        const QList<LeftOverBackup> backups = LeftOverBackupsOf(path());
        return backups.size() == 1 && read(backups.first().path) == kOld ? Left::OldInBackup : Left::Lost;
    }

    // Cuts the power at each point in turn of the saves `at` makes: at(nth) for nth = 1, 2, …
    // until a save ends before its cut. Nonzero where the file system could not be mounted,
    // or a save broke off before the last point.
    int cutAtEveryPoint(const char* what, const std::function<AtCall(int nth)>& at, Log log, Figures* figures) const
    {
        if (!mount())
            return kCannotMount;
        for (int nth = 1;; ++nth) {
            if (!prepare()) {
                std::fprintf(stderr, "%s: the document could not be made\n", type_);
                unmount();
                return 1;
            }
            const Save save = saveAndCut(at(nth), log);
            // Mounted again: after a cut, what the log held flushed is what the disk holds.
            if (!unmount() || !mount()) {
                std::fprintf(stderr, "%s: %s point %d could not be mounted again\n", type_, what, nth);
                return 1;
            }
            if (save != Save::Cut)
                return unmount() && save == Save::EndedBeforeCut ? 0 : 1;
            ++figures->points;
            const Left found = left();
            ++figures->left[int(found)];
            if (found == Left::Lost)
                std::fprintf(stderr, "%s: %s point %d lost the document: %lld bytes, %lld backups\n", type_, what, nth,
                    qlonglong(read(path()).size()), qlonglong(LeftOverBackupsOf(path()).size()));
        }
    }

    QString path() const { return point_.filePath("doc.qorh"); }

private:
    QString image_;
    const char* type_;
    QTemporaryDir point_;
};

// Before each call of an in-place save, whatever its kind.
AtCall everyCall(int nth)
{
    return [nth, seen = 0](SystemCall, int*) mutable { return ++seen == nth; };
}

// The write in place fails at its first call of the kind `failing` once the
// document has been touched (its backup is made and flushed before the
// document's truncate), and the power goes before the nth call of the restore.
AtCall restore(SystemCall failing, int nth)
{
    return [=, backedUp = false, touched = false, restoring = 0](SystemCall call, int* error) mutable {
        if (restoring > 0)
            return ++restoring > nth;
        if (touched && call == failing) {
            restoring = 1;
            *error = EIO;
            return false;
        }
        touched = touched || (backedUp && call == SystemCall::Truncate);
        backedUp = backedUp || call == SystemCall::Flush;
        return false;
    };
}

void print(const char* type, const char* what, const char* logIs, const Figures& figures)
{
    std::printf(
        "%s, %s, %s: %d power cuts, %d left the old content, %d the new, %d the old only in the backup, %d lost\n",
        type, what, logIs, figures.points, figures.left[int(Left::Old)], figures.left[int(Left::New)],
        figures.left[int(Left::OldInBackup)], figures.left[int(Left::Lost)]);
}

// In a child with its own mount namespace: the points that lost data, or kCannotMount.
int cutEverywhereOn(const QString& image, const char* type)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return kCannotMount;
    const Lab lab(image, type);
    int lost = 0;
    for (const Log log : { Log::AsItWas, Log::CommittedJustBefore }) {
        const char* const logIs = log == Log::AsItWas ? "log as it was" : "log committed just before";
        Figures inPlace;
        if (const int failed = lab.cutAtEveryPoint("in place", everyCall, log, &inPlace))
            return failed;
        print(type, "write in place", logIs, inPlace);
        Figures restores;
        for (const SystemCall failing : { SystemCall::Write, SystemCall::Flush }) {
            const auto at = [failing](int nth) { return restore(failing, nth); };
            const int before = restores.points;
            if (const int failed = lab.cutAtEveryPoint("restore", at, log, &restores))
                return failed;
            // Each failing call comes once the document is touched: else its restore was never cut.
            if (restores.points == before)
                return 1;
        }
        print(type, "restore after a failed write", logIs, restores);
        if (inPlace.points == 0)
            return 1;
        lost += inPlace.left[int(Left::Lost)] + restores.left[int(Left::Lost)];
    }
    return std::min(kCannotMount - 1, lost);
}

void cutEverywhere(const char* type, const char* size)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    // In memory where it can be: a flush of the image on a disk shared with other work takes long.
    const QString memory = QStringLiteral("/dev/shm");
    QTemporaryDir dir((QDir(memory).exists() ? memory : QDir::tempPath()) + "/elvor-power-cut-XXXXXX");
    const QString image = dir.filePath("image");
    const QByteArray imageName = QFile::encodeName(image);
    const std::string makeFs = std::string("mkfs.") + type;
    if (!run({ "truncate", "-s", size, imageName.constData() })
        || !run({ makeFs.c_str(), std::strcmp(type, "xfs") == 0 ? "-f" : "-F", "-q", imageName.constData() }))
        GTEST_SKIP() << "no " << makeFs << " here";
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const int lost = cutEverywhereOn(image, type);
        std::fflush(stdout);
        ::_exit(lost);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == kCannotMount)
        GTEST_SKIP() << "no " << type << " image can be mounted on a loop device here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "power cuts that lost the document's content, or a save that broke off";
}

} // namespace

TEST(PowerCutOnExt4, NoPointOfAWriteInPlaceOrItsRestoreLosesTheDocument)
{
    cutEverywhere("ext4", "32M");
}

// xfs takes no smaller file system.
TEST(PowerCutOnXfs, NoPointOfAWriteInPlaceOrItsRestoreLosesTheDocument)
{
    cutEverywhere("xfs", "300M");
}
