#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// The file work that no edit needs to wait for, done one job after the other on
// a thread of its own: flushing files and their folders to the storage device,
// and deleting the old content that a rewrite exchanged out of place (a large
// file takes milliseconds to delete). A file queued for a flush again before its
// flush started is flushed once. It holds only names: the data is already with
// the operating system.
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

    void flush(const QString& path) { queue(path, [this](const QString& p) { flushes_.insert(p); }, sync); }

    void remove(const QString& path)
    {
        queue(path, [this](const QString& p) { removals_.push_back(p); }, [](const QString& p) { QFile::remove(p); });
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !busy_ && flushes_.empty() && removals_.empty(); });
    }

private:
    template <typename Add, typename Now>
    void queue(const QString& path, const Add& add, const Now& now)
    {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable() && !start()) {
                now(path);  // no thread to be had: done here and now
                return;
            }
            add(path);
        }
        wake_.notify_all();
    }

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

    static void sync(const QString& path)
    {
        syncPath(QFile::encodeName(path), O_RDONLY);
        // The rename lives in the folder: flushing it makes the new name durable.
        syncPath(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY);
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !flushes_.empty() || !removals_.empty(); });
            if (flushes_.empty() && removals_.empty())
                return;
            busy_ = true;
            // Deletions first: they give back the space that the flushes fill.
            if (!removals_.empty()) {
                const QString path = removals_.front();
                removals_.pop_front();
                lock.unlock();
                QFile::remove(path);
            } else {
                const QString path = *flushes_.begin();
                flushes_.erase(flushes_.begin());
                lock.unlock();
                sync(path);
            }
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::set<QString> flushes_;
    std::deque<QString> removals_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

Background& background()
{
    static Background instance;
    return instance;
}

bool writeDurably(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    if (!ok) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
    }
    return ok;
}

// The safe save without its flush: a temporary file beside the target, written
// whole, then put in the target's place in one step. An existing regular file is
// exchanged with it, and the old content, now under the temporary name, is
// deleted in the background: renaming over an existing file instead makes
// ext4 push the whole new file towards the device before the rename returns,
// which every edit of a large analysis would wait for. Where the system cannot
// exchange, the file is renamed over the target.
const QString kTemporarySuffix = QStringLiteral(".XXXXXX");

bool writeAndReplace(const QString& path, const QByteArray& data, QString* error)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + target.fileName() + kTemporarySuffix);
    if (!(file.open() && file.write(data) == data.size() && file.flush())) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(path);
    const bool regularFile = target.isFile() && !target.isSymLink();
    if (regularFile && ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        // The temporary name now holds the old content.
        file.setAutoRemove(false);
        file.close();
        background().remove(file.fileName());
        return true;
    }
    if (std::rename(from.constData(), to.constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    file.setAutoRemove(false);  // it has become the target
    return true;
}

} // namespace

bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error, Flush flush)
{
    if (flush == Flush::Now)
        return writeDurably(path, data, error);
    if (!writeAndReplace(path, data, error))
        return false;
    background().flush(QFileInfo(path).absoluteFilePath());
    return true;
}

void FinishBackgroundFileWork()
{
    background().waitUntilIdle();
}

QStringList LeftOverTemporaryFiles(const QString& path)
{
    const QFileInfo target(path);
    const QString name = target.fileName();
    QStringList found;
    const QFileInfoList entries =
        target.dir().entryInfoList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString suffix = entry.fileName().mid(name.size());
        const bool random = suffix.size() == kTemporarySuffix.size()
            && std::all_of(suffix.begin() + 1, suffix.end(),
                           [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
        if (random && entry.isFile() && !entry.isSymLink())
            found.append(entry.absoluteFilePath());
    }
    return found;
}
