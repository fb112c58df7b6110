#pragma once
// A text with the hash of all its characters, computed once when it is made.
// Caches keyed on it find a text of millions of characters without reading it
// again, and tell texts that differ anywhere apart by their hashes, comparing
// a text in full only with a key of the same hash. A text kept and handed out
// again (an element's box text) keeps its hash with it. Making one hashes the
// whole text, so it is never done unseen: the constructor is explicit, there is
// no conversion from or to a QString, and a drawing path takes the HashadText it
// is given all the way down.
#include <QHashFunctions>
#include <QString>
#include <utility>

class HashadText
{
public:
    HashadText()
        : HashadText(QString())
    {
    }
    explicit HashadText(QString text);

    const QString& text() const { return m_text; }
    size_t hash() const { return m_hash; }
    // Where the text's first "Chr(29)" line separator starts, or -1: found with
    // the hash, so that a box text measured at every placement is not read again
    // to learn whether it has lines of its own.
    qsizetype forstaSeparator() const { return m_forstaSeparator; }

    // The hashes first: only texts of the same hash are compared character by character.
    bool sameAs(const HashadText& other) const { return m_hash == other.m_hash && m_text == other.m_text; }

private:
    QString m_text;
    size_t m_hash;
    qsizetype m_forstaSeparator;
};
