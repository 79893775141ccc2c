/*
 * Checks and replaces a salted password hash held in QSettings. matches() and store() both go
 * through hashOf(), so salt order and text encoding must stay the same there or stored passwords
 * stop matching. Nothing is cached: each check reads the settings afresh.
 */
#include "privacy_password.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSettings>

Q_LOGGING_CATEGORY(lcPrivacy, "tellivan.ui.privacy")

namespace PrivacyPassword
{
namespace
{

// The default password's salt and salted hash (the README names the default).
constexpr char defaultSalt[] = "a917d2a79d34b825f5e7f8512e2367b7";
constexpr char defaultHash[] = "1ef23320ca81430eebcf2ea47784328838a673fc800633fb7261a55d6c4cb010";

QString organisation()
{
    return QStringLiteral("Tellivan");
}

// Takes the same time wherever the first difference lies.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Differences accumulate with no early exit: 0x41 against 0x43 sets 0x02, which later equal
    // bytes cannot clear.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QByteArray hashOf(const QByteArray &salt, const QString &password)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(password.toUtf8());
    return hash.result();
}

bool matches(const QString &entered)
{
    const QSettings s(organisation(), organisation());
    // The default applies only when both keys are absent; one key alone counts as damaged.
    if (!s.contains(QLatin1String(saltKey)) && !s.contains(QLatin1String(hashKey)))
        return sameBytes(hashOf(QByteArray::fromHex(defaultSalt), entered), QByteArray::fromHex(defaultHash));

    // A missing value decodes to an empty array. fromHex() skips characters that are not hex, so a
    // hash of 64 digits that lost two decodes to 31 bytes and fails the length check below.
    const QByteArray salt = QByteArray::fromHex(s.value(QLatin1String(saltKey)).toByteArray());
    const QByteArray expected = QByteArray::fromHex(s.value(QLatin1String(hashKey)).toByteArray());
    // A damaged setting must not fall back to the well-known default: it
    // matches nothing until the owner sets the password again.
    if (salt.isEmpty() || expected.size() != QCryptographicHash::hashLength(QCryptographicHash::Sha256)) {
        qCWarning(lcPrivacy, "The stored privacy password is damaged; set it again with tellivan-set-password.");
        return false;
    }
    return sameBytes(hashOf(salt, entered), expected);
}

bool store(const QString &password)
{
    if (password.isEmpty())
        return false;
    QByteArray salt(16, Qt::Uninitialized);
    // Fills the 16 bytes as four 32-bit words from the system generator; the salt size must stay a
    // multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    QSettings s(organisation(), organisation());
    s.setValue(QLatin1String(saltKey), QString::fromLatin1(salt.toHex()));
    s.setValue(QLatin1String(hashKey), QString::fromLatin1(hashOf(salt, password).toHex()));
    // setValue() may only queue the change, so status() can report a failed write only after this.
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace PrivacyPassword
