#include "report_texts.h"

#include "privacy_mode.h"
#include "text_forms.h"

namespace ReportTexts
{

namespace
{
const QStringList reportKeys = {
    QStringLiteral("repairProfit"),   QStringLiteral("productProfit"), QStringLiteral("productRevenue"),
    QStringLiteral("productCapital"), QStringLiteral("totalProfit"),   QStringLiteral("totalRevenue"),
    QStringLiteral("totalCapital"),
};
} // namespace

QString formatAmount(double amount, const QString &suffix)
{
    if (PrivacyMode::instance()->hideProfits())
        return mask;
    return TextForms::twoDecimals(amount) + suffix;
}

QVariantMap formatReport(const Report &report, const QString &suffix)
{
    QVariantMap texts;
    // Report::value counts a missing key as 0.
    for (const QString &key : reportKeys)
        texts.insert(key, formatAmount(report.value(key), suffix));
    return texts;
}

} // namespace ReportTexts
