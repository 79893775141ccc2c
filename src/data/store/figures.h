#pragma once

#include "chart_bucket.h"
#include "moment.h"
#include "report.h"
#include "stock_figures.h"

#include <QFuture>
#include <QList>

class DataSource;

// The reports and figures job: the sums behind the daily and period
// reports, the charts' bars and the dashboard's cards.
class Figures
{
public:
    explicit Figures(DataSource &source) : m_source(source) {}

    QFuture<Report> getCompleteDailyReport(Moment day);
    // Repair money only, from `start` to one calendar day after `end`.
    QFuture<double> getProfitByPeriod(Moment start, Moment end);
    // The daily report's seven sums over [start, end).
    QFuture<Report> getPeriodReport(Moment start, Moment end);
    // The money of [start, end) by hour, day, month or year, in time order;
    // spans without a sale or a repair are left out.
    QFuture<QList<ChartBucket>> getChartBuckets(ChartGrouping grouping, Moment start, Moment end);
    QFuture<LowStock> getLowStock(qint64 atMost, int first);
    // Ordinary sales only; most units first, then the older product.
    QFuture<QList<BestSeller>> getBestSellers(Moment start, Moment end, int first);

private:
    DataSource &m_source;
};
