/*
 * Reads one product field per role, without state; End and unknown roles yield an invalid
 * QVariant.
 */
#include "product_roles.h"

QVariant ProductRoles::data(const Product &product, int role)
{
    switch (role) {
    case Id:
        return product.id ? QVariant(*product.id) : QVariant();
    case Name:
        return product.name;
    case Quantity:
        return product.quantity;
    case QuantityText:
        return QString::number(product.quantity);
    }
    return {};
}
