/*
 * Runs each of the program's queries in three ways: through DataManager, as raw SQL on the
 * original file, and as raw SQL on the program's own file. operations() builds the list, pairing a
 * DataManager call with the statements that should give the same answer, and DataTimings::run
 * first compares the rows and then times each way without keeping them. The list asks DataManager
 * for counts while it is being built, so the program's database path must be set beforehand. The
 * last part measures what a sale's insert costs with and without a trigger, inside transactions
 * that are rolled back.
 */
#include "data_timings.h"

#include "data_manager.h"
#include "figure_statements.h"
#include "run_task.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>

namespace
{

using Rows = QList<QVariantList>;

// Runs a task to its end in a nested event loop, as a screen awaits it.
template <typename T> T await(QCoro::Task<T> task)
{
    return TestTasks::run(std::move(task));
}

// A raw connection that keeps each statement prepared, as the program does.
class RawDb
{
public:
    explicit RawDb(const QString &path)
    {
        // Opened for reading only, so the raw timings cannot change either file.
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~RawDb()
    {
        // sqlite3_close refuses to close a connection that still has unfinalized statements, so
        // they go first.
        for (sqlite3_stmt *st : std::as_const(m_statements))
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }

    // Binds, steps to the end and reads every cell of every row; with `rows`
    // the cells are also kept (for comparing, not while timing).
    void run(const QByteArray &sql, const QVariantList &args, Rows *rows = nullptr)
    {
        // Keyed by the full SQL text: operations with the same text share one prepared statement,
        // and an unknown text gives a null pointer.
        sqlite3_stmt *st = m_statements.value(sql);
        if (!st) {
            // The flag tells SQLite that the statement will be kept for long and used often.
            if (sqlite3_prepare_v3(m_db, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(m_db));
            m_statements.insert(sql, st);
        }
        // SQLite numbers parameters from 1. A statement that repeats ?1 still takes just one
        // argument for it.
        int i = 1;
        for (const QVariant &arg : args) {
            // Arguments are either strings or whole numbers. Anything that is not a string is
            // bound as a 64-bit integer, so a fractional argument would lose its fraction.
            if (arg.typeId() == QMetaType::QString) {
                const QByteArray utf8 = arg.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy. The UTF-8 bytes are gone at the
                // end of this block, before the statement is stepped.
                sqlite3_bind_text(st, i++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, i++, arg.toLongLong());
            }
        }
        const int columns = sqlite3_column_count(st);
        int rc;
        // Each cell is fetched even when nobody keeps it, so that the timed runs pay for reading
        // the values and not only for finding the rows.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: {
                    const qint64 v = sqlite3_column_int64(st, c);
                    if (rows)
                        row.append(qlonglong(v));
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(st, c);
                    if (rows)
                        row.append(v);
                    break;
                }
                case SQLITE_TEXT: {
                    const auto *text = sqlite3_column_text(st, c);
                    // Asked for after the text, since the length has to be that of the UTF-8 form
                    // the call above may have converted to.
                    const int bytes = sqlite3_column_bytes(st, c);
                    if (rows)
                        row.append(QString::fromUtf8(reinterpret_cast<const char *>(text), bytes));
                    break;
                }
                // NULL becomes an invalid QVariant rather than being skipped, so the later columns
                // keep their positions for the comparison.
                default:
                    if (rows)
                        row.append(QVariant());
                }
            }
            if (rows)
                rows->append(row);
        }
        // SQLite does not accept new bindings on a statement that has been stepped and not reset.
        // The result code was saved in rc, so it can still be judged afterwards.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

private:
    sqlite3 *m_db = nullptr;
    // Owned here and finalized in the destructor.
    QHash<QByteArray, sqlite3_stmt *> m_statements;
};

// One SQL text with its arguments in the order of the parameters' numbers, as RawDb::run binds
// them.
struct Statement {
    QByteArray sql;
    QVariantList args;
};

