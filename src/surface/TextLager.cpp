#include "surface/TextLager.h"

#include <QHash>
#include <algorithm>
#include <list>

namespace TextLager {

// The hashes are compared before the texts, so a text is compared in full only
// with a key of the same hash.
bool operator==(const Nyckel& x, const Nyckel& y)
{
    return x.slag == y.slag && x.a == y.a && x.b == y.b && x.raw == y.raw && x.font == y.font && x.text.sameAs(y.text);
}

size_t qHash(const Nyckel& key, size_t seed)
{
    return qHashMulti(seed, key.text.hash(), key.font, quint8(key.slag), key.a, key.b,
                      key.raw ? qHash(*key.raw) : 0);
}

namespace {

struct Post {
    Nyckel key;
    std::shared_ptr<const void> value;
    qsizetype bytes = 0;
};

// The entries newest first, and where each stands.
struct Lager {
    std::list<Post> posts;
    QHash<Nyckel, std::list<Post>::iterator> index;
    qsizetype bytes = 0;
};

Lager& TheLager()
{
    static Lager lager;
    return lager;
}

// What an entry costs besides its value: the key's text and the bookkeeping.
constexpr qsizetype kPostBytes = 160;

} // namespace

std::shared_ptr<const void> HittaVarde(const Nyckel& key)
{
    Lager& lager = TheLager();
    const auto found = lager.index.constFind(key);
    if (found == lager.index.constEnd())
        return nullptr;
    lager.posts.splice(lager.posts.begin(), lager.posts, *found);
    return (*found)->value;
}

void SparaVarde(const Nyckel& key, std::shared_ptr<const void> value, qsizetype bytes)
{
    Lager& lager = TheLager();
    const qsizetype cost = kPostBytes + 2 * (key.text.text().size() + key.font.size()) + std::max<qsizetype>(bytes, 0);
    if (const auto found = lager.index.constFind(key); found != lager.index.constEnd()) {
        lager.bytes -= (*found)->bytes;
        lager.posts.erase(*found);
        lager.index.erase(found);
    }
    lager.posts.push_front(Post{key, std::move(value), cost});
    lager.index.insert(key, lager.posts.begin());
    lager.bytes += cost;
    // The newest entry stays, whatever it costs.
    while (lager.bytes > kBudget && lager.posts.size() > 1) {
        const Post& oldest = lager.posts.back();
        lager.bytes -= oldest.bytes;
        lager.index.remove(oldest.key);
        lager.posts.pop_back();
    }
}

qsizetype Bytes() { return TheLager().bytes; }

} // namespace TextLager
