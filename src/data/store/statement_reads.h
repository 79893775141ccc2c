#pragma once

// Reading the results of the jobs' statements. Worker thread only.

#include "db_connection.h"
#include "moment.h"

#include <QDate>
#include <QList>
#include <utility>

template <typename Record> QList<Record> readAll(Statement &st)
{
    const StatementCells cells(st, Record::columns);
    QList<Record> out;
    while (st.next())
        out.append(Record::fromCells(cells));
    return out;
}

inline qint64 readCount(Statement &st)
{
    if (!st.next() || st.kind(0) == CellKind::Null)
        return 0;
    return st.integer(0);
}

// A number cell; SUM over no rows is NULL, which reads as 0.
inline double readNumber(const Statement &st, int column)
{
    switch (st.kind(column)) {
    case CellKind::Integer:
        return double(st.integer(column));
    case CellKind::Real:
        return st.real(column);
    default:
        return 0.0;
    }
}

inline double readTotal(Statement &st)
{
    return st.next() ? readNumber(st, 0) : 0.0;
}

// The day that contains `moment`: from its local midnight to the next
// calendar day's local midnight (not "+ 24 hours", which is wrong on the days
// the clocks change).
inline std::pair<QString, QString> dayRange(const Moment &moment)
{
    const QDate day = moment.dateTime().date();
    return {Moment(day.startOfDay()).toText(), Moment(day.addDays(1).startOfDay()).toText()};
}