// One line of the result table. The objects are filled by position, so a new member in the middle
// would shift the initializers in operations().
struct Operation {
    QString name;
    // With `keep`, the result as rows for comparing; without, nothing (timed).
    std::function<Rows(bool keep)> viaDataManager;
    // Run on our file for the raw timing, and on the original too unless originalStatements is
    // filled.
    QList<Statement> statements;
    // Turns the statements' rows into the operation's result (the report's
    // seven figures from four sums, a count from its one cell).
    std::function<Rows(const QList<Rows> &)> combine = [](const QList<Rows> &r) { return r.value(0); };
    // What the original copy runs instead, where the program reads what only
    // our file has (the daily totals): the rows grouped as before.
    QList<Statement> originalStatements = {};
};

// The same as the default of `combine`. It is named so that an operation filled by position can
// state it and go on to originalStatements.
Rows firstRows(const QList<Rows> &r)
{
    return r.value(0);
}

// Cells are compared by position, so the order of a record's map entries must follow the column
// order of the table that SELECT * reads.
template <typename Record> Rows recordRows(const QList<Record> &records)
{
    Rows rows;
    for (const Record &r : records) {
        QVariantList row;
        // Held in a local so that what entries() gives access to lives as long as the loop over
        // it.
        const RowMap map = r.toMap();
        for (const auto &entry : map.entries())
            row.append(entry.second);
        rows.append(row);
    }
    return rows;
}

// The result as rows only when they are to be compared: converting is no
// part of the operation's time.
template <typename T, typename Convert> Rows kept(bool keep, const T &value, Convert convert)
{
    return keep ? convert(value) : Rows{};
}

// A single number as a result of one row with one cell, the shape a COUNT statement gives.
Rows oneValue(const QVariant &v)
{
    return {QVariantList{v}};
}

// The first cell of the given statement's result. A SUM over no rows is NULL and a missing row
// gives an invalid value; both read as 0.
double cellNumber(const QList<Rows> &r, int statement)
{
    const QVariant v = r.value(statement).value(0).value(0);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool sameCell(const QVariant &a, const QVariant &b)
{
    const bool aEmpty = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool bEmpty = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (aEmpty || bEmpty)
        return aEmpty && bEmpty; // a job's NULL notes read as no notes
    // If either side is text, both are compared as text.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    // Numbers are compared as doubles, so an integer 1500 equals 1500.0 and a stored 1 equals
    // true. There is no tolerance: sums have to agree to the last bit.
    return a.toDouble() == b.toDouble();
}

// The order of the rows counts as well: the same rows in another order are a different result.
bool sameRows(const Rows &a, const Rows &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (qsizetype c = 0; c < a[i].size(); ++c)
            if (!sameCell(a[i][c], b[i][c]))
                return false;
    }
    return true;
}

