#pragma once

#include <QList>
#include <QString>
#include <utility>

// A day's money figures, always the seven keys in this order:
// "repairProfit", "productProfit", "productRevenue", "productCapital",
// "totalProfit", "totalRevenue", "totalCapital".
struct Report {
    QList<std::pair<QString, double>> entries;

    double value(const QString &key) const
    {
        for (const auto &e : entries)
            if (e.first == key)
                return e.second;
        return 0.0;
    }
};
