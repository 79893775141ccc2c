#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// One row as an ordered map from column name to value. A value is NULL (an
// invalid QVariant), a 64-bit integer (qlonglong), a real (double) or a text.
class RowMap
{
public:
    using Entry = std::pair<QString, QVariant>;

    RowMap() = default;
    RowMap(std::initializer_list<Entry> entries) : m_entries(entries) {}

    void append(const QString &key, const QVariant &value) { m_entries.append({key, value}); }
    QVariant value(const QString &key) const; // NULL when the key is absent
    QStringList keys() const;
    const QList<Entry> &entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }

    friend bool operator==(const RowMap &, const RowMap &) = default;

private:
    QList<Entry> m_entries;
};

inline QVariant RowMap::value(const QString &key) const
{
    for (const auto &e : m_entries)
        if (e.first == key)
            return e.second;
    return {};
}

inline QStringList RowMap::keys() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const auto &e : m_entries)
        out.append(e.first);
    return out;
}
