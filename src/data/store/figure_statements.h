#pragma once

// The statements behind the period reports and the charts. The grouped ones
// read the rows themselves; the totals ones read the per-day sums that the
// file's triggers keep (see daily_totals.cpp). Both give the same
// figures over whole days: the tests and the benchmark hold one against the
// other.

#include <QByteArray>

namespace FigureStatements
{

// The daily report's four sums over the moment texts [?1, ?2).
inline const QByteArray rowsReportSums =
    "SELECT (SELECT SUM(paidAmount) FROM repairs WHERE date >= ?1 AND date < ?2), "
    "SUM(profit * quantity), SUM(sellingPrice * quantity), SUM(purchasePrice * quantity) "
    "FROM sales WHERE date >= ?1 AND date < ?2 AND isForRepair = 0";

// Bars over the moment texts [?3, ?4), the bar's number at substr(?1, ?2) of
// the moment: each table grouped on its own index range, then merged by bar.
inline const QByteArray rowsChartBuckets =
    "SELECT CAST(bucket AS INTEGER), SUM(repairs), SUM(revenue), SUM(profit) FROM ("
    "SELECT substr(date, ?1, ?2) AS bucket, 0.0 AS repairs, SUM(sellingPrice * quantity) AS revenue, "
    "SUM(profit * quantity) AS profit FROM sales WHERE date >= ?3 AND date < ?4 AND isForRepair = 0 GROUP BY 1 "
    "UNION ALL "
    "SELECT substr(date, ?1, ?2), SUM(paidAmount), 0.0, 0.0 FROM repairs WHERE date >= ?3 AND date < ?4 GROUP BY 1"
    ") AS bars GROUP BY bucket ORDER BY bucket";

// The same four sums over the days [?1, ?2) ("2024-03-05").
inline const QByteArray totalsReportSums =
    "SELECT SUM(repairMoney), SUM(productProfit), SUM(productRevenue), SUM(productCapital) "
    "FROM daily_totals WHERE day >= ?1 AND day < ?2";

// The same bars over the days [?3, ?4); a day text has the moment's first
// ten characters, so the bar's number stands at the same place.
inline const QByteArray totalsChartBuckets =
    "SELECT CAST(substr(day, ?1, ?2) AS INTEGER), SUM(repairMoney), SUM(productRevenue), SUM(productProfit) "
    "FROM daily_totals WHERE day >= ?3 AND day < ?4 GROUP BY 1 ORDER BY 1";

} // namespace FigureStatements
