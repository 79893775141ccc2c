#pragma once

#include "repair.h"

#include <QString>
#include <QUrl>
#include <exception>

// A customer's number that no message can be sent to. The kind says why;
// text() gives the owner's sentence in the interface language.
class PhoneNumberError : public std::exception
{
public:
    enum class Kind {
        Missing,         // the job has no number
        NotAPhoneNumber, // letters, too few or too many digits, a "+" inside
        BadCountryCode,  // the store setting is not 1 to 3 digits
    };

    PhoneNumberError(Kind kind, QString given) : m_kind(kind), m_given(std::move(given)) {}
    Kind kind() const { return m_kind; }
    const char *what() const noexcept override { return "not a phone number"; }
    QString text(const QString &language) const;

private:
    Kind m_kind;
    QString m_given;
};

// The message that tells a customer the phone is repaired, and the links
// that open it in the messaging service or the system's SMS program.
namespace CustomerNotice
{

inline const QString defaultCountryCode = QStringLiteral("213");

// The number in international form, digits only, without "+" or "00"
// (e.g. "213555123456"). A number starting with "+" or "00" is already
// international; one starting with a single 0 is local and takes the
// country code in place of the 0; other digits take the country code in
// front unless they start with it. Spaces, dots, dashes and brackets are
// dropped, Arabic-Indic digits read as digits. Throws PhoneNumberError.
QString internationalNumber(const QString &phone, const QString &countryCode);

// "Your <phone type> is ready. Remaining: N د.ج" in `language`; nothing
// owed reads as 0.00.
QString message(const Repair &repair, const QString &language);

// https://wa.me/<digits>?text=<message>
QUrl whatsAppLink(const QString &internationalDigits, const QString &message);
// sms:+<digits>?body=<message>
QUrl smsLink(const QString &internationalDigits, const QString &message);

} // namespace CustomerNotice
