#include "sale.h"

#include "data_error.h"

RowMap Sale::toMap() const { return {}; }
Sale Sale::fromMap(const RowMap &) { throw DataError(QStringLiteral("not implemented")); }
