#pragma once
// A key-value dictionary that keeps its keys in insertion order; keys are
// case-sensitive, and assigning to an existing key keeps its place. Document
// parameters and event column values depend on that order (an event's box text
// takes its field i from the (i - 3)-th key).
#include "platform/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class Dictionary
{
public:
    bool hasKey(const QString& key) const { return m_index.contains(key); }
    // The key's position in the order, or -1 when it is absent.
    int indexOf(const QString& key) const { return m_index.value(key, -1); }
    // The value of the key, or the fallback when the key is absent.
    Value value(const QString& key, const Value& fallback = Value()) const;
    void setValue(const QString& key, const Value& value);
    void remove(const QString& key);
    void clear();

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Entry at position i (0-based, insertion order); i must be in range.
    const QString& key(int i) const { return m_entries[i].first; }
    const Value& valueAt(int i) const { return m_entries[i].second; }
    QStringList keys() const;

    friend bool operator==(const Dictionary& a, const Dictionary& b) { return a.m_entries == b.m_entries; }

private:
    QList<std::pair<QString, Value>> m_entries;
    QHash<QString, int> m_index;
};
