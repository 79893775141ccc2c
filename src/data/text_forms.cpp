#include "text_forms.h"

namespace TextForms {
QString amountText(double value) { return QString::number(value); }
QString twoDecimals(double value) { return QString::number(value, 'f', 2); }
QString wholeNumber(double value) { return QString::number(value, 'f', 0); }
double roundToCents(double value) { return value; }
qint64 parseInt(const QString &text) { return text.toLongLong(); }
double parseDouble(const QString &text) { return text.toDouble(); }
} // namespace TextForms
