#include "platform/SafeFile.h"

#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// The file work that no edit needs to wait for, done one job after the other on
// a thread of its own: flushing a rewritten file and its folder to the storage
// device, then deleting the old content that the rewrite exchanged out of place
// (a large file takes milliseconds to delete). The old content goes only once
// its replacement is on the device, so a power cut never finds neither. A file
// queued again before its flush started is flushed once. It holds only names:
// the data is already with the operating system.
class Background {
public:
    ~Background()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    // Flushes target, then deletes oldCopy when there is one.
    void queue(const QString& target, const QString& oldCopy)
    {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable() && !start()) {
                carryOut({target, oldCopy.isEmpty() ? QStringList() : QStringList{oldCopy}}); // no thread: here and now
                return;
            }
            auto pending = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.target == target; });
            if (pending == jobs_.end())
                pending = jobs_.insert(jobs_.end(), Job{target, {}});
            if (!oldCopy.isEmpty())
                pending->oldCopies.append(oldCopy);
        }
        wake_.notify_all();
    }

    static void flushNow(const QString& path) { syncPath(QFile::encodeName(path), O_RDONLY); }

    // A rename lives in the folder: flushing it makes the new name durable.
    static void flushFolderOf(const QString& path)
    {
        syncPath(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY);
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !busy_ && jobs_.empty(); });
    }

