/*
 * Converts moments to and from a fixed-width text and does calendar arithmetic on them. Both
 * tryFromText overloads end in one template, parse, which reads digits at fixed positions from
 * UTF-16 characters or from bytes; fromText takes the same path and turns a failure into a
 * DataError. toText writes the same layout. Arithmetic goes through a local QDateTime, with the
 * microseconds handed over beside it.
 */
#include "moment.h"

#include "data_error.h"

#include <QLocale>
#include <chrono>

Moment::Moment(QDateTime local, int micro) : m_date(local.date()), m_time(local.time()), m_micro(micro) {}

Moment Moment::now()
{
    // QDateTime::currentDateTime() stops at milliseconds; the system clock does not.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const qint64 us = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // Rounds down for times before 1970 too, so that the rest stays within 0..999: -1 microsecond
    // gives millisecond -1 and 999 microseconds.
    const qint64 ms = us >= 0 ? us / 1000 : (us - 999) / 1000;
    return Moment(QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime), int(us - ms * 1000));
}

namespace
{

char16_t code(QChar c)
{
    return c.unicode();
}
char16_t code(char c)
{
    return uchar(c);
}

// Reads `count` ASCII digits at `pos`; -1 when any of them is not a digit.
template <typename Text> int digits(const Text &text, int pos, int count)
{
    int value = 0;
    for (int i = pos; i < pos + count; ++i) {
        const char16_t c = code(text[i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Reads up to index 19, so the caller must have checked the length first, as parse does.
template <typename Text> bool separatorsAt(const Text &text)
{
    return code(text[4]) == u'-' && code(text[7]) == u'-' && code(text[10]) == u'T' && code(text[13]) == u':' &&
           code(text[16]) == u':' && code(text[19]) == u'.';
}

// Fills the field from its right end, which gives the leading zeros (7 on two digits is "07"),
// then moves `out` past it.
void appendDigits(char16_t *&out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out += count;
}

} // namespace

template <typename Text> std::optional<Moment> Moment::parse(const Text &text, qsizetype size)
{
    if ((size != 23 && size != 26) || !separatorsAt(text))
        return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    const int milli = digits(text, 20, 3);
    const int micro = size == 26 ? digits(text, 23, 3) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || milli < 0 || micro < 0)
        return std::nullopt;
    // Digits alone are not enough: 30 February or 25:00 passes the reading above and is stopped by
    // the validity test below.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, milli);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    Moment moment;
    moment.m_date = date;
    moment.m_time = time;
    moment.m_micro = micro;
    return moment;
}

std::optional<Moment> Moment::tryFromText(const QString &text)
{
    return parse(text.constData(), text.size());
}

std::optional<Moment> Moment::tryFromText(QByteArrayView utf8)
{
    // A non-ASCII byte is no digit or separator, so it fails as it should.
    return parse(utf8.data(), utf8.size());
}

Moment Moment::fromText(const QString &text)
{
    if (auto moment = tryFromText(text))
        return *moment;
    throw DataError(DataError::Kind::BadRecord, QStringLiteral("Invalid date: \"%1\"").arg(text));
}

QString Moment::toText() const
{
    if (!isValid())
        return {};
    const QDate &d = m_date;
    const QTime &t = m_time;
    // The buffer starts uninitialised, so the fields and separators below must fill exactly 23
    // characters, or 26 with the microseconds.
    QString text(m_micro != 0 ? 26 : 23, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    appendDigits(out, d.year(), 4);
    *out++ = u'-';
    appendDigits(out, d.month(), 2);
    *out++ = u'-';
    appendDigits(out, d.day(), 2);
    *out++ = u'T';
    appendDigits(out, t.hour(), 2);
    *out++ = u':';
    appendDigits(out, t.minute(), 2);
    *out++ = u':';
    appendDigits(out, t.second(), 2);
    *out++ = u'.';
    appendDigits(out, t.msec(), 3);
    if (m_micro != 0)
        appendDigits(out, m_micro, 3);
    return text;
}

Moment Moment::startOfDay() const
{
    // In a zone whose clock change skips midnight, Qt gives the first time that exists on that
    // day.
    return Moment(m_date.startOfDay());
}
Moment Moment::addDays(qint64 days) const
{
    return Moment(dateTime().addDays(days), m_micro);
}
Moment Moment::addHours(qint64 hours) const
{
    // Counts elapsed seconds, so across a clock change the hour shown moves by one more or one
    // less than `hours`.
    return Moment(dateTime().addSecs(hours * 3600), m_micro);
}
QString Moment::format(const QString &pattern) const
{
    return QLocale::c().toString(dateTime(), pattern);
}
