#include "report_texts.h"

#include "amount_format.h"
#include "privacy_mode.h"
#include "text_forms.h"

namespace ReportTexts
{

QString formatAmount(double amount, const QString &suffix)
{
    if (PrivacyMode::instance()->hideProfits())
        return AmountFormat::reportMask;
    return AmountFormat::isolated(TextForms::twoDecimals(amount) + suffix);
}

QVariantMap formatReport(const Report &report, const QString &suffix)
{
    QVariantMap texts;
    for (const auto &[key, amount] : report.named())
        texts.insert(QLatin1String(key), formatAmount(amount, suffix));
    return texts;
}

} // namespace ReportTexts
