#pragma once

#include <QString>
#include <QUrl>

// The links of the contact page. Every part that comes from outside the code
// is percent-encoded, so that no text can add a header, a query or a path to
// a link.
namespace ContactLinks
{

inline const QString emailSubject = QStringLiteral("استفسار عن برنامج Tellivan");
inline const QString emailBody = QStringLiteral("السلام عليكم، أريد الاستفسار عن...");

// mailto:<address>?subject=<subject>&body=<body>
QUrl emailLink(const QString &address);
// https://<host>/<the number without any "+">
QUrl chatLink(const QString &host, const QString &phone);
// tel:<the number as given>
QUrl phoneLink(const QString &phone);

} // namespace ContactLinks
