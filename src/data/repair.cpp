#include "repair.h"

#include "data_error.h"

RowMap Repair::toMap() const { return {}; }
Repair Repair::fromMap(const RowMap &) { throw DataError(QStringLiteral("not implemented")); }
