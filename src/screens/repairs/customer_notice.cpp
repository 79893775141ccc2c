/*
 * Turns a repair job into something the customer can be sent: a phone number in bare international
 * digits, a translated sentence, and a web or SMS link carrying both. readDigits strips the
 * country code and the phone alike, internationalNumber joins them or throws PhoneNumberError, and
 * the link builders paste its result straight into a URL, so they expect digits only. The error
 * keeps the text as it was given and is worded later, in the language asked for.
 */
#include "customer_notice.h"

#include "amount_format.h"
#include "translations.h"

namespace
{
// E.164 allows at most 15 digits; no country's full number has fewer than 7.
constexpr int shortestNumber = 7;
constexpr int longestNumber = 15;

bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case 0x00a0: // no-break space
    case u'-':
    case u'.':
    case u'(':
    case u')':
        return true;
    default:
        // Direction marks that come with a number copied from elsewhere.
        return c.unicode() == 0x200e || c.unicode() == 0x200f || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
    }
}

// The digits of `text` in ASCII, with whether it began with "+"; false when
// anything else than digits and separators is in it.
bool readDigits(const QString &text, QString &digits, bool &plus)
{
    digits.clear();
    plus = false;
    for (const QChar c : text) {
        if (isSeparator(c))
            continue;
        // A "+" counts once and before the first digit, though separators may precede it, as in
        // "(+213) 555". Any other "+" falls through to digitValue(), which gives -1, and the text
        // is refused.
        if (c == u'+' && digits.isEmpty() && !plus) {
            plus = true;
            continue;
        }
        const int value = c.digitValue();
        if (value < 0)
            return false;
        digits.append(QChar(u'0' + value));
    }
    // Text that is empty or only separators also gets here, with `digits` empty; the callers catch
    // that by length.
    return true;
}

QUrl link(const QByteArray &start, const QString &message, const char *parameter)
{
    // The message is encoded before it is joined on, so an "&" or "#" in it cannot end the
    // parameter.
    return QUrl::fromEncoded(start + "?" + parameter + "=" + QUrl::toPercentEncoding(message), QUrl::StrictMode);
}
} // namespace

QString PhoneNumberError::text(const QString &language) const
{
    switch (m_kind) {
    case Kind::Missing:
        return getTranslation(QStringLiteral("phone_missing"), language);
    case Kind::NotAPhoneNumber:
        return getTranslation(QStringLiteral("phone_invalid"), language).arg(m_given);
    case Kind::BadCountryCode:
        return getTranslation(QStringLiteral("country_code_invalid"), language).arg(m_given);
    }
    return {};
}

namespace CustomerNotice
{

QString internationalNumber(const QString &phone, const QString &countryCode)
{
    QString country;
    bool countryPlus = false;
    if (!readDigits(countryCode, country, countryPlus))
        throw PhoneNumberError(PhoneNumberError::Kind::BadCountryCode, countryCode);
    // "00213" and "+213" both become "213"; "+00213" keeps its zeros and is refused below.
    if (!countryPlus && country.startsWith(QLatin1String("00")))
        country.remove(0, 2);
    if (country.isEmpty() || country.size() > 3 || country.startsWith(u'0'))
        throw PhoneNumberError(PhoneNumberError::Kind::BadCountryCode, countryCode);

    // Tested after the country code, so a wrong store setting is reported even for a job with no
    // number.
    if (phone.trimmed().isEmpty())
        throw PhoneNumberError(PhoneNumberError::Kind::Missing, phone);
    QString digits;
    bool plus = false;
    if (!readDigits(phone, digits, plus))
        throw PhoneNumberError(PhoneNumberError::Kind::NotAPhoneNumber, phone);
    QString international;
    // "00" must be tested before a single 0, or "00213..." would lose one zero and get the code in
    // front. Digits that start with the code count as international only when at least 6 follow:
    // with 213, "213555123456" stays as it is, but "21355512" has 5 and becomes "21321355512".
    if (plus)
        international = digits;
    else if (digits.startsWith(QLatin1String("00")))
        international = digits.mid(2);
    else if (digits.startsWith(u'0'))
        international = country + digits.mid(1);
    else if (digits.startsWith(country) && digits.size() - country.size() >= shortestNumber - 1)
        international = digits;
    else
        international = country + digits;
    // "+213 (0)555 ..." keeps the local 0 by habit; no number of this
    // country starts with it after the code.
    if (international.startsWith(country + u'0'))
        international.remove(country.size(), 1);
    // The length is checked with the code included: "0555123456" becomes "213555123456", 12
    // digits. A leading 0 can remain only after "+" or "00", since the country code cannot start
    // with one.
    if (international.size() < shortestNumber || international.size() > longestNumber || international.startsWith(u'0'))
        throw PhoneNumberError(PhoneNumberError::Kind::NotAPhoneNumber, phone);
    return international;
}

QString message(const Repair &repair, const QString &language)
{
    // An overpaid job has a negative remaining amount; it is raised to 0 here.
    const QString remaining =
        AmountFormat::plain(qMax(0.0, repair.remainingAmount), AmountFormat::Form::TwoDecimals, true);
    const QString phoneType = repair.phoneType.trimmed();
    if (phoneType.isEmpty())
        return getTranslation(QStringLiteral("notify_ready_no_type"), language).arg(remaining);
    // Both values go into one arg() call, so a "%2" inside the phone type is not taken for a
    // placeholder.
    return getTranslation(QStringLiteral("notify_ready"), language).arg(phoneType, remaining);
}

QUrl whatsAppLink(const QString &internationalDigits, const QString &message)
{
    return link("https://wa.me/" + internationalDigits.toLatin1(), message, "text");
}

QUrl smsLink(const QString &internationalDigits, const QString &message)
{
    return link("sms:+" + internationalDigits.toLatin1(), message, "body");
}

} // namespace CustomerNotice
