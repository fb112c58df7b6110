#include "editing/UndoHistorik.h"

#include "editing/Textskillnad.h"

#include <QByteArrayView>
#include <QSemaphore>
#include <QThreadPool>
#include <QtEndian>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <new>
#include <thread>
#include <utility>

namespace
{

bool& failNextAllocation()
{
    static bool fail = false;
    return fail;
}

// Level 1: the changed lines are XML that compresses well even at zlib's
// fastest level, and every edit waits for this.
constexpr int kPackNiva = 1;

// A large link (an event inserted near the start renumbers every element after
// it) is packed in parts side by side, one per processor: the edit waits for
// the slowest part, not for all of them. Parts are big enough
// that splitting costs next to nothing in size.
constexpr qsizetype kMinstaDel = 32 * 1024;
constexpr qsizetype kFlestDelar = 8;

qsizetype AntalDelar(qsizetype size)
{
    const qsizetype processorer = std::max<qsizetype>(1, qsizetype(std::thread::hardware_concurrency()));
    return std::clamp<qsizetype>(size / kMinstaDel, 1, std::min(processorer, kFlestDelar));
}

// Runs arbete(0) … arbete(antal - 1), all but the first on the threads of the
// shared pool where threads are free (made once, not at every edit), and gives
// the results in order. An exception of any part (std::bad_alloc) reaches the
// caller once every part has ended.
template <typename Arbete> std::vector<QByteArray> Samtidigt(qsizetype antal, const Arbete& arbete)
{
    std::vector<QByteArray> resultat;
    std::vector<std::exception_ptr> fel;
    resultat.resize(std::size_t(antal));
    fel.resize(std::size_t(antal));
    auto gor = [&](qsizetype del) {
        try {
            resultat[std::size_t(del)] = arbete(del);
        } catch (...) {
            fel[std::size_t(del)] = std::current_exception();
        }
    };
    QSemaphore klara;
    int startade = 0;
    for (qsizetype del = 1; del < antal; ++del) {
        if (QThreadPool::globalInstance()->tryStart([&gor, &klara, del] {
                gor(del);
                klara.release();
            }))
            ++startade;
        else
            gor(del);
    }
    gor(0);
    klara.acquire(startade);
    for (const std::exception_ptr& undantag : fel)
        if (undantag)
            std::rethrow_exception(undantag);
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
        QByteArray data = qUncompress(reinterpret_cast<const uchar*>(packad.constData()), packad.size());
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

// The numbers of a link's list of regions, each in as few bytes as it needs:
// seven bits to a byte, the high bit set on every byte but the last.
void SkrivTal(QByteArray& ut, qsizetype tal)
{
    auto rest = quint64(tal);
    while (rest >= 0x80) {
        ut.append(char((rest & 0x7f) | 0x80));
        rest >>= 7;
    }
    ut.append(char(rest));
}

qsizetype LasTal(const char*& plats)
{
    quint64 tal = 0;
    for (int skift = 0;; skift += 7) {
        const auto byte = quint8(*plats++);
        tal |= quint64(byte & 0x7f) << skift;
        if (byte < 0x80)
            return qsizetype(tal);
    }
}

} // namespace

void UndoHistorik::failNextAllocationForTests()
{
    failNextAllocation() = true;
}

// A link unpacked: the far snapshot's regions and their bytes in that snapshot.
struct UndoHistorik::Uppackad {
    std::vector<Skillnad> skillnader;
    QByteArray data;
    qsizetype bytes = 0; // where in data the far snapshot's regions follow, one after the other
};

// The link whose far side is bort, given the regions in which bort differs from
// the snapshot held: the list of regions and their bytes in bort, packed.
UndoHistorik::Lank UndoHistorik::Lanka(const std::vector<Skillnad>& skillnader, const QByteArray& bort)
{
    QByteArray data;
    qsizetype langd = 0;
    for (const Skillnad& skillnad : skillnader)
        langd += skillnad.bort;
    data.reserve(langd + 10 + qsizetype(skillnader.size()) * 12);
    SkrivTal(data, qsizetype(skillnader.size()));
    for (const Skillnad& skillnad : skillnader) {
        SkrivTal(data, skillnad.lika);
        SkrivTal(data, skillnad.har);
        SkrivTal(data, skillnad.bort);
    }
    qsizetype plats = 0;
    for (const Skillnad& skillnad : skillnader) {
        plats += skillnad.lika;
        data.append(bort.constData() + plats, skillnad.bort);
        plats += skillnad.bort;
    }
    return { Packa(data.constData(), data.size()) };
}

UndoHistorik::Uppackad UndoHistorik::Tolka(const Lank& lank)
{
    Uppackad uppackad;
    uppackad.data = Packaupp(lank.packad);
    const char* plats = uppackad.data.constData();
    const qsizetype antal = uppackad.data.isEmpty() ? 0 : LasTal(plats);
    uppackad.skillnader.reserve(std::size_t(antal));
    for (qsizetype i = 0; i < antal; ++i) {
        Skillnad skillnad;
        skillnad.lika = LasTal(plats);
        skillnad.har = LasTal(plats);
        skillnad.bort = LasTal(plats);
        uppackad.skillnader.push_back(skillnad);
    }
    uppackad.bytes = plats - uppackad.data.constData();
    return uppackad;
}

QByteArray UndoHistorik::Applicera(const QByteArray& har, const Uppackad& lank)
{
    qsizetype langd = har.size();
    for (const Skillnad& skillnad : lank.skillnader)
        langd += skillnad.bort - skillnad.har;
    QByteArray text;
    text.reserve(langd);
    qsizetype plats = 0;
    const char* bytes = lank.data.constData() + lank.bytes;
    for (const Skillnad& skillnad : lank.skillnader) {
        text.append(har.constData() + plats, skillnad.lika);
        text.append(bytes, skillnad.bort);
        bytes += skillnad.bort;
        plats += skillnad.lika + skillnad.har;
    }
    text.append(har.constData() + plats, har.size() - plats);
    return text;
}

// Moves the whole snapshot one link at a time; each link swaps its regions for
// those of the snapshot left behind. A step either completes or leaves the
// history as it was.
void UndoHistorik::stega(qsizetype mal)
{
    while (aktuellIndex_ != mal) {
        const bool bakat = mal < aktuellIndex_;
        Lank& lank = lankar_[std::size_t(bakat ? aktuellIndex_ - 1 : aktuellIndex_)];
        Uppackad uppackad = Tolka(lank);
        QByteArray text = Applicera(aktuell_, uppackad);
        for (Skillnad& skillnad : uppackad.skillnader)
            std::swap(skillnad.har, skillnad.bort);
        Lank lamnad = Lanka(uppackad.skillnader, aktuell_);
        lank = std::move(lamnad);
        aktuell_ = std::move(text);
        aktuellIndex_ += bakat ? -1 : 1;
    }
}

QByteArray UndoHistorik::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < size());
    QByteArray text = aktuell_;
    for (qsizetype i = aktuellIndex_; i > index; --i)
        text = Applicera(text, Tolka(lankar_[std::size_t(i - 1)]));
    for (qsizetype i = aktuellIndex_; i < index; ++i)
        text = Applicera(text, Tolka(lankar_[std::size_t(i)]));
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
        Lank lank = Lanka(Skillnader(text, aktuell_), aktuell_);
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
        bytes += lank.packad.size();
    return bytes;
}
