/*
 * Builds an amount in layers: plain() writes the number and suffix, format() wraps that in an
 * isolate, and formatPrivate() decides whether to return the mask instead.
 */
#include "amount_format.h"

#include "currency.h"
#include "privacy_mode.h"
#include "text_forms.h"

namespace AmountFormat
{

QString isolated(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

QString isolatedName(const QString &text)
{
    // U+2068 takes its direction from the first strong letter inside; U+2069 closes either kind of
    // isolate.
    return QChar(0x2068) + text + QChar(0x2069);
}

QString plain(double amount, Form form, bool withCurrency)
{
    QString text;
    switch (form) {
    case Form::Text:
        text = TextForms::amountText(amount);
        break;
    case Form::TwoDecimals:
        text = TextForms::twoDecimals(amount);
        break;
    case Form::Whole:
        text = TextForms::wholeNumber(amount);
        break;
    }
    if (withCurrency)
        text += currencySuffix;
    return text;
}

QString format(double amount, Form form, bool withCurrency)
{
    return isolated(plain(amount, form, withCurrency));
}

QString unbroken(const QString &amount)
{
    QString text = amount;
    // Replaces every ordinary space in the copy, not only the one before the currency.
    return text.replace(QLatin1Char(' '), QChar(0x00A0));
}

QString formatPrivate(double amount, Form form, bool withCurrency, const QString &mask)
{
    // Read at each call, so text handed out earlier does not change with the flag. The mask is
    // returned bare, without isolate marks.
    if (PrivacyMode::instance()->hideProfits())
        return mask;
    return format(amount, form, withCurrency);
}

} // namespace AmountFormat
