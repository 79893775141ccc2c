#pragma once

#include "path_text.h"
#include <QObject>
#include <QQmlEngine>

#include <QString>

// The one way an amount is written for the owner. Every form comes back
// wrapped in a left-to-right isolate (U+2066 ... U+2069), so that a minus sign
// and the digits keep their order inside an Arabic sentence and the amount
// never reorders the words around it. Views, messages and receipts call this;
// no view adds a direction mark of its own.
namespace AmountFormat
{
Q_NAMESPACE
QML_ELEMENT

enum class Form {
    Text,        // the shortest text that reads back ("12.0", "12.5")
    TwoDecimals, // "12.50"
    Whole,       // "13"
};
Q_ENUM_NS(Form)

// Stand for every figure while profits are hidden: the report figures (suffix
// included) and the amounts on the product and sale cards.
inline const QString reportMask = QStringLiteral("********");
inline const QString cardMask = QStringLiteral("******");

// `text` inside a left-to-right isolate.
QString isolated(const QString &text);
// A name of either script inside a first-strong isolate: it keeps its own
// direction and leaves the order of the line around it alone.
QString isolatedName(const QString &text);

// `amount` in `form`, followed by the currency suffix when `withCurrency`.
QString format(double amount, Form form, bool withCurrency);
// The same text without the isolate, for what leaves the screen (a printed
// receipt or label, a message to a customer): the page layout isolates the
// figures itself, and a phone may show the marks as boxes.
QString plain(double amount, Form form, bool withCurrency);

// format(), or `mask` while the privacy flag hides profits.
QString formatPrivate(double amount, Form form, bool withCurrency, const QString &mask);
// A formatted amount that a wrapping line keeps whole: the space before the
// currency does not break.
QString unbroken(const QString &amount);
} // namespace AmountFormat

// QML face: Amounts.format(12.5, AmountFormat.TwoDecimals, true).
class Amounts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // What stands for a report figure while profits are hidden.
    Q_PROPERTY(QString reportMask READ reportMask CONSTANT)

public:
    using QObject::QObject;
    Q_INVOKABLE QString format(double amount, AmountFormat::Form form, bool withCurrency) const
    {
        return AmountFormat::format(amount, form, withCurrency);
    }
    QString reportMask() const { return AmountFormat::reportMask; }
    // A value that must keep its own order in any sentence (a path, a date).
    Q_INVOKABLE QString isolated(const QString &text) const { return AmountFormat::isolated(text); }
    Q_INVOKABLE QString unbroken(const QString &amount) const { return AmountFormat::unbroken(amount); }
    // A path on a wrapping line, breaking only after its separators.
    Q_INVOKABLE QString path(const QString &path) const { return PathText::breakable(path); }
};
