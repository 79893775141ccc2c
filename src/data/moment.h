#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A local date and time with microsecond precision and no zone. QDateTime only
// keeps milliseconds, so the microseconds within the millisecond ride along;
// writing a record back therefore never changes its stored moment.
class Moment
{
public:
    Moment() = default;
    // `micro` is 0..999, the microseconds within the millisecond of `local`.
    explicit Moment(QDateTime local, int micro = 0);

    static Moment now();                         // the system clock, with microseconds
    static Moment fromText(const QString &text); // 23 or 26 characters; throws DataError
    static std::optional<Moment> tryFromText(const QString &text);

    // "2024-03-05T09:07:02.045" or, with a non-zero micro part, "...045120".
    QString toText() const;

    QDateTime dateTime() const { return m_local; }
    int micro() const { return m_micro; }
    bool isValid() const { return m_local.isValid(); }

    Moment startOfDay() const;         // local midnight that begins this calendar day
    Moment addDays(qint64 days) const; // calendar days, keeping the time of day
    Moment addHours(qint64 hours) const;

    // "dd/MM/yyyy HH:mm", "yyyy-MM-dd", "yyyy-MM", "HH:mm": always Western digits.
    QString format(const QString &pattern) const;

    friend bool operator==(const Moment &a, const Moment &b)
    {
        return a.m_local == b.m_local && a.m_micro == b.m_micro;
    }
    friend bool operator<(const Moment &a, const Moment &b)
    {
        return a.m_local < b.m_local || (a.m_local == b.m_local && a.m_micro < b.m_micro);
    }

private:
    QDateTime m_local;
    int m_micro = 0;
};
