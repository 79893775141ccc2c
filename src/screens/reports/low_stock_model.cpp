/*
 * Answers the out-of-stock role from the quantity and leaves every other role to
 * ProductRoles::data.
 */
#include "low_stock_model.h"

QVariant LowStockModel::roleData(int row, int role) const
{
    const Product &p = m_products.at(row);
    if (role == OutOfStockRole)
        return p.quantity <= 0;
    return ProductRoles::data(p, role);
}

void LowStockModel::setProducts(const QList<Product> &products)
{
    resetRows(m_products, products);
}
