#pragma once

#include "product.h"

#include <QAbstractListModel>
#include <QQmlEngine>

// The products running lowest, most urgent first, for the dashboard's card.
// Interface thread.
class LowStockModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the dashboard")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        QuantityRole,
        QuantityTextRole, // Western digits, as every count the app shows
        OutOfStockRole,   // quantity 0 or less
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setProducts(const QList<Product> &products);
    const QList<Product> &products() const { return m_products; }

private:
    QList<Product> m_products;
};
