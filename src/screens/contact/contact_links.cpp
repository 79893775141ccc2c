/*
 * Builds the links as already encoded bytes and parses them strictly, so malformed text gives an
 * invalid QUrl instead of one repaired by guesswork.
 */
#include "contact_links.h"

namespace ContactLinks
{

QUrl emailLink(const QString &address)
{
    // "@" separates the mailbox from its domain and stays as it is.
    const QByteArray text = "mailto:" + QUrl::toPercentEncoding(address, "@") +
                            "?subject=" + QUrl::toPercentEncoding(emailSubject) +
                            "&body=" + QUrl::toPercentEncoding(emailBody);
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

QUrl chatLink(const QString &host, const QString &phone)
{
    QString digits = phone;
    digits.remove(u'+');
    const QByteArray text = "https://" + QUrl::toPercentEncoding(host, ".-") + "/" + QUrl::toPercentEncoding(digits);
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

QUrl phoneLink(const QString &phone)
{
    // The plus sign is kept but a space is encoded: "+1 23" becomes "tel:+1%2023".
    return QUrl::fromEncoded("tel:" + QUrl::toPercentEncoding(phone, "+"), QUrl::StrictMode);
}

} // namespace ContactLinks
