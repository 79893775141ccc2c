#include "product.h"

#include "data_error.h"

RowMap Product::toMap() const { return {}; }
Product Product::fromMap(const RowMap &) { throw DataError(QStringLiteral("not implemented")); }
