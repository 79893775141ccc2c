#include "low_stock_model.h"

int LowStockModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_products.size());
}

QVariant LowStockModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Product &p = m_products.at(index.row());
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

QHash<int, QByteArray> LowStockModel::roleNames() const
{
    return {
        {IdRole, "id"},
        {NameRole, "name"},
        {QuantityRole, "quantity"},
        {QuantityTextRole, "quantityText"},
        {OutOfStockRole, "outOfStock"},
    };
}

void LowStockModel::setProducts(const QList<Product> &products)
{
    beginResetModel();
    m_products = products;
    endResetModel();
}
