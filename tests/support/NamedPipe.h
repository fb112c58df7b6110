#pragma once
// A named pipe for tests of readers that must refuse one. Should a reader wait in
// open() or read() all the same, a writer comes every 1.5 seconds and leaves at
// once, so a faulty reader gets an empty file late instead of hanging the test;
// the writer finds it waiting there, and `rescues()` counts it.
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class NamedPipe
{
public:
    explicit NamedPipe(const QString& path)
        : path_(QFile::encodeName(path))
    {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        if (made_)
            rescuer_ = std::thread([this] { rescue(); });
    }
    ~NamedPipe()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (rescuer_.joinable())
            rescuer_.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return made_; }
    // How often a reader was found holding the pipe open.
    int rescues() const { return rescues_; }

private:
    void rescue()
    {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(1500), [this] { return done_; })) {
            // A writer's open succeeds only while some reader has the pipe open.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ++rescues_;
                ::close(fd);
            }
        }
    }

    QByteArray path_;
    bool made_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<int> rescues_ = 0;
    std::thread rescuer_;
};
