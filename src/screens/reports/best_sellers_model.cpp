/*
 * Serves a stored list of best sellers row by row, formatting the revenue text when a view asks
 * for it, so a change of the privacy setting needs no new data.
 */
#include "best_sellers_model.h"

#include "privacy_mode.h"
#include "report_texts.h"

BestSellersModel::BestSellersModel(QObject *parent) : RecordListModel(parent)
{
    // Product, name and units do not depend on the setting, so they are left out of the refresh.
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, [this] {
        refreshRoles({RevenueTextRole, MaskedRole});
    });
}

QVariant BestSellersModel::roleData(int row, int role) const
{
    const BestSeller &s = m_sellers.at(row);
    switch (role) {
    case ProductIdRole:
        return s.productId;
    case NameRole:
        return s.name;
    case UnitsRole:
        return s.units;
    case UnitsTextRole:
        return QString::number(s.units);
    case RevenueTextRole:
        return ReportTexts::formatAmount(s.revenue, true);
    case MaskedRole:
        return PrivacyMode::instance()->hideProfits();
    }
    return {};
}

void BestSellersModel::setSellers(const QList<BestSeller> &sellers)
{
    resetRows(m_sellers, sellers);
}
