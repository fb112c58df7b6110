#include "editing/Bakgrundsskrivare.h"

#include "platform/SafeFile.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

class Skrivare {
public:
    ~Skrivare()
    {
        {
            std::lock_guard lock(mutex_);
            sluta_ = true;
        }
        villkor_.notify_all();
        // What is still queued is written before the program ends.
        if (trad_.joinable())
            trad_.join();
    }

    void skriv(const QString& sokvag, const QByteArray& text)
    {
        bool koad = false;
        {
            std::lock_guard lock(mutex_);
            if (trad_.joinable() || starta()) {
                vantande_[sokvag] = text;
                koad = true;
            }
        }
        if (koad)
            villkor_.notify_all();
        else
            skrivFil(sokvag, text);  // no thread to be had: written here and now
    }

    std::optional<QString> kantFel(const QString& sokvag)
    {
        std::lock_guard lock(mutex_);
        return felFor(sokvag);
    }

    std::optional<QString> vanta(const QString& sokvag)
    {
        std::unique_lock lock(mutex_);
        villkor_.wait(lock, [&] { return !vantande_.count(sokvag) && pagar_ != sokvag; });
        return felFor(sokvag);
    }

private:
    std::optional<QString> felFor(const QString& sokvag) const
    {
        const auto it = fel_.find(sokvag);
        return it == fel_.end() ? std::nullopt : std::optional<QString>(it->second);
    }

    // Called with the lock held.
    bool starta()
    {
        try {
            trad_ = std::thread([this] { kor(); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    // Writes without the lock, then records the outcome under it.
    void skrivFil(const QString& sokvag, const QByteArray& text)
    {
        QString fel;
        bool skrivet = false;
        try {
            skrivet = WriteFileSafely(sokvag, text, &fel);
        } catch (const std::bad_alloc&) {
            fel = QStringLiteral("out of memory");
        }
        std::lock_guard lock(mutex_);
        if (skrivet)
            fel_.erase(sokvag);
        else
            fel_[sokvag] = fel;
    }

    void kor()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            villkor_.wait(lock, [this] { return sluta_ || !vantande_.empty(); });
            if (vantande_.empty())
                return;
            const auto nasta = vantande_.begin();
            const QString sokvag = nasta->first;
            const QByteArray text = nasta->second;
            vantande_.erase(nasta);
            pagar_ = sokvag;
            lock.unlock();
            skrivFil(sokvag, text);
            lock.lock();
            pagar_.clear();
            villkor_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable villkor_;
    std::map<QString, QByteArray> vantande_;  // the newest text of each file not yet started
    QString pagar_;                           // the file being written now
    std::map<QString, QString> fel_;          // why the last write of a file failed
    bool sluta_ = false;
    std::thread trad_;
};

Skrivare& Instans()
{
    static Skrivare skrivare;
    return skrivare;
}

} // namespace

void Bakgrundsskrivare::skriv(const QString& sokvag, const QByteArray& text)
{
    Instans().skriv(sokvag, text);
}

std::optional<QString> Bakgrundsskrivare::kantFel(const QString& sokvag)
{
    return Instans().kantFel(sokvag);
}

std::optional<QString> Bakgrundsskrivare::vanta(const QString& sokvag)
{
    return Instans().vanta(sokvag);
}