// Calls `work` once untimed and then `rounds` times, and gives the shortest run in milliseconds,
// the one least disturbed by other activity on the machine.
template <typename F> double bestOf(int rounds, F work)
{
    work(); // warm-up: statements prepared, pages cached
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// The start of the day in local time, used as the bound of a date range.
Moment midnight(int y, int m, int d)
{
    return Moment(QDate(y, m, d).startOfDay());
}

// Builds the list afresh on each call. The lambdas run after this function has returned, so those
// that need its values capture them by copy.
QList<Operation> operations()
{
    QList<Operation> ops;
    const QByteArray productsAll = "SELECT * FROM products ORDER BY name ASC LIMIT 50 OFFSET ?";
    const QByteArray productsByCategory =
        "SELECT * FROM products WHERE category = ? ORDER BY name ASC LIMIT 50 OFFSET ?";
    const QByteArray productsByName = "SELECT * FROM products WHERE name LIKE ? ORDER BY name ASC LIMIT 50 OFFSET ?";
    const QByteArray productsByBoth =
        "SELECT * FROM products WHERE name LIKE ? AND category = ? ORDER BY name ASC LIMIT 50 OFFSET ?";

    // Pages hold 50 rows and count from 0. 101 rows give 150 / 50 - 1 = 2, the page that starts at
    // row 100; 100 rows give 1. No rows would give -1, which is raised to 0.
    auto lastPage = [](qint64 count) { return int(std::max<qint64>(0, (count + 49) / 50 - 1)); };

    // Adds a count of products to the list. With the search "13" and the category "phones" the
    // text ends in "WHERE name LIKE ? AND category = ?", with the arguments %13% and phones in
    // that order.
    auto countOp = [&](QString name, QString category, QString search) {
        QByteArray sql = "SELECT COUNT(*) as count FROM products ";
        QVariantList args;
        if (!search.isEmpty()) {
            sql += "WHERE name LIKE ?";
            args << QString(QLatin1Char('%') + search + QLatin1Char('%'));
        }
        // An empty category and "all" both mean no filter, and the raw statement then has no
        // category condition.
        if (!category.isEmpty() && category != QLatin1String("all")) {
            sql += search.isEmpty() ? "WHERE category = ?" : " AND category = ?";
            args << category;
        }
        ops.append({name,
                    [=](bool keep) {
                        return kept(keep, await(DataManager::getProductsCount(category, search)),
                                    [](const auto &v) { return oneValue(v); });
                    },
                    {{sql, args}}});
    };
    // Adds one page of products, the first or the last. The last page is worked out here, while
    // the list is built, so the counting query is not part of the timing.
    auto pageOp = [&](QString name, QString category, QString search, bool last) {
        const bool byCategory = !category.isEmpty() && category != QLatin1String("all");
        const int page = last ? lastPage(await(DataManager::getProductsCount(category, search))) : 0;
        QVariantList args;
        // The order in which the arguments are added must follow the question marks: the search,
        // the category, then the offset.
        if (!search.isEmpty())
            args << QString(QLatin1Char('%') + search + QLatin1Char('%'));
        if (byCategory)
            args << category;
        // Page 3 starts at row 150.
        args << qlonglong(page) * 50;
        const QByteArray &sql = search.isEmpty() ? (byCategory ? productsByCategory : productsAll)
                                                 : (byCategory ? productsByBoth : productsByName);
        // Names show pages from 1, while DataManager counts them from 0.
        ops.append({name + QStringLiteral(" (page %1)").arg(page + 1),
                    [=](bool keep) {
                        return kept(keep, await(DataManager::getProducts(category, page, search)),
                                    [](const auto &v) { return recordRows(v); });
                    },
                    {{sql, args}}});
    };

    // Dashboard.
    countOp(QStringLiteral("products count"), {}, {});
    ops.append({QStringLiteral("open repairs count"),
                [](bool keep) {
                    return kept(keep, await(DataManager::getRepairsCount(false)),
                                [](const auto &v) { return oneValue(v); });
                },
                {{"SELECT COUNT(*) as count FROM repairs WHERE isCompleted = ?", {qlonglong(0)}}}});
    // The time lies in the middle of the day on purpose of the range: the call gets 15:30, while
    // the raw statement gets the bounds from midnight to midnight, so both agree only if the whole
    // day is covered.
    const Moment day = Moment(QDateTime(QDate(2025, 6, 14), QTime(15, 30)));
    const QString dayStart = midnight(2025, 6, 14).toText(), dayEnd = midnight(2025, 6, 15).toText();
    // The daily report groups the day's rows; every longer period reads the
    // daily totals, against the rows grouped on the original copy.
    const QByteArray reportSums = FigureStatements::rowsReportSums;
    // Each figure becomes a row of its own with one cell, the shape reportFromSums builds from the
    // raw sums.
    auto reportRows = [](const Report &report) {
        Rows r;
        for (const auto &e : report.named())
            r.append(QVariantList{e.second});
        return r;
    };
    // Derives the seven figures from one row of four sums. Repairs 100, profit 40, revenue 90 and
    // capital 50 give 100, 40, 90, 50, then 140, 190 and 50 again. A NULL sum, from a period
    // without rows, counts as 0.
    auto reportFromSums = [](const QList<Rows> &r) {
        auto cell = [&](int c) {
            const QVariant v = r.value(0).value(0).value(c);
            return v.isNull() ? 0.0 : v.toDouble();
        };
        const double repairs = cell(0), profit = cell(1), revenue = cell(2), capital = cell(3);
        return Rows{{repairs}, {profit}, {revenue}, {capital}, {repairs + profit}, {repairs + revenue}, {capital}};
    };
    ops.append({QStringLiteral("daily report"),
                [=](bool keep) { return kept(keep, await(DataManager::getCompleteDailyReport(day)), reportRows); },
                {{reportSums, {dayStart, dayEnd}}},
                reportFromSums});

    // Dashboard: stock running low (at most 2 units) and the month's best sellers.
    ops.append({QStringLiteral("low stock (at most 2)"),
                [](bool keep) {
                    // The count comes first as a row of its own, then the products. The combine
                    // function joins the two statements' results in the same order.
                    return kept(keep, await(DataManager::getLowStock(2)), [](const LowStock &low) {
                        return Rows{{qlonglong(low.count)}} + recordRows(low.first);
                    });
                },
                {{"SELECT COUNT(*) FROM products WHERE quantity <= ?", {qlonglong(2)}},
                 {"SELECT * FROM products WHERE quantity <= ? ORDER BY quantity ASC, name ASC LIMIT ?",
                  {qlonglong(2), qlonglong(5)}}},
                [](const QList<Rows> &r) { return r.value(0) + r.value(1); }});
    // The end is the first moment after the month and is excluded, so the last day counts in full.
    const QString monthStart = midnight(2025, 6, 1).toText(), monthEnd = midnight(2025, 7, 1).toText();
    // The inner query picks five products by units sold, with the id settling ties so that the
    // order is fixed. The name comes from the product or, when that row no longer exists, from its
    // latest sale within the month.
    ops.append(
        {QStringLiteral("best sellers of a month"),
         [](bool keep) {
             return kept(keep, await(DataManager::getBestSellers(midnight(2025, 6, 1), midnight(2025, 7, 1))),
                         [](const QList<BestSeller> &best) {
                             Rows r;
                             for (const BestSeller &b : best)
                                 r.append(QVariantList{qlonglong(b.productId), b.name, qlonglong(b.units), b.revenue});
                             return r;
                         });
         },
         {{"SELECT t.productId, COALESCE(p.name, (SELECT s.productName FROM sales s WHERE s.productId = t.productId "
           "AND s.date >= ?1 AND s.date < ?2 ORDER BY s.date DESC LIMIT 1)), t.units, t.revenue FROM ("
           "SELECT productId, SUM(quantity) AS units, SUM(sellingPrice * quantity) AS revenue FROM sales "
           "WHERE date >= ?1 AND date < ?2 AND isForRepair = 0 GROUP BY productId ORDER BY units DESC, productId "
           "LIMIT ?3) t LEFT JOIN products p ON p.id = t.productId ORDER BY t.units DESC, t.productId",
           {monthStart, monthEnd, qlonglong(5)}}}});

    // Products screen: every category, deep pages and searches.
    pageOp(QStringLiteral("products"), {}, {}, false);
    // SQLite has to step over all the rows before a large offset, so the last page costs more than
    // the first.
    pageOp(QStringLiteral("products"), {}, {}, true);
    for (const char *category : {"spare_parts", "accessories", "phones"}) {
        countOp(QStringLiteral("count %1").arg(QLatin1String(category)), QLatin1String(category), {});
        pageOp(QLatin1String(category), QLatin1String(category), {}, false);
        pageOp(QLatin1String(category), QLatin1String(category), {}, true);
    }
    // The pattern starts with a wildcard, so an ordinary index on the name cannot narrow the
    // search to a range. The Arabic word covers text outside ASCII.
    for (const QString &search :
         {QStringLiteral("13"), QStringLiteral("galaxy"), QStringLiteral("شاشة"), QStringLiteral("zz")}) {
        countOp(QStringLiteral("search count \"%1\"").arg(search), {}, search);
        pageOp(QStringLiteral("search \"%1\"").arg(search), {}, search, false);
        pageOp(QStringLiteral("search \"%1\"").arg(search), {}, search, true);
    }
    countOp(QStringLiteral("search count \"13\" in phones"), QStringLiteral("phones"), QStringLiteral("13"));
    pageOp(QStringLiteral("search \"13\" in phones"), QStringLiteral("phones"), QStringLiteral("13"), true);

    // Repairs screen: every filter, first and last page.
    const std::optional<bool> filters[] = {std::nullopt, false, true};
    for (const auto filter : filters) {
        // `!filter` asks whether a filter is set at all, not whether its value is false. An unset
        // one means all repairs, a false one the open ones.
        const QString label = !filter   ? QStringLiteral("all")
                              : *filter ? QStringLiteral("completed")
                                        : QStringLiteral("open");
        QByteArray countSql = "SELECT COUNT(*) as count FROM repairs ";
        QByteArray pageSql = "SELECT * FROM repairs ";
        QVariantList args;
        if (filter) {
            countSql += "WHERE isCompleted = ?";
            pageSql += "WHERE isCompleted = ? ";
            args << qlonglong(*filter ? 1 : 0);
        }
        pageSql += "ORDER BY date DESC LIMIT 50 OFFSET ?";
        ops.append({QStringLiteral("repairs count, %1").arg(label),
                    [=](bool keep) {
                        return kept(keep, await(DataManager::getRepairsCount(filter)),
                                    [](const auto &v) { return oneValue(v); });
                    },
                    {{countSql, args}}});
        const int last = lastPage(await(DataManager::getRepairsCount(filter)));
        // With 50 repairs or fewer, both entries are page 0.
        for (const int page : {0, last})
            ops.append({QStringLiteral("repairs, %1 (page %2)").arg(label).arg(page + 1),
                        [=](bool keep) {
                            return kept(keep, await(DataManager::getRepairs(filter, page)),
                                        [](const auto &v) { return recordRows(v); });
                        },
                        {{pageSql, args + QVariantList{qlonglong(page) * 50}}}});
    }

    // Sold products screen.
    ops.append({QStringLiteral("sales of a day"),
                [=](bool keep) {
                    return kept(keep, await(DataManager::getSalesByDate(day)),
                                [](const auto &v) { return recordRows(v); });
                },
                {{"SELECT * FROM sales WHERE date >= ? AND date < ? ORDER BY date DESC", {dayStart, dayEnd}}}});

    // Profits screen: a month, a year, a lifetime.
    struct Period {
        const char *name;
        Moment start, end;
    };
    const Period periods[] = {
        {"monthly profit", midnight(2025, 6, 1), midnight(2025, 6, 30)},
        {"yearly profit", midnight(2025, 1, 1), midnight(2025, 12, 31)},
        {"lifetime profit", midnight(1, 1, 1), midnight(2026, 12, 31)},
    };
    // Here `end` is the last day included, so the raw statement goes up to the day after it: 30
    // June becomes "before 1 July". The reports below pass an end that is itself excluded.
    for (const Period &p : periods)
        ops.append({QLatin1String(p.name),
                    [=](bool keep) {
                        return kept(keep, await(DataManager::getProfitByPeriod(p.start, p.end)),
                                    [](const auto &v) { return oneValue(v); });
                    },
                    {{"SELECT SUM(paidAmount) as total FROM repairs WHERE date >= ? AND date < ?",
                      {p.start.toText(), p.end.addDays(1).toText()}}},
                    [](const QList<Rows> &r) { return oneValue(cellNumber(r, 0)); }});

    // Profits screen: each period's report, and its chart bar by bar.
    const Period reportPeriods[] = {
        {"monthly report", midnight(2025, 6, 1), midnight(2025, 7, 1)},
        {"yearly report", midnight(2025, 1, 1), midnight(2026, 1, 1)},
        {"lifetime report", midnight(1, 1, 1), midnight(2027, 1, 1)},
    };
    // The daily totals are selected by day, so the bounds are cut to their first ten characters,
    // such as 2025-06-01. The original copy has no such totals and sums the rows between the full
    // bounds instead.
    for (const Period &p : reportPeriods)
        ops.append(
            {QLatin1String(p.name),
             [=](bool keep) { return kept(keep, await(DataManager::getPeriodReport(p.start, p.end)), reportRows); },
             {{FigureStatements::totalsReportSums, {p.start.toText().left(10), p.end.toText().left(10)}}},
             reportFromSums,
             {{reportSums, {p.start.toText(), p.end.toText()}}}});

    struct Chart {
        const char *name;
        ChartGrouping grouping;
        // The part of a date's text that names the bar, as a position counted from 1 and a length.
        // In 2025-06-14T15:30 the pair 12, 2 is the hour 15; 9, 2 the day 14; 6, 2 the month 06;
        // and 1, 4 the year 2025.
        qlonglong from, length;
        Moment start, end;
    };
    const Chart charts[] = {
        {"chart: a day by hour", ChartGrouping::Hour, 12, 2, midnight(2025, 6, 14), midnight(2025, 6, 15)},
        {"chart: a month by day", ChartGrouping::Day, 9, 2, midnight(2025, 6, 1), midnight(2025, 7, 1)},
        {"chart: a year by month", ChartGrouping::Month, 6, 2, midnight(2025, 1, 1), midnight(2026, 1, 1)},
        {"chart: lifetime by year", ChartGrouping::Year, 1, 4, midnight(1, 1, 1), midnight(2027, 1, 1)},
    };
    // On the original copy the rows are grouped for each of the charts, so those longer than a day
    // are also a check of the daily totals against the sales and repairs behind them.
    for (const Chart &c : charts)
        ops.append({QLatin1String(c.name),
                    [=](bool keep) {
                        return kept(
                            keep, await(DataManager::getChartBuckets(c.grouping, c.start, c.end)),
                            [](const QList<ChartBucket> &bars) {
                                Rows r;
                                // The cells follow the column order of the chart statements: the
                                // bar, repair money, product revenue and product profit.
                                for (const ChartBucket &b : bars)
                                    r.append(QVariantList{b.bucket, b.repairMoney, b.productRevenue, b.productProfit});
                                return r;
                            });
                    },
                    // A day's bars by hour group its rows; longer periods read the totals.
                    c.grouping == ChartGrouping::Hour
                        ? QList<Statement>{{FigureStatements::rowsChartBuckets,
                                            {c.from, c.length, c.start.toText(), c.end.toText()}}}
                        : QList<Statement>{{FigureStatements::totalsChartBuckets,
                                            {c.from, c.length, c.start.toText().left(10), c.end.toText().left(10)}}},
                    firstRows,
                    {{FigureStatements::rowsChartBuckets, {c.from, c.length, c.start.toText(), c.end.toText()}}}});
    return ops;
}

} // namespace

