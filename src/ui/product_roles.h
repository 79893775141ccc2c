#pragma once

#include "product.h"

#include <QVariant>

// The roles every list of products begins with, in this order, and their
// values; a list's own roles start at End.
namespace ProductRoles
{
enum Role {
    Id = Qt::UserRole + 1, // null for a product not saved yet
    Name,
    Quantity,
    QuantityText, // Western digits, as every count the app shows
    End,
};

// The value of one of the roles above; an invalid value for any other.
QVariant data(const Product &product, int role);
} // namespace ProductRoles
