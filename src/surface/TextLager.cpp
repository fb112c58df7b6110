#include "surface/TextLager.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <iterator>
#include <list>
#include <utility>

namespace TextLager
{

// The hashes are compared before the texts, so a text is compared in full only
// with a key of the same hash.
bool operator==(const Nyckel& x, const Nyckel& y)
{
    return x.slag == y.slag && x.a == y.a && x.b == y.b && x.raw == y.raw && x.font == y.font && x.text.sameAs(y.text);
}

size_t qHash(const Nyckel& key, size_t seed)
{
    return qHashMulti(seed, key.text.hash(), key.font, quint8(key.slag), key.a, key.b, key.raw ? qHash(*key.raw) : 0);
}

namespace
{

struct Post {
    Nyckel key;
    std::shared_ptr<const void> value;
    qsizetype bytes = 0; // the entry's own, without its texts
    QStringList texts; // the texts the value holds
};

// A text that entries share: its bytes count once, while any entry holds it.
struct DeladText {
    qsizetype poster = 0;
    qsizetype bytes = 0;
};

// Where a text's characters lie and how many there are: the same for all its copies.
using Tecken = std::pair<const QChar*, qsizetype>;

// The entries newest first, and where each stands; the texts their keys and values hold.
struct Lager {
    std::list<Post> posts;
    QHash<Nyckel, std::list<Post>::iterator> index;
    QHash<Tecken, DeladText> texts;
    qsizetype bytes = 0;
};

Lager& TheLager()
{
    Q_ASSERT_X(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread(),
        "TextLager", "used outside the interface thread");
    static Lager lager;
    return lager;
}

// What an entry costs besides its value and its text: the bookkeeping.
constexpr qsizetype kPostBytes = 160;

// Copies of a text share its characters (until one is changed, which a key's
// text never is): entries for one text count its bytes once.
void HallText(Lager& lager, const QString& text)
{
    if (text.isEmpty())
        return;
    DeladText& delad = lager.texts[Tecken(text.constData(), text.size())];
    if (delad.poster++ == 0) {
        delad.bytes = 2 * text.size();
        lager.bytes += delad.bytes;
    }
}

void SlappText(Lager& lager, const QString& text)
{
    if (text.isEmpty())
        return;
    const auto found = lager.texts.find(Tecken(text.constData(), text.size()));
    if (--found->poster == 0) {
        lager.bytes -= found->bytes;
        lager.texts.erase(found);
    }
}

void TaBort(Lager& lager, std::list<Post>::iterator post)
{
    lager.bytes -= post->bytes;
    SlappText(lager, post->key.text.text());
    for (const QString& text : std::as_const(post->texts))
        SlappText(lager, text);
    lager.index.remove(post->key);
    lager.posts.erase(post);
}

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

void SparaVarde(const Nyckel& key, std::shared_ptr<const void> value, qsizetype bytes, QStringList texts)
{
    Lager& lager = TheLager();
    if (const auto found = lager.index.constFind(key); found != lager.index.constEnd())
        TaBort(lager, *found);
    const qsizetype cost = kPostBytes + 2 * key.font.size() + std::max<qsizetype>(bytes, 0);
    for (const QString& text : std::as_const(texts))
        HallText(lager, text);
    lager.posts.push_front(Post { key, std::move(value), cost, std::move(texts) });
    lager.index.insert(key, lager.posts.begin());
    lager.bytes += cost;
    HallText(lager, key.text.text());
    // The newest entry stays, whatever it costs.
    while (lager.bytes > kBudget && lager.posts.size() > 1)
        TaBort(lager, std::prev(lager.posts.end()));
}

qsizetype Bytes()
{
    return TheLager().bytes;
}

} // namespace TextLager
