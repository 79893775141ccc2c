#pragma once

#include <QString>

// The fifteen-digit identity of a phone: fourteen digits and a Luhn check
// digit. What a person or a scanner types carries spaces, dashes, dots or
// Arabic-Indic digits; the stored form is the fifteen ASCII digits.
namespace Imei
{

enum class Fault {
    None,          // a sound IMEI
    Empty,         // nothing but separators
    NotDigits,     // a letter or a sign among the digits
    WrongLength,   // digits, but not fifteen
    BadCheckDigit, // fifteen digits whose last is not the check digit of the others
};

// The typed text without spaces, dashes, dots, slashes and direction marks,
// its digits in ASCII; letters and other signs are kept (a serial number).
QString cleaned(const QString &typed);
// What is wrong with `typed` as an IMEI, once cleaned.
Fault check(const QString &typed);
inline bool isValid(const QString &typed)
{
    return check(typed) == Fault::None;
}
// The Luhn check digit of fourteen ASCII digits (0..9), or -1 for anything else.
int checkDigit(const QString &fourteenDigits);

} // namespace Imei
