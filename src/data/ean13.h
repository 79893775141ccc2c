#pragma once

#include <QString>
#include <QStringView>

// EAN-13 codes: twelve digits and a check digit. The shop's own codes lie in
// the in-store range, whose first digit is 2: no manufacturer is given codes
// there, so they never clash with a code printed on a box.
namespace Ean13
{

// The check digit of twelve ASCII digits; -1 when `twelveDigits` is not that.
int checkDigit(QStringView twelveDigits);

// Thirteen ASCII digits whose last is the check digit of the first twelve.
bool isValid(QStringView code);

// The thirteen-digit in-store code whose first twelve digits are 2 followed
// by `serial` written on eleven digits (0 to 99999999999).
QString inStoreCode(qint64 serial);

inline constexpr qint64 inStoreSerialCount = 100'000'000'000;

} // namespace Ean13
