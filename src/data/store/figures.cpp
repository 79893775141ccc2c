// The reports and the figures behind the charts and the dashboard's cards:
// sums and groups over a span of moment texts, read from the indexes, or
// over whole days from the daily totals.
#include "figures.h"

#include "data_source.h"
#include "figure_statements.h"
#include "statement_reads.h"

namespace
{

Report readReport(DbConnection &db, const QByteArray &sql, const QString &start, const QString &end)
{
    Statement st(db, sql);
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
const QByteArray repairsTotal = "SELECT SUM(paidAmount) as total FROM repairs WHERE date >= ? AND date < ?";

const QByteArray bestSellers =
    "SELECT t.productId, COALESCE(p.name, (SELECT s.productName FROM sales s WHERE s.productId = t.productId "
    "AND s.date >= ?1 AND s.date < ?2 ORDER BY s.date DESC, s.id DESC LIMIT 1)), t.units, t.revenue FROM ("
    "SELECT productId, SUM(quantity) AS units, SUM(sellingPrice * quantity) AS revenue FROM sales "
    "WHERE date >= ?1 AND date < ?2 AND isForRepair = 0 GROUP BY productId ORDER BY units DESC, productId LIMIT ?3"
    ") t LEFT JOIN products p ON p.id = t.productId ORDER BY t.units DESC, t.productId";

} // namespace

QFuture<Report> Figures::getCompleteDailyReport(Moment day)
{
    return m_source.run([this, day] {
        const auto [start, end] = dayRange(day);
        return readReport(m_source.connection(), FigureStatements::rowsReportSums, start, end);
    });
}

QFuture<double> Figures::getProfitByPeriod(Moment start, Moment end)
{
    return m_source.run([this, start, end] {
        // The end moves on by one calendar day, keeping its time of day.
        Statement st(m_source.connection(), repairsTotal);
        st.bind(start.toText()).bind(end.addDays(1).toText());
        return readTotal(st);
    });
}

QFuture<Report> Figures::getPeriodReport(Moment start, Moment end)
{
    return m_source.run([this, start, end] {
        DbConnection &db = m_source.connection();
        if (m_source.hasDailyTotals() && wholeDays(start, end))
            return readReport(db, FigureStatements::totalsReportSums, dayText(start), dayText(end));
        return readReport(db, FigureStatements::rowsReportSums, start.toText(), end.toText());
    });
}

QFuture<QList<ChartBucket>> Figures::getChartBuckets(ChartGrouping grouping, Moment start, Moment end)
{
    return m_source.run([this, grouping, start, end] {
        const auto [from, length] = bucketText(grouping);
        DbConnection &db = m_source.connection();
        const bool totals = m_source.hasDailyTotals() && grouping != ChartGrouping::Hour && wholeDays(start, end);
        Statement st(db, totals ? FigureStatements::totalsChartBuckets : FigureStatements::rowsChartBuckets);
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

QFuture<LowStock> Figures::getLowStock(qint64 atMost, int first)
{
    return m_source.run([this, atMost, first] {
        LowStock low;
        {
            Statement st(m_source.connection(), "SELECT COUNT(*) FROM products WHERE quantity <= ?");
            st.bind(atMost);
            low.count = readCount(st);
        }
        Statement st(m_source.connection(),
                     "SELECT * FROM products WHERE quantity <= ? ORDER BY quantity ASC, name ASC, id ASC LIMIT ?");
        st.bind(atMost).bind(qint64(first));
        low.first = readAll<Product>(st);
        return low;
    });
}

QFuture<QList<BestSeller>> Figures::getBestSellers(Moment start, Moment end, int first)
{
    return m_source.run([this, start, end, first] {
        Statement st(m_source.connection(), bestSellers);
        st.bind(start.toText()).bind(end.toText()).bind(qint64(first));
        QList<BestSeller> out;
        while (st.next())
            out.append({st.integer(0), st.text(1), st.integer(2), readNumber(st, 3)});
        return out;
    });
}
