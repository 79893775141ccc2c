// The reports and the figures behind the charts and the dashboard's cards:
// sums and groups over a span of moment texts, read from the indexes, or
// over whole days from the daily totals.
#include "database_helper.h"

#include "figure_statements.h"
#include "statement_reads.h"

namespace
{

Report readReport(StatementCache &cache, const QByteArray &sql, const QString &start, const QString &end)
{
    Statement st(cache, sql);
    st.bind(start).bind(end);
    if (!st.next())
        return {};
    return Report::fromTotals(readNumber(st, 0), readNumber(st, 1), readNumber(st, 2), readNumber(st, 3));
}

// Where the bar's number stands in a moment text ("2024-03-05T09:07:02.045").
std::pair<qint64, qint64> bucketText(ChartGrouping grouping)
{
    switch (grouping) {
    case ChartGrouping::Hour:
        return {12, 2};
    case ChartGrouping::Day:
        return {9, 2};
    case ChartGrouping::Month:
        return {6, 2};
    case ChartGrouping::Year:
        break;
    }
    return {1, 4};
}

// Whole days from midnight to midnight can be read from the daily totals;
// any other span (an hour's bars, a span cut inside a day) from the rows.
bool wholeDays(const Moment &start, const Moment &end)
{
    return start == start.startOfDay() && end == end.startOfDay();
}

QString dayText(const Moment &moment)
{
    return moment.toText().left(10);
}

// The units are summed on the index alone; only the five winners are looked
// up by name. A deleted product keeps the name of its last sale.
const QByteArray bestSellers =
    "SELECT t.productId, COALESCE(p.name, (SELECT s.productName FROM sales s WHERE s.productId = t.productId "
    "AND s.date >= ?1 AND s.date < ?2 ORDER BY s.date DESC LIMIT 1)), t.units, t.revenue FROM ("
    "SELECT productId, SUM(quantity) AS units, SUM(sellingPrice * quantity) AS revenue FROM sales "
    "WHERE date >= ?1 AND date < ?2 AND isForRepair = 0 GROUP BY productId ORDER BY units DESC, productId LIMIT ?3"
    ") t LEFT JOIN products p ON p.id = t.productId ORDER BY t.units DESC, t.productId";

} // namespace

QFuture<Report> DatabaseHelper::getCompleteDailyReport(Moment day)
{
    return onWorker([this, day] {
        const auto [start, end] = dayRange(day);
        return readReport(statements(), FigureStatements::rowsReportSums, start, end);
    });
}

QFuture<Report> DatabaseHelper::getPeriodReport(Moment start, Moment end)
{
    return onWorker([this, start, end] {
        StatementCache &cache = statements();
        if (m_totals && wholeDays(start, end))
            return readReport(cache, FigureStatements::totalsReportSums, dayText(start), dayText(end));
        return readReport(cache, FigureStatements::rowsReportSums, start.toText(), end.toText());
    });
}

QFuture<QList<ChartBucket>> DatabaseHelper::getChartBuckets(ChartGrouping grouping, Moment start, Moment end)
{
    return onWorker([this, grouping, start, end] {
        const auto [from, length] = bucketText(grouping);
        StatementCache &cache = statements();
        const bool totals = m_totals && grouping != ChartGrouping::Hour && wholeDays(start, end);
        Statement st(cache, totals ? FigureStatements::totalsChartBuckets : FigureStatements::rowsChartBuckets);
        st.bind(from).bind(length);
        if (totals)
            st.bind(dayText(start)).bind(dayText(end));
        else
            st.bind(start.toText()).bind(end.toText());
        QList<ChartBucket> out;
        while (st.next())
            out.append({int(st.integer(0)), readNumber(st, 1), readNumber(st, 2), readNumber(st, 3)});
        return out;
    });
}

QFuture<LowStock> DatabaseHelper::getLowStock(qint64 atMost, int first)
{
    return onWorker([this, atMost, first] {
        LowStock low;
        {
            Statement st(statements(), "SELECT COUNT(*) FROM products WHERE quantity <= ?");
            st.bind(atMost);
            low.count = readCount(st);
        }
        Statement st(statements(),
                     "SELECT * FROM products WHERE quantity <= ? ORDER BY quantity ASC, name ASC LIMIT ?");
        st.bind(atMost).bind(qint64(first));
        low.first = readAll<Product>(st);
        return low;
    });
}

QFuture<QList<BestSeller>> DatabaseHelper::getBestSellers(Moment start, Moment end, int first)
{
    return onWorker([this, start, end, first] {
        Statement st(statements(), bestSellers);
        st.bind(start.toText()).bind(end.toText()).bind(qint64(first));
        QList<BestSeller> out;
        while (st.next())
            out.append({st.integer(0), st.text(1), st.integer(2), readNumber(st, 3)});
        return out;
    });
}
