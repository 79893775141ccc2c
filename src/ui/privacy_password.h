#pragma once

#include <QByteArray>
#include <QString>

// The privacy password, kept in the platform's settings store (organisation
// and application "Tellivan") as a random salt and the SHA-256 of the salt
// followed by the password's UTF-8 bytes, both in hex, under
// "privacy/passwordSalt" and "privacy/passwordHash". The password itself is
// never stored, logged or shown. Without a stored setting the default
// password's salted hash, built into the program, is compared.
namespace PrivacyPassword
{

inline constexpr char saltKey[] = "privacy/passwordSalt";
inline constexpr char hashKey[] = "privacy/passwordHash";

// Exact comparison: no trimming, no conversion to a number.
bool matches(const QString &entered);

// Replaces the stored password with a fresh salt and hash. False when the
// settings store could not be written or the password is empty.
bool store(const QString &password);

QByteArray hashOf(const QByteArray &salt, const QString &password);

} // namespace PrivacyPassword
