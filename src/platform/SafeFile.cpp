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
// whole, then put in the target's place in one step. An existing regular file is
// exchanged with it, and the old content, now under the temporary name, is
// deleted with the temporary file: renaming over an existing file instead makes
// ext4 push the whole new file towards the device before the rename returns,
// which every edit of a large analysis would wait for. Where the system cannot
// exchange, the file is renamed over the target.
bool writeAndReplace(const QString& path, const QByteArray& data, QString* error)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!(file.open() && file.write(data) == data.size() && file.flush())) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(path);
    const bool regularFile = target.isFile() && !target.isSymLink();
    if (regularFile && ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return true;  // the temporary file, deleted as it goes, holds the old content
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
    flusher().queue(QFileInfo(path).absoluteFilePath());
    return true;
}
