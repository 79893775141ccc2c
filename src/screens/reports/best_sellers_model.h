#pragma once

#include "stock_figures.h"

#include "record_list_model.h"
#include <QQmlEngine>

// The month's best sellers for the dashboard's card: units never hidden,
// the takings masked while the profits are hidden. Interface thread.
class BestSellersModel : public RecordListModel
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

    void setSellers(const QList<BestSeller> &sellers);
    const QList<BestSeller> &sellers() const { return m_sellers; }

protected:
    int recordCount() const override { return int(m_sellers.size()); }
    QVariant roleData(int row, int role) const override;

private:
    QList<BestSeller> m_sellers;
};
