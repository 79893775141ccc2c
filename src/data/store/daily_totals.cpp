// The per-day sums behind the period reports and the charts. Grouping a
// million sales takes a second; the same figures read from one row per day
// take a millisecond. The file keeps them itself, by triggers that run on
// every write by this program or any other (an older version of it
// included): a new row adds its money to its day, and a row changed or
// removed has its days recounted from their rows. Older versions never name
// the table, and read the file as before.
#include "daily_totals.h"

#include "db_connection.h"

#include <QDebug>

namespace
{

const char *const createTotals = "CREATE TABLE daily_totals ("
                                 "day TEXT PRIMARY KEY, "
                                 "repairMoney REAL NOT NULL, "
                                 "productProfit REAL NOT NULL, "
                                 "productRevenue REAL NOT NULL, "
                                 "productCapital REAL NOT NULL) WITHOUT ROWID";

// Every day at once, as the triggers would leave it: the day is the moment
// text's first ten characters, the sums those of the daily report.
const char *const fillTotals =
    "INSERT INTO daily_totals (day, repairMoney, productProfit, productRevenue, productCapital) "
    "SELECT day, TOTAL(repairs), TOTAL(profit), TOTAL(revenue), TOTAL(capital) FROM ("
    "SELECT substr(date, 1, 10) AS day, 0.0 AS repairs, SUM(profit * quantity) AS profit, "
    "SUM(sellingPrice * quantity) AS revenue, SUM(purchasePrice * quantity) AS capital "
    "FROM sales WHERE isForRepair = 0 GROUP BY 1 "
    "UNION ALL "
    "SELECT substr(date, 1, 10), SUM(paidAmount), 0.0, 0.0, 0.0 FROM repairs GROUP BY 1"
    ") WHERE date(day) IS NOT NULL GROUP BY day";

// Recomputes the row of the day of `moment` (NEW.date or OLD.date) from that
// day's rows, read on the date indexes; a day left without a sale or a job
// loses its row, as it has no bar. `also` narrows when it runs.
QByteArray refreshDay(const char *moment, const QByteArray &also = {})
{
    const QByteArray day = QByteArray("substr(") + moment + ", 1, 10)";
    const QByteArray span = "date >= " + day + " AND date < date(" + day + ", '+1 day')";
    const QByteArray when = also.isEmpty() ? QByteArray() : " AND " + also;
    return "DELETE FROM daily_totals WHERE day = " + day + when +
           "; "
           "INSERT INTO daily_totals (day, repairMoney, productProfit, productRevenue, productCapital) "
           "SELECT " +
           day +
           ", r.money, s.profit, s.revenue, s.capital FROM "
           "(SELECT COUNT(*) AS n, TOTAL(profit * quantity) AS profit, TOTAL(sellingPrice * quantity) AS revenue, "
           "TOTAL(purchasePrice * quantity) AS capital FROM sales WHERE " +
           span +
           " AND isForRepair = 0) AS s, "
           "(SELECT COUNT(*) AS n, TOTAL(paidAmount) AS money FROM repairs WHERE " +
           span + ") AS r WHERE (s.n > 0 OR r.n > 0)" + when + "; ";
}

// Adds a new row's money to its day: a sale is the commonest write, and a
// recount would read the whole day's sales for it. Only additions take this
// way; whatever takes money away recounts the day, so nothing accumulates
// beyond the order of the additions.
QByteArray addToDay(const QByteArray &sums)
{
    const QByteArray day = "substr(NEW.date, 1, 10)";
    return "INSERT OR IGNORE INTO daily_totals (day, repairMoney, productProfit, productRevenue, productCapital) "
           "VALUES (" +
           day + ", 0.0, 0.0, 0.0, 0.0); UPDATE daily_totals SET " + sums + " WHERE day = " + day + "; ";
}

struct Trigger {
    const char *name;
    QByteArray sql;
};

// A moved row also leaves its old day; a sale for a repair counts on neither.
const Trigger triggers[] = {
    {"daily_totals_sale_added", "CREATE TRIGGER daily_totals_sale_added AFTER INSERT ON sales "
                                "WHEN NEW.isForRepair = 0 AND date(substr(NEW.date, 1, 10)) IS NOT NULL BEGIN " +
                                    addToDay("productProfit = productProfit + NEW.profit * NEW.quantity, "
                                             "productRevenue = productRevenue + NEW.sellingPrice * NEW.quantity, "
                                             "productCapital = productCapital + NEW.purchasePrice * NEW.quantity") +
                                    "END"},
    {"daily_totals_sale_removed",
     "CREATE TRIGGER daily_totals_sale_removed AFTER DELETE ON sales WHEN OLD.isForRepair = 0 BEGIN " +
         refreshDay("OLD.date") + "END"},
    {"daily_totals_sale_changed",
     "CREATE TRIGGER daily_totals_sale_changed AFTER UPDATE OF date, isForRepair, quantity, sellingPrice, "
     "purchasePrice, profit ON sales BEGIN " +
         refreshDay("OLD.date", "substr(OLD.date, 1, 10) IS NOT substr(NEW.date, 1, 10)") + refreshDay("NEW.date") +
         "END"},
    {"daily_totals_repair_added", "CREATE TRIGGER daily_totals_repair_added AFTER INSERT ON repairs "
                                  "WHEN date(substr(NEW.date, 1, 10)) IS NOT NULL BEGIN " +
                                      addToDay("repairMoney = repairMoney + NEW.paidAmount") + "END"},
    {"daily_totals_repair_removed",
     "CREATE TRIGGER daily_totals_repair_removed AFTER DELETE ON repairs BEGIN " + refreshDay("OLD.date") + "END"},
    // Payments, refunds and edits write the whole row: only a change of the
    // money or the day is worth a recount.
    {"daily_totals_repair_changed",
     "CREATE TRIGGER daily_totals_repair_changed AFTER UPDATE OF date, paidAmount ON repairs "
     "WHEN OLD.date IS NOT NEW.date OR OLD.paidAmount IS NOT NEW.paidAmount BEGIN " +
         refreshDay("OLD.date", "substr(OLD.date, 1, 10) IS NOT substr(NEW.date, 1, 10)") + refreshDay("NEW.date") +
         "END"},
};

} // namespace