// Reads `ours` through a raw connection and through DataManager, which must already point to the
// same file for the ratio between them to mean anything.
QList<DataTiming> DataTimings::run(const QString &ours, const QString &original, int rounds, const QString &only)
{
    RawDb rawOriginal(original);
    RawDb rawOurs(ours);
    QList<DataTiming> out;
    // The whole list is built before any name is checked, so its counting queries run even when
    // `only` leaves a single operation.
    for (const Operation &op : operations()) {
        // A case-sensitive match on part of the name. An empty `only` is contained in each name
        // and so selects them all.
        if (!op.name.contains(only))
            continue;
        DataTiming t;
        t.operation = op.name;

        const QList<Statement> &reference = op.originalStatements.isEmpty() ? op.statements : op.originalStatements;
        QList<Rows> statementRows;
        for (const Statement &s : reference) {
            Rows rows;
            rawOriginal.run(s.sql, s.args, &rows);
            statementRows.append(rows);
        }
        // Done once and outside the clock. The comparison is with the original copy, so it covers
        // the changes to our file as well as the data layer.
        t.sameResult = sameRows(op.viaDataManager(true), op.combine(statementRows));

        t.dataManager = bestOf(rounds, [&] { op.viaDataManager(false); });
        t.rawOriginal = bestOf(rounds, [&] {
            for (const Statement &s : reference)
                rawOriginal.run(s.sql, s.args);
        });
        // Uses the program's own statements even where the original ran others, so this time shows
        // our file without the data layer.
        t.rawOurs = bestOf(rounds, [&] {
            for (const Statement &s : op.statements)
                rawOurs.run(s.sql, s.args);
        });
        out.append(t);
    }
    return out;
}

