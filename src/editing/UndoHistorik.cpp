#include "editing/UndoHistorik.h"

#include <QByteArrayView>
#include <QtEndian>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <exception>
#include <future>
#include <new>
#include <thread>
#include <utility>

namespace {

bool& failNextAllocation()
{
    static bool fail = false;
    return fail;
}

// Level 1: the middles are XML that compresses well even at zlib's fastest
// level, and every edit waits for this.
constexpr int kPackNiva = 1;

// A large middle (an event inserted near the start renumbers the whole
// document after it) is packed in parts side by side, one per processor: the
// edit waits for the slowest part, not for all of them. Parts are big enough
// that splitting costs next to nothing in size.
constexpr qsizetype kMinstaDel = 32 * 1024;
constexpr qsizetype kFlestDelar = 8;

qsizetype AntalDelar(qsizetype size)
{
    const qsizetype processorer = std::max<qsizetype>(1, qsizetype(std::thread::hardware_concurrency()));
    return std::clamp<qsizetype>(size / kMinstaDel, 1, std::min(processorer, kFlestDelar));
}

// Runs arbete(0) … arbete(antal - 1), all but the first on threads of their
// own where threads are to be had, and gives the results in order. An exception
// of any part (std::bad_alloc) reaches the caller once every part has ended.
template <typename Arbete>
std::vector<QByteArray> Samtidigt(qsizetype antal, const Arbete& arbete)
{
    std::vector<std::future<QByteArray>> ovriga;
    ovriga.reserve(std::size_t(antal - 1));
    for (qsizetype del = 1; del < antal; ++del)
        ovriga.push_back(std::async(std::launch::async | std::launch::deferred, arbete, del));
    std::vector<QByteArray> resultat;
    resultat.reserve(std::size_t(antal));
    std::exception_ptr fel;
    try {
        resultat.push_back(arbete(0));
    } catch (...) {
        fel = std::current_exception();
    }
    for (auto& framtid : ovriga) {
        try {
            resultat.push_back(framtid.get());
        } catch (...) {
            if (!fel)
                fel = std::current_exception();
        }
    }
    if (fel)
        std::rethrow_exception(fel);
    return resultat;
}

QByteArray PackaDel(const char* data, qsizetype size)
{
    QByteArray packed = qCompress(reinterpret_cast<const uchar*>(data), size, kPackNiva);
    // qCompress reports an exhausted heap by returning nothing.
    if (packed.isEmpty())
        throw std::bad_alloc();
    return packed;
}

// The packed form is the parts one after the other, each preceded by its
// packed length in four bytes (big-endian); qCompress's own header then holds
// the unpacked length.
QByteArray Packa(const char* data, qsizetype size)
{
    if (size == 0)
        return {};
    if (std::exchange(failNextAllocation(), false))
        throw std::bad_alloc();
    const qsizetype antal = AntalDelar(size);
    const std::vector<QByteArray> delar = Samtidigt(antal, [&](qsizetype del) {
        const qsizetype fran = size * del / antal;
        return PackaDel(data + fran, size * (del + 1) / antal - fran);
    });
    qsizetype total = 0;
    for (const QByteArray& del : delar)
        total += 4 + del.size();
    QByteArray packed;
    packed.reserve(total);
    for (const QByteArray& del : delar) {
        const quint32 langd = qToBigEndian(quint32(del.size()));
        packed.append(reinterpret_cast<const char*>(&langd), 4);
        packed.append(del);
    }
    return packed;
}

QByteArray Packaupp(const QByteArray& packed)
{
    if (packed.isEmpty())
        return {};
    std::vector<QByteArrayView> delar;
    for (qsizetype plats = 0; plats < packed.size();) {
        const qsizetype langd = qFromBigEndian<quint32>(packed.constData() + plats);
        delar.emplace_back(packed.constData() + plats + 4, langd);
        plats += 4 + langd;
    }
    const std::vector<QByteArray> uppackade = Samtidigt(qsizetype(delar.size()), [&](qsizetype del) {
        const QByteArrayView packad = delar[std::size_t(del)];
        QByteArray data = qUncompress(reinterpret_cast<const uchar*>(packad.data()), packad.size());
        // Bytes this class compressed itself fail to unpack only for want of memory.
        if (data.isEmpty())
            throw std::bad_alloc();
        return data;
    });
    if (uppackade.size() == 1)
        return uppackade.front();
    qsizetype total = 0;
    for (const QByteArray& del : uppackade)
        total += del.size();
    QByteArray data;
    data.reserve(total);
    for (const QByteArray& del : uppackade)
        data.append(del);
    return data;
}

// Compares in blocks first: memcmp is vectorised, a byte loop is not.
constexpr qsizetype kBlock = 1024;

qsizetype GemensamStart(const char* a, const char* b, qsizetype n)
{
    qsizetype i = 0;
    while (i + kBlock <= n && std::memcmp(a + i, b + i, kBlock) == 0)
        i += kBlock;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// a and b point just past the ends of the two texts.
qsizetype GemensamtSlut(const char* a, const char* b, qsizetype n)
{
    qsizetype i = 0;
    while (i + kBlock <= n && std::memcmp(a - i - kBlock, b - i - kBlock, kBlock) == 0)
        i += kBlock;
    while (i < n && a[-i - 1] == b[-i - 1])
        ++i;
    return i;
}

} // namespace

void UndoHistorik::failNextAllocationForTests()
{
    failNextAllocation() = true;
}

UndoHistorik::Lank UndoHistorik::SkapaLank(const QByteArray& bort, const QByteArray& har)
{
    const qsizetype kortast = std::min(bort.size(), har.size());
    Lank lank;
    lank.start = GemensamStart(bort.constData(), har.constData(), kortast);
    lank.slut = GemensamtSlut(bort.constData() + bort.size(), har.constData() + har.size(), kortast - lank.start);
    lank.mitt = Packa(bort.constData() + lank.start, bort.size() - lank.start - lank.slut);
    return lank;
}

QByteArray UndoHistorik::Applicera(const QByteArray& har, const Lank& lank)
{
    const QByteArray mitt = Packaupp(lank.mitt);
    QByteArray text;
    text.reserve(lank.start + mitt.size() + lank.slut);
    text.append(har.constData(), lank.start);
    text.append(mitt);
    text.append(har.constData() + har.size() - lank.slut, lank.slut);
    return text;
}

// Moves the whole snapshot one link at a time; each link swaps its middle for
// the one of the snapshot left behind. A step either completes or leaves the
// history as it was.
void UndoHistorik::stega(qsizetype mal)
{
    while (aktuellIndex_ != mal) {
        const bool bakat = mal < aktuellIndex_;
        Lank& lank = lankar_[std::size_t(bakat ? aktuellIndex_ - 1 : aktuellIndex_)];
        QByteArray text = Applicera(aktuell_, lank);
        QByteArray lamnad = Packa(aktuell_.constData() + lank.start, aktuell_.size() - lank.start - lank.slut);
        lank.mitt = std::move(lamnad);
        aktuell_ = std::move(text);
        aktuellIndex_ += bakat ? -1 : 1;
    }
}

QByteArray UndoHistorik::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < size());
    QByteArray text = aktuell_;
    for (qsizetype i = aktuellIndex_; i > index; --i)
        text = Applicera(text, lankar_[std::size_t(i - 1)]);
    for (qsizetype i = aktuellIndex_; i < index; ++i)
        text = Applicera(text, lankar_[std::size_t(i)]);
    return text;
}

QByteArray UndoHistorik::hamta(qsizetype index)
{
    Q_ASSERT(index >= 0 && index < size());
    stega(index);
    return aktuell_;
}

void UndoHistorik::lagra(qsizetype index, const QByteArray& text)
{
    Q_ASSERT(index >= 0 && index <= size());
    if (index == 0) {
        clear();
    } else {
        stega(index - 1);
        Lank lank = SkapaLank(aktuell_, text);
        if (lankar_.capacity() < std::size_t(index))
            lankar_.reserve(std::max(std::size_t(index), 2 * lankar_.capacity()));
        lankar_.resize(std::size_t(index - 1));
        lankar_.push_back(std::move(lank));
    }
    aktuell_ = text;
    aktuellIndex_ = index;
}

void UndoHistorik::clear()
{
    aktuell_.clear();
    aktuellIndex_ = -1;
    lankar_.clear();
    lankar_.shrink_to_fit();
}

qsizetype UndoHistorik::bytesHeld() const
{
    qsizetype bytes = aktuell_.size() + qsizetype(lankar_.capacity() * sizeof(Lank));
    for (const Lank& lank : lankar_)
        bytes += lank.mitt.size();
    return bytes;
}
