#pragma once

#include "data_error.h"
#include "moment.h"
#include "row_map.h"

#include <QString>
#include <optional>

// What a row's cell holds, as SQLite reports it.
enum class CellKind { Null, Integer, Real, Text, Other };

// One row's cells, addressed by the index of a record's field. Records are
// built from a RowMap or straight from a statement's current row through this,
// so both ways apply the same strict conversions.
class CellReader
{
public:
    virtual ~CellReader() = default;
    virtual CellKind kind(int field) const = 0;
    virtual qint64 integer(int field) const = 0; // only when kind() is Integer
    virtual double real(int field) const = 0;    // only when kind() is Real
    virtual QString text(int field) const = 0;   // only when kind() is Text
    // Only when kind() is Text; a reader that holds the bytes parses them
    // without building a QString first.
    virtual std::optional<Moment> moment(int field) const { return Moment::tryFromText(text(field)); }
};

// The conversions shared by the three records. `table` and `column` name the
// cell in the error.
namespace Cells
{

QString kindName(CellKind kind);

[[noreturn]] void wrongKind(const char *table, const char *column, CellKind found, const char *wanted);

inline std::optional<qint64> id(const CellReader &r, const char *table, const char *const *columns, int f)
{
    switch (r.kind(f)) {
    case CellKind::Null:
        return std::nullopt;
    case CellKind::Integer:
        return r.integer(f);
    default:
        wrongKind(table, columns[f], r.kind(f), "an integer");
    }
}

inline QString text(const CellReader &r, const char *table, const char *const *columns, int f)
{
    if (r.kind(f) != CellKind::Text)
        wrongKind(table, columns[f], r.kind(f), "text");
    return r.text(f);
}

inline std::optional<QString> optionalText(const CellReader &r, const char *table, const char *const *columns, int f)
{
    if (r.kind(f) == CellKind::Null)
        return std::nullopt;
    return text(r, table, columns, f);
}

inline qint64 integer(const CellReader &r, const char *table, const char *const *columns, int f)
{
    if (r.kind(f) != CellKind::Integer)
        wrongKind(table, columns[f], r.kind(f), "an integer");
    return r.integer(f);
}

inline double real(const CellReader &r, const char *table, const char *const *columns, int f)
{
    if (r.kind(f) != CellKind::Real)
        wrongKind(table, columns[f], r.kind(f), "a real");
    return r.real(f);
}

// NULL reads as 0, an integer is widened.
inline double lenientReal(const CellReader &r, const char *table, const char *const *columns, int f)
{
    switch (r.kind(f)) {
    case CellKind::Null:
        return 0.0;
    case CellKind::Integer:
        return double(r.integer(f));
    case CellKind::Real:
        return r.real(f);
    default:
        wrongKind(table, columns[f], r.kind(f), "a number");
    }
}

// True exactly for the integer 1; anything else is false.
inline bool flag(const CellReader &r, int f)
{
    return r.kind(f) == CellKind::Integer && r.integer(f) == 1;
}

inline Moment moment(const CellReader &r, const char *table, const char *const *columns, int f)
{
    if (r.kind(f) != CellKind::Text)
        wrongKind(table, columns[f], r.kind(f), "text");
    if (auto m = r.moment(f))
        return *m;
    const QString value = r.text(f);
    throw DataError(
        DataError::Kind::BadRecord,
        QStringLiteral("%1.%2 holds \"%3\", not a date").arg(QLatin1String(table), QLatin1String(columns[f]), value));
}

} // namespace Cells

// Reads a RowMap by column name.
class RowMapCells : public CellReader
{
public:
    RowMapCells(const RowMap &row, const char *const *columns) : m_row(row), m_columns(columns) {}
    CellKind kind(int field) const override;
    qint64 integer(int field) const override;
    double real(int field) const override;
    QString text(int field) const override;

private:
    const RowMap &m_row;
    const char *const *m_columns;
};
