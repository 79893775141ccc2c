#pragma once

#include "amount_format.h"
#include "report.h"

#include <QString>
#include <QVariantMap>
#include <functional>

// How the report screens write their money figures. While the privacy flag is
// on, every figure becomes the same mask, suffix included, so that the width
// of a figure gives nothing away.
namespace ReportTexts
{

// Two decimals, isolated, with the currency suffix when `withCurrency`; the
// mask while profits are hidden.
QString formatAmount(double amount, bool withCurrency);

// The seven figures of `report` by key, each written by `format` (a screen's
// own _formatNumber).
QVariantMap formatReport(const Report &report, const std::function<QString(double)> &format);

} // namespace ReportTexts
