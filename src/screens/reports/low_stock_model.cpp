#include "low_stock_model.h"

QVariant LowStockModel::roleData(int row, int role) const
{
    const Product &p = m_products.at(row);
    switch (role) {
    case IdRole:
        return p.id ? QVariant(*p.id) : QVariant();
    case NameRole:
        return p.name;
    case QuantityRole:
        return p.quantity;
    case QuantityTextRole:
        return QString::number(p.quantity);
    case OutOfStockRole:
        return p.quantity <= 0;
    }
    return {};
}

void LowStockModel::setProducts(const QList<Product> &products)
{
    resetRows(m_products, products);
}