private:
    struct Job {
        QString target;
        QStringList oldCopies;
    };

    // Called with the lock held.
    bool start()
    {
        try {
            thread_ = std::thread([this] { run(); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    static void syncPath(const QByteArray& path, int flags)
    {
        const int fd = ::open(path.constData(), flags | O_CLOEXEC);
        if (fd < 0)
            return;  // replaced or deleted meanwhile: nothing of ours left to flush
        ::fsync(fd);
        ::close(fd);
    }

    static void carryOut(const Job& job)
    {
        flushNow(job.target);
        flushFolderOf(job.target);
        for (const QString& oldCopy : job.oldCopies)
            QFile::remove(oldCopy);
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            const Job job = jobs_.front();
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            carryOut(job);
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

Background& background()
{
    static Background instance;
    return instance;
}

// The program's own temporary names: a hidden name made of the target's name and
// a mark that no user would choose, the X's made random, so that no file of the
// user's is ever taken for a left-over one.
const QByteArray kTemporaryMark = QByteArrayLiteral(".elvor-tmp-");
constexpr std::string_view kRandomLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr qsizetype kRandomLength = 6;
// The longest file name where the folder's file system says nothing.
constexpr long kUsualNameMax = 255;
// A temporary file untouched for this long belongs to no save in progress, in this
// copy of the program or another one.
constexpr qint64 kLeftOverAfterSeconds = 10 * 60;

// The temporary name of target without its random letters, as the file system
// stores it: "." + the target's name + the mark. The target's name is cut where
// the whole would exceed the folder's limit on names, between the bytes of two
// letters, so that the temporary name is as valid as the target's.
QByteArray temporaryPrefix(const QByteArray& folder, const QString& target)
{
    long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = kUsualNameMax;
    QByteArray name = QFile::encodeName(QFileInfo(target).fileName());
    const qsizetype room = std::max<qsizetype>(0, qsizetype(nameMax) - 1 - kTemporaryMark.size() - kRandomLength);
    if (name.size() > room) {
        qsizetype cut = room;
        while (cut > 0 && (uchar(name[cut]) & 0xC0) == 0x80) // a continuation byte of UTF-8
            --cut;
        name.truncate(cut);
    }
    return '.' + name + kTemporaryMark;
}

QByteArray folderOf(const QString& path)
{
    return QFile::encodeName(QFileInfo(path).absolutePath());
}

bool isTemporaryName(QByteArrayView name, QByteArrayView prefix)
{
    return name.size() == prefix.size() + kRandomLength && name.startsWith(prefix)
        && std::all_of(name.end() - kRandomLength, name.end(),
                       [](char c) { return kRandomLetters.find(c) != std::string_view::npos; });
}

void report(WriteFailure* failure, int code)
{
    if (failure)
        failure->systemError = QString::fromLocal8Bit(std::strerror(code));
}

// The process's file-creation mask, which the system keeps in the process status;
// where that cannot be read, asked for by setting it and putting it back.
mode_t creationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            bool ok = false;
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok)
                return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A file that takes the place of another keeps that file's owner, group and
// permissions; a new one gets the permissions of every other file the program
// writes (0666 less the creation mask). A temporary file starts private to its
// owner. Only root may give a file to another user, and a user may give it only
// a group of his own: otherwise the file stays this user's, as it was made.
bool takeOwnerAndPermissions(const QByteArray& name, const QString& path)
{
    struct stat existing {};
    if (::stat(QFile::encodeName(path).constData(), &existing) != 0)
        return ::chmod(name.constData(), 0666 & ~creationMask()) == 0;
    // Before the permissions: a change of owner may clear the set-user-ID bit.
    if (::chown(name.constData(), existing.st_uid, existing.st_gid) != 0) {
        if (errno != EPERM || (::chown(name.constData(), uid_t(-1), existing.st_gid) != 0 && errno != EPERM))
            return false;
    }
    return ::chmod(name.constData(), existing.st_mode & 07777) == 0;
}

// A file of the program's temporary name beside target, made for this write
// alone, with the owner and permissions that target is to have.
int createTemporary(const QString& target, QString* name)
{
    const QByteArray folder = folderOf(target);
    const QByteArray pattern = folder + '/' + temporaryPrefix(folder, target);
    for (;;) {
        QByteArray candidate = pattern;
        for (qsizetype i = 0; i < kRandomLength; ++i)
            candidate += kRandomLetters[QRandomGenerator::global()->bounded(int(kRandomLetters.size()))];
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            takeOwnerAndPermissions(candidate, target);
            *name = QFile::decodeName(candidate);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
}

// True when the file at path may be replaced, else why not in *failure. The
// rename that puts a new file in place asks only the folder, so the file's own
// permissions are asked here: a file the user may not write is not replaced.
// Root may write any file, but not one that grants writing to nobody: such a file
// was made read-only on purpose. A missing file is no obstacle.
bool mayReplace(const QString& path, WriteFailure* failure)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat existing {};
    if (::stat(name.constData(), &existing) != 0)
        return true;
    if (::geteuid() == 0) {
        const bool writable = (existing.st_mode & 0222) != 0;
        if (!writable && failure)
            failure->readOnly = true;
        return writable;
    }
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0)
        return true;
    report(failure, errno);
    return false;
}

bool writeAll(int fd, const QByteArray& data)
{
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

// The data, whole, in a new temporary file beside target (its name in *name),
// flushed to the storage device first when `durable` asks for it. On failure
// nothing is left behind and *failure holds the system's reason.
bool writeTemporary(const QString& target, const QByteArray& data, bool durable, QString* name, WriteFailure* failure)
{
    const int fd = createTemporary(target, name);
    if (fd < 0) {
        report(failure, errno);
        return false;
    }
    // Some file systems report a full disk only when the data goes to the device:
    // the flush and the close are checked too.
    int error = 0;
    if (!writeAll(fd, data) || (durable && ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        report(failure, error);
        QFile::remove(*name);
    }
    return error == 0;
}

// The safe save without its flush: a temporary file beside the target, written
// whole, then put in the target's place in one step. An existing regular file is
// exchanged with it, and the old content, now under the temporary name, is
// deleted in the background once the new file is flushed (its name goes to
// *oldCopy): renaming over an existing file instead makes
// ext4 push the whole new file towards the device before the rename returns,
// which every edit of a large analysis would wait for. Where the system cannot
// exchange, the file is renamed over the target.
bool writeAndReplace(const QString& path, const QByteArray& data, WriteFailure* failure, QString* oldCopy)
{
    const QFileInfo target(path);
    QString temporary;
    if (!mayReplace(path, failure) || !writeTemporary(path, data, false, &temporary, failure))
        return false;
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    const bool regularFile = target.isFile() && !target.isSymLink();
    if (regularFile && ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        // The temporary name now holds the old content.
        *oldCopy = temporary;
        return true;
    }
    if (std::rename(from.constData(), to.constData()) != 0) {
        report(failure, errno);
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// The write whose file is on the storage device, under its name, when it returns.
// A link is written through: the file it points to gets the new content.
bool writeDurably(const QString& path, const QByteArray& data, WriteFailure* failure)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : path;
    QString temporary;
    if (!mayReplace(target, failure) || !writeTemporary(target, data, true, &temporary, failure))
        return false;
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        report(failure, errno);
        QFile::remove(temporary);
        return false;
    }
    Background::flushFolderOf(target);
    return true;
}

} // namespace

bool WriteFileSafely(const QString& path, const QByteArray& data, WriteFailure* failure, Flush flush)
{
    if (flush == Flush::Now)
        return writeDurably(path, data, failure);
    QString oldCopy;
    if (!writeAndReplace(path, data, failure, &oldCopy))
        return false;
    background().queue(QFileInfo(path).absoluteFilePath(), oldCopy);
    return true;
}

void FinishBackgroundFileWork()
{
    background().waitUntilIdle();
}

QStringList LeftOverTemporaryFiles(const QString& path)
{
    const QByteArray folder = folderOf(path);
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.constData()), ::closedir);
    if (!listing)
        return {};
    const QByteArray prefix = temporaryPrefix(folder, path);
    const qint64 now = Clock::now().toSecsSinceEpoch();
    QStringList found;
    // Every name is compared as it stands: a wildcard pattern built from the
    // target's name would match other files ("a?.qorh", "*.qorh"). A folder holds
    // many names and few of ours: only those are looked at on disk.
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!isTemporaryName(entry->d_name, prefix))
            continue;
        struct stat file {};
        if (::fstatat(::dirfd(listing.get()), entry->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode))
            continue;
        // A rename counts as a change (the old content of an exchange keeps its old time of writing).
        const qint64 touched = std::max(file.st_mtim.tv_sec, file.st_ctim.tv_sec);
        if (now - touched >= kLeftOverAfterSeconds)
            found.append(QFile::decodeName(folder + '/' + entry->d_name));
    }
    found.sort();
    return found;
}

SafeFileReplacement::SafeFileReplacement(const QString& path) : m_path(path)
{
    QString name;
    const int fd = createTemporary(path, &name);
    if (fd >= 0 && ::close(fd) == 0)
        m_temporary = name;
    else if (fd >= 0)
        QFile::remove(name);
}

SafeFileReplacement::~SafeFileReplacement()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

bool SafeFileReplacement::commit()
{
    if (m_temporary.isEmpty() || !mayReplace(m_path, nullptr)
        || !takeOwnerAndPermissions(QFile::encodeName(m_temporary), m_path))
        return false;
    Background::flushNow(m_temporary);
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0)
        return false;
    m_temporary.clear();
    Background::flushFolderOf(m_path);
    return true;
}
