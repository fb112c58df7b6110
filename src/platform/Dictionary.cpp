/*
 * Keeps the entries in a list for their order and a hash from key to list position for lookup.
 * Every change must leave both agreeing, since lookups use the stored position without checking
 * it.
 */
#include "platform/Dictionary.h"

Value Dictionary::value(const QString& key, const Value& fallback) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? fallback : m_entries[*it].second;
}

void Dictionary::setValue(const QString& key, const Value& value)
{
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        m_entries[*it].second = value;
        return;
    }
    // The size before the append is the position the new entry gets.
    m_index.insert(key, int(m_entries.size()));
    m_entries.append({ key, value });
}

void Dictionary::remove(const QString& key)
{
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return;
    const int position = *it;
    m_index.erase(it);
    m_entries.removeAt(position);
    // Later entries have moved down one: removing position 1 of 4 renumbers old 2 and 3 as 1 and
    // 2.
    for (int i = position; i < m_entries.size(); ++i)
        m_index[m_entries[i].first] = i;
}

void Dictionary::clear()
{
    m_entries.clear();
    m_index.clear();
}

QStringList Dictionary::keys() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        result.append(entry.first);
    return result;
}
