/*
 * Writes report figures as text; the privacy mask comes from formatPrivate(), so formatReport()
 * hides amounts only if its `format` does.
 */
#include "report_texts.h"

#include "amount_format.h"

namespace ReportTexts
{

QString formatAmount(double amount, bool withCurrency)
{
    return AmountFormat::formatPrivate(amount, AmountFormat::Form::TwoDecimals, withCurrency, AmountFormat::reportMask);
}

QVariantMap formatReport(const Report &report, const std::function<QString(double)> &format)
{
    // Sorted by key, whatever the order of named().
    QVariantMap texts;
    for (const auto &[key, amount] : report.named())
        texts.insert(QLatin1String(key), format(amount));
    return texts;
}

} // namespace ReportTexts
