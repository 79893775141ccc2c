#pragma once

#include "amount_format.h"
#include "report.h"

#include <QString>
#include <QVariantMap>

// How the report screens write their money figures. While the privacy flag is
// on, every figure becomes the same mask, suffix included, so that the width
// of a figure gives nothing away.
namespace ReportTexts
{

// Two decimals, isolated, with `suffix`; the mask while profits are hidden.
QString formatAmount(double amount, const QString &suffix);

// The seven figures of `report` by key, each through formatAmount.
QVariantMap formatReport(const Report &report, const QString &suffix);

} // namespace ReportTexts
