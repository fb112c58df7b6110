#pragma once
// The one cache of the text engine and the drawings above it: whatever laying
// a text out costs (its measures, the glyphs drawn, a text broken into lines,
// fonts, a box text's pieces and its lines for measuring) is kept here under one
// memory budget, the least recently used dropped first. A key holds its text with
// the text's hash, so a lookup reads no text: it compares the hashes, and a text
// in full only with a key of the same hash. A kept value is handed out shared, so dropping it while
// a drawing still uses it frees nothing under that drawing. Entries whose keys or
// values hold one text (a text's copies share its characters) count its bytes once.
//
// For the interface thread only: a lookup reorders the entries, and nothing
// guards them. Debug builds assert it.
#include "platform/HashadText.h"

#include <QRawFont>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <utility>

namespace TextLager
{

// What an entry holds; each kind keeps one type of value.
enum class Slag : quint8 { Bredd, Hojd, Ritad, Printed, Brutet, Font, SkaladFont, Delning, Rader };

struct Nyckel {
    Slag slag;
    HashadText text; // the text, if the entry is one's
    QString font; // the font's family
    quint64 a = 0; // what else tells entries of a kind apart: font, size, width
    quint64 b = 0;
    std::optional<QRawFont> raw; // the font a scaled font is made from
};
bool operator==(const Nyckel& x, const Nyckel& y);
size_t qHash(const Nyckel& key, size_t seed = 0);

// The budget every entry counts against, in bytes.
inline constexpr qsizetype kBudget = qsizetype(256) << 20;

std::shared_ptr<const void> HittaVarde(const Nyckel& key);
void SparaVarde(const Nyckel& key, std::shared_ptr<const void> value, qsizetype bytes, QStringList texts);

// The value kept under the key, or null.
template <typename T> std::shared_ptr<const T> Hitta(const Nyckel& key)
{
    return std::static_pointer_cast<const T>(HittaVarde(key));
}

// Keeps `value` under the key; `bytes` is what it holds besides the key's text
// and `texts`, copies of the texts it holds, which count once with every key and
// kept text that shares their characters.
template <typename T>
std::shared_ptr<const T> Spara(const Nyckel& key, T value, qsizetype bytes, QStringList texts = {})
{
    auto kept = std::make_shared<const T>(std::move(value));
    SparaVarde(key, kept, bytes, std::move(texts));
    return kept;
}

// The value kept under the key, made by `make` (which gives the value and its
// bytes) when none is.
template <typename T, typename Make> std::shared_ptr<const T> Hamta(const Nyckel& key, Make make)
{
    if (auto found = Hitta<T>(key))
        return found;
    auto [value, bytes] = make();
    return Spara<T>(key, std::move(value), bytes);
}

// The bytes the kept entries count, never above the budget but for one entry
// larger than the budget alone.
qsizetype Bytes();

} // namespace TextLager
