#include "customer.h"

namespace
{
// Neither digits nor a meaningful sign: what people put between groups.
bool isDigit(QChar c)
{
    return c.digitValue() >= 0;
}
// E.164 allows at most 15 digits; no country's full number has fewer than 7.
constexpr int shortestNumber = 7;
} // namespace

QString Customer::normalPhone(const QString &phone, const QString &countryCode)
{
    QString digits;
    bool plus = false;
    for (const QChar c : phone) {
        if (c == u'+' && digits.isEmpty())
            plus = true;
        else if (isDigit(c))
            digits.append(QChar(u'0' + c.digitValue()));
    }
    if (digits.isEmpty())
        return {};
    QString country;
    for (const QChar c : countryCode)
        if (isDigit(c))
            country.append(QChar(u'0' + c.digitValue()));
    while (country.startsWith(u'0'))
        country.remove(0, 1);

    QString international;
    if (plus)
        international = digits;
    else if (digits.startsWith(QLatin1String("00")))
        international = digits.mid(2);
    else if (country.isEmpty())
        return digits;
    else if (digits.startsWith(u'0'))
        international = country + digits.mid(1);
    else if (digits.startsWith(country) && digits.size() - country.size() >= shortestNumber - 1)
        international = digits;
    else if (digits.size() >= shortestNumber - 1)
        international = country + digits;
    else
        return digits; // a short number: kept as it is
    // "+213 (0)555 ..." keeps the local 0 by habit.
    if (!country.isEmpty() && international.startsWith(country + u'0'))
        international.remove(country.size(), 1);
    return international;
}

QString Customer::searchDigits(const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (isDigit(c))
            digits.append(QChar(u'0' + c.digitValue()));
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}
