#pragma once

#include <QList>

// How a chart's period is cut into bars: by the hour of a day, the day of a
// month, the month of a year, or the year.
enum class ChartGrouping { Hour, Day, Month, Year };

// One bar of a chart: the day report's money over the bar's span. Only spans
// with a sale or a repair come back from the data layer.
struct ChartBucket {
    int bucket = 0; // the hour (0-23), the day (1-31), the month (1-12) or the year
    double repairMoney = 0.0;
    double productRevenue = 0.0;
    double productProfit = 0.0;

    double revenue() const { return repairMoney + productRevenue; }
    // Repair money counts fully as profit, as in the reports.
    double profit() const { return repairMoney + productProfit; }

    friend bool operator==(const ChartBucket &, const ChartBucket &) = default;
};
