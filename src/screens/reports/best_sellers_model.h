#pragma once

#include "stock_figures.h"

#include <QAbstractListModel>
#include <QQmlEngine>

// The month's best sellers for the dashboard's card: units never hidden,
// the takings masked while the profits are hidden. Interface thread.
class BestSellersModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the dashboard")

public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameRole,
        UnitsRole,
        UnitsTextRole,   // Western digits
        RevenueTextRole, // two decimals and the currency, or the mask
        MaskedRole,
    };
    Q_ENUM(Role)

    explicit BestSellersModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSellers(const QList<BestSeller> &sellers);
    const QList<BestSeller> &sellers() const { return m_sellers; }

private:
    QList<BestSeller> m_sellers;
};
