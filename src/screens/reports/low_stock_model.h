/*
 * Presents a stored list of products to QML as rows. Its roles reuse the numbers of ProductRoles,
 * so a role can be passed on unchanged, and one role of its own is added.
 */
#pragma once

#include "product.h"
#include "product_roles.h"

#include "record_list_model.h"
#include <QQmlEngine>

// The products running lowest, most urgent first, for the dashboard's card.
// Interface thread.
class LowStockModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the dashboard")

public:
    enum Role {
        IdRole = ProductRoles::Id,
        NameRole = ProductRoles::Name,
        QuantityRole = ProductRoles::Quantity,
        QuantityTextRole = ProductRoles::QuantityText,
        // Numbered from ProductRoles::End, so roleData tests it before passing a role on.
        OutOfStockRole = ProductRoles::End, // quantity 0 or less
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

    void setProducts(const QList<Product> &products);
    const QList<Product> &products() const { return m_products; }

protected:
    int recordCount() const override { return int(m_products.size()); }
    QVariant roleData(int row, int role) const override;

private:
    QList<Product> m_products;
};
