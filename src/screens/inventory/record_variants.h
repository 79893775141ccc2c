#pragma once

#include "product.h"
#include "sale.h"

#include <QVariantMap>

// Products and sales travel to the views as plain maps and come back from them
// the same way, so a dialog keeps the exact record it was opened with even when
// the list reloads underneath it.
namespace RecordVariants
{

QVariantMap fromProduct(const Product &product);
Product toProduct(const QVariantMap &map);

QVariantMap fromSale(const Sale &sale);
Sale toSale(const QVariantMap &map); // throws DataError on a malformed date

} // namespace RecordVariants
