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
#include <fcntl.h>
#include <mutex>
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
const QString kTemporaryMark = QStringLiteral(".elvor-tmp-");
constexpr qsizetype kRandomLength = 6;
// A temporary file untouched for this long belongs to no save in progress, in this
// copy of the program or another one.
constexpr qint64 kLeftOverAfterSeconds = 10 * 60;

QString temporaryPrefix(const QString& path)
{
    return QLatin1Char('.') + QFileInfo(path).fileName() + kTemporaryMark;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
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

// A file that takes the place of another keeps that file's permissions; a new
// one gets those of every other file the program writes (0666 less the
// creation mask). A temporary file starts private to its owner.
bool takePermissions(const QString& temporary, const QString& path)
{
    struct stat existing {};
    const mode_t mode = ::stat(QFile::encodeName(path).constData(), &existing) == 0 ? existing.st_mode & 07777
                                                                                   : 0666 & ~creationMask();
    return ::chmod(QFile::encodeName(temporary).constData(), mode) == 0;
}

// A file of the program's temporary name beside target, made for this write
// alone, with the permissions that target is to have (takePermissions).
int createTemporary(const QString& target, QString* name)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QString pattern = QFileInfo(target).absolutePath() + QLatin1Char('/') + temporaryPrefix(target);
    for (;;) {
        QString candidate = pattern;
        for (qsizetype i = 0; i < kRandomLength; ++i)
            candidate += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            takePermissions(candidate, target);
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
}

// Zero when the file at path may be replaced, else the reason as an error code.
// The rename that puts a new file in place asks only the folder, so the file's
// own permissions are asked here: a file the user may not write is not replaced.
// Root may write any file, but not one that grants writing to nobody: such a file
// was made read-only on purpose. A missing file is no obstacle.
int replacementDenied(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat existing {};
    if (::stat(name.constData(), &existing) != 0)
        return 0;
    if (::geteuid() == 0)
        return (existing.st_mode & 0222) != 0 ? 0 : EACCES;
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool mayReplace(const QString& path, QString* error)
{
    const int denied = replacementDenied(path);
    if (denied != 0 && error)
        *error = systemError(denied);
    return denied == 0;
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
// nothing is left behind and *error holds the system's reason.
bool writeTemporary(const QString& target, const QByteArray& data, bool durable, QString* name, QString* error)
{
    const int fd = createTemporary(target, name);
    if (fd < 0) {
        if (error)
            *error = systemError(errno);
        return false;
    }
    // Some file systems report a full disk only when the data goes to the device:
    // the flush and the close are checked too.
    int failure = 0;
    if (!writeAll(fd, data) || (durable && ::fsync(fd) != 0))
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        if (error)
            *error = systemError(failure);
        QFile::remove(*name);
    }
    return failure == 0;
}

// The safe save without its flush: a temporary file beside the target, written
// whole, then put in the target's place in one step. An existing regular file is
// exchanged with it, and the old content, now under the temporary name, is
// deleted in the background once the new file is flushed (its name goes to
// *oldCopy): renaming over an existing file instead makes
// ext4 push the whole new file towards the device before the rename returns,
// which every edit of a large analysis would wait for. Where the system cannot
// exchange, the file is renamed over the target.
bool writeAndReplace(const QString& path, const QByteArray& data, QString* error, QString* oldCopy)
{
    const QFileInfo target(path);
    QString temporary;
    if (!mayReplace(path, error) || !writeTemporary(path, data, false, &temporary, error))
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
        if (error)
            *error = systemError(errno);
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// The write whose file is on the storage device, under its name, when it returns.
// A link is written through: the file it points to gets the new content.
bool writeDurably(const QString& path, const QByteArray& data, QString* error)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : path;
    QString temporary;
    if (!mayReplace(target, error) || !writeTemporary(target, data, true, &temporary, error))
        return false;
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            *error = systemError(errno);
        QFile::remove(temporary);
        return false;
    }
    Background::flushFolderOf(target);
    return true;
}

} // namespace

bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error, Flush flush)
{
    if (flush == Flush::Now)
        return writeDurably(path, data, error);
    QString oldCopy;
    if (!writeAndReplace(path, data, error, &oldCopy))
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
    const QFileInfo target(path);
    const QString prefix = temporaryPrefix(path);
    const QDateTime now = Clock::now();
    QStringList found;
    // Every name is compared as it stands: a wildcard pattern built from the
    // target's name would match other files ("a?.qorh", "*.qorh").
    const QFileInfoList entries = target.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const bool ours = name.size() == prefix.size() + kRandomLength && name.startsWith(prefix)
            && std::all_of(name.end() - kRandomLength, name.end(),
                           [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
        if (!ours || !entry.isFile() || entry.isSymLink())
            continue;
        // A rename counts as a change (the old content of an exchange keeps its old time of writing).
        const QDateTime touched = std::max(entry.lastModified(), entry.metadataChangeTime());
        if (touched.secsTo(now) >= kLeftOverAfterSeconds)
            found.append(entry.absoluteFilePath());
    }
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
    if (m_temporary.isEmpty() || !mayReplace(m_path, nullptr) || !takePermissions(m_temporary, m_path))
        return false;
    Background::flushNow(m_temporary);
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0)
        return false;
    m_temporary.clear();
    Background::flushFolderOf(m_path);
    return true;
}