bool DailyTotals::present(DbConnection &db)
{
    // A server keeps no such table: its reports group the rows themselves.
    if (!db.runsSqliteTriggers())
        return false;
    Statement st(db, "SELECT COUNT(*) FROM sqlite_master WHERE (type = 'table' AND name = 'daily_totals') OR "
                       "(type = 'trigger' AND name LIKE 'daily\\_totals\\_%' ESCAPE '\\')");
    return st.next() && st.integer(0) == qint64(std::size(triggers)) + 1;
}

bool DailyTotals::ensure(DbConnection &db)
{
    // Without them the reports group the rows themselves, only slower: a
    // failure (a read-only file, a full disk) is printed and the open goes on.
    if (!db.runsSqliteTriggers())
        return false;
    try {
        if (present(db))
            return true;
        db.begin();
        // A part missing (a trigger dropped by hand) may have let writes
        // through uncounted: the whole is made anew from the rows.
        db.execute("DROP TABLE IF EXISTS daily_totals");
        for (const Trigger &trigger : triggers)
            db.execute("DROP TRIGGER IF EXISTS " + QByteArray(trigger.name));
        db.execute(createTotals);
        db.execute(fillTotals);
        for (const Trigger &trigger : triggers)
            db.execute(trigger.sql);
        db.commit();
        return true;
    } catch (const std::exception &error) {
        db.rollback();
        qWarning().noquote() << QStringLiteral("Could not add the daily totals: ") + QString::fromUtf8(error.what());
        return false;
    }
}
