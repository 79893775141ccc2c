#include "imei.h"

namespace Imei
{

namespace
{
bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case 0x00a0: // no-break space
    case u'\t':
    case u'-':
    case 0x2010: // the dashes a word processor puts in
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case u'.':
    case u'/':
        return true;
    default:
        // Direction marks that come with a number copied from elsewhere.
        return c.unicode() == 0x200e || c.unicode() == 0x200f || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
    }
}
} // namespace

QString cleaned(const QString &typed)
{
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        if (isSeparator(c))
            continue;
        const int digit = c.digitValue();
        out.append(digit >= 0 ? QChar(u'0' + digit) : c);
    }
    return out;
}

int checkDigit(const QString &fourteenDigits)
{
    if (fourteenDigits.size() != 14)
        return -1;
    int sum = 0;
    for (int i = 0; i < 14; ++i) {
        const QChar c = fourteenDigits.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        int d = c.unicode() - u'0';
        // From the right of the full number, every second digit is doubled:
        // here the second, fourth, ... of the fourteen.
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    return (10 - sum % 10) % 10;
}

Fault check(const QString &typed)
{
    const QString digits = cleaned(typed);
    if (digits.isEmpty())
        return Fault::Empty;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return Fault::NotDigits;
    if (digits.size() != 15)
        return Fault::WrongLength;
    if (checkDigit(digits.left(14)) != digits.at(14).unicode() - u'0')
        return Fault::BadCheckDigit;
    return Fault::None;
}

} // namespace Imei
