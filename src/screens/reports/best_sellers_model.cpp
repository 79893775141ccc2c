#include "best_sellers_model.h"

#include "privacy_mode.h"
#include "report_texts.h"

BestSellersModel::BestSellersModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, [this] {
        if (!m_sellers.isEmpty())
            emit dataChanged(index(0), index(rowCount() - 1), {RevenueTextRole, MaskedRole});
    });
}

int BestSellersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sellers.size());
}

QVariant BestSellersModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BestSeller &s = m_sellers.at(index.row());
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

QHash<int, QByteArray> BestSellersModel::roleNames() const
{
    return {
        {ProductIdRole, "productId"},     {NameRole, "name"},     {UnitsRole, "units"}, {UnitsTextRole, "unitsText"},
        {RevenueTextRole, "revenueText"}, {MaskedRole, "masked"},
    };
}

void BestSellersModel::setSellers(const QList<BestSeller> &sellers)
{
    beginResetModel();
    m_sellers = sellers;
    endResetModel();
}
