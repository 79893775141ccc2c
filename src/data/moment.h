#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <optional>

// A local date and time with microsecond precision and no zone. QDateTime only
// keeps milliseconds, so the microseconds within the millisecond ride along;
// writing a record back therefore never changes its stored moment. The date
// and the time are kept as read: a QDateTime in local time is built only when
// asked for, since building one costs a time-zone conversion (thousands of
// rows are read at a time) and would move a time that falls in a clock
// change's gap.
class Moment
{
public:
    Moment() = default;
    // `micro` is 0..999, the microseconds within the millisecond of `local`.
    explicit Moment(QDateTime local, int micro = 0);

    static Moment now();                         // the system clock, with microseconds
    static Moment fromText(const QString &text); // 23 or 26 characters; throws DataError
    static std::optional<Moment> tryFromText(const QString &text);
    static std::optional<Moment> tryFromText(QByteArrayView utf8); // as SQLite hands a cell over

    // "2024-03-05T09:07:02.045" or, with a non-zero micro part, "...045120".
    QString toText() const;

    QDateTime dateTime() const { return QDateTime(m_date, m_time, Qt::LocalTime); }
    QDate date() const { return m_date; }
    int micro() const { return m_micro; }
    bool isValid() const { return m_date.isValid() && m_time.isValid(); }

    Moment startOfDay() const;         // local midnight that begins this calendar day
    Moment addDays(qint64 days) const; // calendar days, keeping the time of day
    Moment addHours(qint64 hours) const;

    // "dd/MM/yyyy HH:mm", "yyyy-MM-dd", "yyyy-MM", "HH:mm": always Western digits.
    QString format(const QString &pattern) const;

    // In the order of the moment texts.
    friend bool operator==(const Moment &a, const Moment &b) = default;
    friend bool operator<(const Moment &a, const Moment &b)
    {
        if (a.m_date != b.m_date)
            return a.m_date < b.m_date;
        if (a.m_time != b.m_time)
            return a.m_time < b.m_time;
        return a.m_micro < b.m_micro;
    }

private:
    template <typename Text> static std::optional<Moment> parse(const Text &text, qsizetype size);

    QDate m_date;
    QTime m_time;
    int m_micro = 0;
};
