#include "platform/SafeFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// Flushes files and their folders to the storage device, one after the other, on
// a thread of its own. A file queued again before its flush started is flushed
// once. It holds only names: the data is already with the operating system.
class Flusher {
public:
    ~Flusher()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void queue(const QString& path)
    {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable() && !start()) {
                sync(path);  // no thread to be had: flushed here and now
                return;
            }
            queued_.insert(path);
        }
        wake_.notify_all();
    }

private:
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
            wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
            if (queued_.empty())
                return;
            const QString path = *queued_.begin();
            queued_.erase(queued_.begin());
            lock.unlock();
            sync(path);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::set<QString> queued_;
    bool stop_ = false;
    std::thread thread_;
};

Flusher& flusher()
{
    static Flusher instance;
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
// whole and renamed over it. The rename replaces the old file in one step.
bool writeAndRename(const QString& path, const QByteArray& data, QString* error)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".XXXXXX"));
    bool ok = file.open() && file.write(data) == data.size() && file.flush();
    if (!ok) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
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
    if (!writeAndRename(path, data, error))
        return false;
    flusher().queue(QFileInfo(path).absoluteFilePath());
    return true;
}
