#pragma once

#include <QString>

// Follows every amount shown with its currency (Algerian dinar), whatever the
// interface language.
inline const QString currencySuffix = QStringLiteral(" د.ج");
