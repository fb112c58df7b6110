#include "exchange/CodePageNeighbours.h"

#include "exchange/SingleByteCodePages.h"
#include "exchange/Words.h"

#include <QChar>
#include <QStringView>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace
{

// Code pages of one script that give most bytes the same character, by the
// converter's names.
using Group = std::array<const char*, 6>;
const std::array<Group, 9> kNeighbours { {
    { "ISO-8859-1", "ISO-8859-15", "windows-1252" },
    { "ISO-8859-2", "windows-1250" },
    { "ISO-8859-7", "windows-1253" },
    { "ISO-8859-8", "windows-1255" },
    { "ISO-8859-9", "windows-1254" },
    { "windows-1257", "ISO-8859-13", "ISO-8859-4" },
    { "KOI8-R", "KOI8-U" },
    { "IBM437", "IBM850", "IBM865", "IBM860", "IBM861", "IBM863" },
    { "IBM866", "IBM1125" },
} };

const ByteTable& Table(const char* codePage)
{
    return *SingleByteTable(codePage);
}

// The bytes in one code page, a character a byte.
class Reading
{
public:
    Reading(QByteArrayView bytes, const ByteTable& table)
        : m_bytes(bytes)
        , m_table(table)
    {
    }

    QChar at(qsizetype i) const
    {
        return i < 0 || i >= m_bytes.size() ? QChar() : QChar(m_table[static_cast<unsigned char>(m_bytes[i])]);
    }

    // The signs of a wrong reading at the bytes marked in `differs`; each word is
    // judged once, however many of them it holds.
    int signs(const std::array<bool, 256>& differs) const
    {
        int signs = 0;
        qsizetype wordEnd = -1;
        bool wordSign = false;
        for (qsizetype i = 0; i < m_bytes.size(); ++i) {
            if (!differs[static_cast<unsigned char>(m_bytes[i])])
                continue;
            if (!at(i).isLetter()) {
                signs += int(markSign(i));
                continue;
            }
            if (i >= wordEnd) {
                qsizetype start = i;
                while (at(start - 1).isLetter())
                    --start;
                wordEnd = i + 1;
                while (at(wordEnd).isLetter())
                    ++wordEnd;
                const QString word = text(start, wordEnd);
                wordSign = word.size() == 1 || !HasConsistentCase(word) || !FitsAnAlphabet(word);
            }
            signs += int(wordSign);
        }
        return signs;
    }

private:
    QString text(qsizetype from, qsizetype to) const
    {
        QString part;
        part.reserve(to - from);
        for (qsizetype i = from; i < to; ++i)
            part += at(i);
        return part;
    }

    // A sign inside a word ("c½ur"), one that begins a word ("¼uvre") where no
    // figure goes before it ("5½h") and it is no quotation mark ("«Pompa»"), or
    // one that text hardly ever holds.
    bool markSign(qsizetype i) const
    {
        const QChar c = at(i);
        const QChar before = at(i - 1);
        const QChar after = at(i + 1);
        if (kRareSigns.contains(c))
            return true;
        if (!after.isLetter())
            return false;
        if (before.isLetter())
            return !kInWordSigns.contains(c);
        const QChar::Category category = c.category();
        const bool quote = category == QChar::Punctuation_InitialQuote || category == QChar::Punctuation_FinalQuote
            || category == QChar::Punctuation_Open || category == QChar::Punctuation_Close;
        return !before.isDigit() && !quote;
    }

    QByteArrayView m_bytes;
    const ByteTable& m_table;
};

struct Candidate {
    const char* codePage;
    const ByteTable* table;
    int signs = 0;
};

// The group of close code pages that holds `codePage`, and its name there.
std::pair<const Group*, const char*> Find(const QByteArray& codePage)
{
    for (const Group& group : kNeighbours)
        for (const char* name : group)
            if (name && codePage.compare(name, Qt::CaseInsensitive) == 0)
                return { &group, name };
    return { nullptr, nullptr };
}

// One sign where the letters of the whole text belong to no one language.
int TextSign(const BytesPresent& present, const ByteTable& table)
{
    QString letters;
    for (int b = 0x80; b < 256; ++b)
        if (present[std::size_t(b)])
            letters += QChar(table[std::size_t(b)]);
    return int(!FitsAnAlphabet(letters));
}

} // namespace

NeighbourChoice ChooseAmongNeighbours(QByteArrayView bytes, const QByteArray& detected)
{
    const auto [group, detectedName] = Find(detected);
    if (!group)
        return { detected, {} };
    const BytesPresent present = PresentIn(bytes);
    const auto readsAll = [&](const ByteTable& table) {
        for (std::size_t b = 0; b < 256; ++b)
            if (present[b] && table[b] == 0)
                return false;
        return true;
    };
    // The detected reading first, then those of its neighbours that give another text.
    const ByteTable& own = Table(detectedName);
    std::vector<Candidate> candidates { { detectedName, &own } };
    std::array<bool, 256> differs {};
    for (const char* name : *group) {
        if (!name || name == detectedName || !readsAll(Table(name)))
            continue;
        const ByteTable& table = Table(name);
        bool other = false;
        for (std::size_t b = 0; b < 256; ++b)
            if (present[b] && table[b] != own[b])
                other = differs[b] = true;
        if (other)
            candidates.push_back({ name, &table });
    }
    if (candidates.size() == 1)
        return { detected, {} };
    for (Candidate& candidate : candidates)
        candidate.signs = Reading(bytes, *candidate.table).signs(differs) + TextSign(present, *candidate.table);
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.signs < b.signs; });
    if (candidates[0].signs == candidates[1].signs)
        return { candidates[0].codePage, candidates[1].codePage };
    return { candidates[0].codePage, {} };
}
