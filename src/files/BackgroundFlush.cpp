#include "files/BackgroundFlush.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace
{

// An old content an exchange moved aside: its name, and the file it must still be.
struct OldCopy {
    QByteArray name;
    FileIdentity file;
    FileFingerprint content;
};
using OldCopies = std::vector<OldCopy>;

struct Job {
    QString target;
    std::shared_ptr<const Descriptor> file;
    std::shared_ptr<Descriptor> folder;
    OldCopies oldCopies;
};

// The old copies of a file whose flush failed, in the folder they are in.
struct Kept {
    std::shared_ptr<Descriptor> folder;
    OldCopies oldCopies;
};

class Background
{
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

    void queue(Job job)
    {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable() && !start()) {
                carryOut(job); // no thread: here and now
                return;
            }
            // A file queued again before its flush started is flushed once: the
            // newest, whose flush makes every old copy's deletion safe.
            const auto pending = std::find_if(
                jobs_.begin(), jobs_.end(), [&](const Job& queued) { return queued.target == job.target; });
            if (pending == jobs_.end()) {
                jobs_.push_back(std::move(job));
            } else {
                pending->file = job.file;
                pending->folder = job.folder;
                pending->oldCopies.insert(pending->oldCopies.end(), job.oldCopies.begin(), job.oldCopies.end());
            }
        }
        wake_.notify_all();
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !busy_ && jobs_.empty(); });
    }

    WriteFailure failureOf(const QString& target)
    {
        std::lock_guard lock(failuresMutex_);
        return failures_.value(target);
    }

    void forget(const QString& target)
    {
        Kept kept;
        {
            std::lock_guard lock(failuresMutex_);
            failures_.remove(target);
            kept = kept_.take(target);
        }
        if (kept.folder)
            removeOldCopies(kept.folder, kept.oldCopies);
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

    // A file another program put at an old copy's name meanwhile is not ours to delete.
    static void removeOldCopies(const std::shared_ptr<Descriptor>& folder, const OldCopies& oldCopies)
    {
        for (const OldCopy& old : oldCopies)
            RemoveNameOf(folder->get(), old.name.constData(), old.file, old.content);
    }

    // Some file systems report a full disk only when the data goes to the device.
    // The old copies that a failed flush kept go with the next flush of the file
    // that succeeds, or when the file itself goes (forget): they never stay
    // beside it for the rest of the run.
    void carryOut(const Job& job)
    {
        int error = Sys::fsync(job.file->get()) == 0 ? 0 : errno;
        if (error == 0)
            error = FlushFolder(job.folder->get());
        Kept kept;
        {
            std::lock_guard lock(failuresMutex_);
            if (error != 0) {
                failures_.insert(job.target, WriteFailure::system(error));
                Kept& keep = kept_[job.target];
                keep.folder = job.folder;
                keep.oldCopies.insert(keep.oldCopies.end(), job.oldCopies.begin(), job.oldCopies.end());
                return;
            }
            failures_.remove(job.target);
            kept = kept_.take(job.target);
        }
        if (kept.folder)
            removeOldCopies(kept.folder, kept.oldCopies);
        removeOldCopies(job.folder, job.oldCopies);
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            const Job job = std::move(jobs_.front());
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
    std::mutex failuresMutex_;
    QHash<QString, WriteFailure> failures_;
    QHash<QString, Kept> kept_;
};

Background& background()
{
    static Background instance;
    return instance;
}

} // namespace

void QueueBackgroundFlush(const QString& target, std::shared_ptr<const Descriptor> file, Descriptor folder,
    const QByteArray& oldCopy, FileIdentity old, const FileFingerprint& content)
{
    Job job { target, std::move(file), std::make_shared<Descriptor>(std::move(folder)), {} };
    if (!oldCopy.isEmpty())
        job.oldCopies.push_back({ oldCopy, old, content });
    background().queue(std::move(job));
}

Descriptor HoldFolder(int folder)
{
    Descriptor readable(Sys::openat(folder, ".", O_RDONLY | O_DIRECTORY));
    return readable.valid() ? std::move(readable) : Descriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
}

int FlushFolder(int folder)
{
    // A folder held readable is flushed through its descriptor; one held as a
    // path only (EBADF) is opened for it.
    if (Sys::fsync(folder) == 0)
        return 0;
    if (errno != EBADF)
        return errno;
    const Descriptor readable(Sys::openat(folder, ".", O_RDONLY | O_DIRECTORY));
    if (!readable.valid())
        return errno == EACCES ? 0 : errno; // a folder this user may not read is flushed by nobody
    return Sys::fsync(readable.get()) == 0 ? 0 : errno;
}

void WaitForBackgroundFlush()
{
    background().waitUntilIdle();
}

WriteFailure BackgroundFlushFailureOf(const QString& target)
{
    return background().failureOf(target);
}

void ForgetBackgroundFlushFailureOf(const QString& target)
{
    background().forget(target);
}