namespace
{

// Inserts `count` sales of one busy day, as a sale writes one; microseconds
// per sale. Runs inside the caller's transaction.
double insertSales(sqlite3 *db, const QString &day, int count)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO sales (productId, productName, purchasePrice, sellingPrice, profit, date, "
                           "quantity, isForRepair) VALUES (1, 'x', 1500, 2500, 1000, ?, 1, 0)",
                           -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        // One second apart from noon on: sale 125 is at 12:02:05. After an hour the times repeat,
        // so any count stays within the same day.
        const QByteArray date = (day + QStringLiteral("T12:%1:%2.000")
                                           .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                                           .arg(i % 60, 2, 10, QLatin1Char('0')))
                                    .toUtf8();
        sqlite3_bind_text(st, 1, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        // Makes the statement ready for the next date; the other values are fixed in its text.
        sqlite3_reset(st);
    }
    // Nanoseconds to microseconds, then per sale: 40 ms for 2000 sales gives 20 µs. Building the
    // date text is included, equally with and without the trigger.
    const double us = timer.nsecsElapsed() / 1e3 / count;
    sqlite3_finalize(st);
    return us;
}

// Runs a statement that gives no rows and turns a failure into an exception, which the caller's
// Closer then cleans up after.
void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

SaleWriteCost DataTimings::saleWriteCost(const QString &ours, int count)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(ours.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and that one has to be
        // closed too.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + ours.toStdString());
    }
    // Undoes and closes on each way out, including an exception in the middle of a pass. After a
    // normal end no transaction is open, and the error that ROLLBACK then gives is ignored.
    const struct Closer {
        sqlite3 *db;
        ~Closer()
        {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
    } closer{db};
    const QString day = QStringLiteral("2025-06-14");
    SaleWriteCost cost;
    {
        // Counted before any insert, so the number holds only the day's own sales. The block
        // closes this second connection before the writing begins.
        RawDb read(ours);
        Rows rows;
        // Dates are compared as text, so every time on the 14th sorts before the bare
        // "2025-06-15".
        read.run("SELECT COUNT(*) FROM sales WHERE date >= ?1 AND date < ?2", {day, QStringLiteral("2025-06-15")},
                 &rows);
        cost.daySales = rows.value(0).value(0).toLongLong();
    }
    // Each pass is rolled back: the file is left as it was. The first only
    // brings the day's pages into the cache.
    for (int pass = 0; pass < 3; ++pass) {
        exec(db, "BEGIN");
        if (pass == 2) {
            // In SQLite dropping a trigger is part of the transaction, so the rollback brings it
            // back. If the trigger does not exist this throws, and no figure is given.
            exec(db, "DROP TRIGGER daily_totals_sale_added");
            cost.withoutTotals = insertSales(db, day, count);
        } else {
            // Passes 0 and 1 both write this, so the value that remains is from the second, with
            // the cache already warm.
            cost.withTotals = insertSales(db, day, count);
        }
        // Ends each pass with the day as it was, so the next one inserts into the same number of
        // sales.
        exec(db, "ROLLBACK");
    }
    return cost;
}
