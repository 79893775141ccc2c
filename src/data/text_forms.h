#pragma once

#include <QString>

// The text forms in which the program writes and reads numbers. Every screen
// uses these; none formats an amount by itself. Digits are always Western.
namespace TextForms
{

// Shortest decimal text that reads back as the same double, with at least one
// digit after the point: 12.0, 12.5, -3.25, 0.000001, 1e-7,
// 100000000000000000000.0, 1e+21.
QString amountText(double value);
// The same text as amountText, appended as bytes (for files of many rows).
void appendAmountText(QByteArray &out, double value);

// Exactly two decimals, correctly rounded from the double's exact value with
// ties away from zero: 0.125 -> "0.13", 1.005 -> "1.00".
QString twoDecimals(double value);

// A whole number, rounded the same way: 2.5 -> "3", 2499.6 -> "2500".
QString wholeNumber(double value);

// Rounds a computed amount to the nearest hundredth (100.3 - 70.1 - 30.2 -> 0).
double roundToCents(double value);

// Parse typed text. Both throw ParseError with a description of what was
// wrong; non-finite and out-of-range values are refused.
qint64 parseInt(const QString &text);
double parseDouble(const QString &text);

} // namespace TextForms

// A typed number that does not read. The description is technical; the owner
// is told in a sentence made from the field and what was typed.
class ParseError : public std::exception
{
public:
    ParseError(QString description, QString typed)
        : m_description(std::move(description)), m_typed(std::move(typed)), m_utf8(m_description.toUtf8())
    {
    }
    const char *what() const noexcept override { return m_utf8.constData(); }
    QString description() const { return m_description; }
    QString typed() const { return m_typed; }

    // The translation key of the field the text was typed into, once the
    // screen that parsed it has named it.
    QString field() const { return m_field; }
    ParseError inField(QString fieldKey) const
    {
        ParseError named = *this;
        named.m_field = std::move(fieldKey);
        return named;
    }

private:
    QString m_description;
    QString m_typed;
    QString m_field;
    QByteArray m_utf8;
};
