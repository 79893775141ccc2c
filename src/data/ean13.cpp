/*
 * Derives the last digit of a thirteen-digit code from the first twelve, and uses that one sum
 * both to test a code and to complete a new one.
 */
#include "ean13.h"

namespace Ean13
{

int checkDigit(QStringView twelveDigits)
{
    if (twelveDigits.size() != 12)
        return -1;
    int sum = 0;
    for (qsizetype i = 0; i < 12; ++i) {
        const char16_t c = twelveDigits.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        // Weights 1, 3, 1, 3, ... from the left.
        sum += (c - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer remainder turns 10 into 0: a sum of 43 gives 7, a sum of 40 gives 0.
    return (10 - sum % 10) % 10;
}

bool isValid(QStringView code)
{
    if (code.size() != 13)
        return false;
    const int check = checkDigit(code.first(12));
    return check >= 0 && code.at(12) == QChar(u'0' + check);
}

QString inStoreCode(qint64 serial)
{
    const QString twelve = QLatin1Char('2') + QStringLiteral("%1").arg(serial, 11, 10, QLatin1Char('0'));
    return twelve + QChar(u'0' + checkDigit(twelve));
}

} // namespace Ean13
