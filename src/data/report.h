#pragma once

#include <QList>
#include <utility>

// A day's or a period's money figures. Built only by fromTotals, so the
// totals always agree with their parts.
struct Report {
    double repairProfit = 0.0;
    double productProfit = 0.0;
    double productRevenue = 0.0;
    double productCapital = 0.0;
    double totalProfit = 0.0;
    double totalRevenue = 0.0;
    double totalCapital = 0.0;

    // Repair money counts as both profit and revenue; products add their own.
    static Report fromTotals(double repairs, double profit, double revenue, double capital)
    {
        return {repairs, profit, revenue, capital, repairs + profit, repairs + revenue, capital};
    }

    // The figures under the names the views know them by, in display order.
    QList<std::pair<const char *, double>> named() const
    {
        return {
            {"repairProfit", repairProfit},     {"productProfit", productProfit}, {"productRevenue", productRevenue},
            {"productCapital", productCapital}, {"totalProfit", totalProfit},     {"totalRevenue", totalRevenue},
            {"totalCapital", totalCapital},
        };
    }
};
