#include "editing/Bakgrundsskrivare.h"

#include "platform/SafeFile.h"

#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace
{

class Skrivare
{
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
        Buffert* mal = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (trad_.joinable() || starta()) {
                Buffertar& egna = buffertar_[sokvag];
                // The text still queued is replaced, so its buffer is free; the
                // writer reads only the buffer it is writing.
                vantande_.erase(sokvag);
                mal = &egna.buffert[egna.skrivs == 0 ? 1 : 0];
            }
        }
        if (!mal) {
            skrivFil(sokvag, text); // no thread to be had: written here and now
            return;
        }
        Vantande jobb = KopieraTill(*mal, text);
        {
            std::lock_guard lock(mutex_);
            vantande_.insert_or_assign(sokvag, std::move(jobb));
        }
        villkor_.notify_all();
    }

    // Frees the file's buffers once nothing is queued or being written for it.
    void slapp(const QString& sokvag)
    {
        std::unique_lock lock(mutex_);
        villkor_.wait(lock, [&] { return !vantande_.count(sokvag) && pagar_ != sokvag; });
        buffertar_.erase(sokvag);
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
    // The text of a file is copied into buffers of the writer's own, two per
    // file used in turn, before the thread reads it. Memory that this thread
    // has read and that is then freed is soon handed by the allocator to the
    // next serialisation on the editing thread, whose writes then wait for
    // every cache line to be taken back from this thread's processor: that
    // made a snapshot of a large document half as slow again. The buffers are
    // kept for the file's life and never handed back meanwhile.
    struct Buffert {
        std::unique_ptr<char[]> data;
        qsizetype kapacitet = 0;
    };
    struct Buffertar {
        Buffert buffert[2];
        int skrivs = -1; // the buffer being written now
    };
    struct Vantande {
        QByteArray text;
        Buffert* buffert = nullptr; // the buffer text lies in; none when it is the caller's own
    };

    // Copies text into buffert and gives a view of the copy. Where memory for a
    // larger buffer is not to be had, the caller's text is shared instead.
    static Vantande KopieraTill(Buffert& buffert, const QByteArray& text)
    {
        if (buffert.kapacitet < text.size()) {
            try {
                // Some room to grow, so that a growing document does not reallocate at every edit.
                const qsizetype kapacitet = text.size() + text.size() / 8;
                buffert.data.reset();
                buffert.kapacitet = 0;
                buffert.data = std::make_unique_for_overwrite<char[]>(std::size_t(kapacitet));
                buffert.kapacitet = kapacitet;
            } catch (const std::bad_alloc&) {
                return { text, nullptr };
            }
        }
        std::memcpy(buffert.data.get(), text.constData(), std::size_t(text.size()));
        return { QByteArray::fromRawData(buffert.data.get(), text.size()), &buffert };
    }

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
            const Vantande jobb = nasta->second;
            vantande_.erase(nasta);
            pagar_ = sokvag;
            Buffertar* egna = nullptr;
            if (jobb.buffert) {
                egna = &buffertar_.at(sokvag);
                egna->skrivs = jobb.buffert == &egna->buffert[0] ? 0 : 1;
            }
            lock.unlock();
            skrivFil(sokvag, jobb.text);
            lock.lock();
            if (egna)
                egna->skrivs = -1;
            pagar_.clear();
            villkor_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable villkor_;
    std::map<QString, Vantande> vantande_; // the newest text of each file not yet started
    std::map<QString, Buffertar> buffertar_; // each file's own buffers
    QString pagar_; // the file being written now
    std::map<QString, QString> fel_; // why the last write of a file failed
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

void Bakgrundsskrivare::slapp(const QString& sokvag)
{
    Instans().slapp(sokvag);
}
