// Indexes beyond the file's own schema, and the planner's statistics. A file
// that carries them stays readable by older versions of the program: their
// statements never name an index, and SQLite keeps indexes up to date itself.
#include "database_helper.h"

#include "statement_cache.h"

#include <QDebug>
#include <sqlite3.h>

const std::array<DatabaseHelper::ExtraIndex, 5> DatabaseHelper::extraIndexes = {{
    // Category pages: rows of one category already in name order.
    {"idx_products_category_name", "CREATE INDEX IF NOT EXISTS idx_products_category_name ON products(category, name)"},
    // Open or completed jobs, newest first, without sorting the filtered rows.
    {"idx_repairs_completed_date",
     "CREATE INDEX IF NOT EXISTS idx_repairs_completed_date ON repairs(isCompleted, date)"},
    // The repair sums of the reports, read from the index alone.
    {"idx_repairs_date_paid", "CREATE INDEX IF NOT EXISTS idx_repairs_date_paid ON repairs(date, paidAmount)"},
    // The sales sums of the reports and charts, and the units of the best
    // sellers, read from the index alone: no row of the table is visited.
    {"idx_sales_date_figures",
     "CREATE INDEX IF NOT EXISTS idx_sales_date_figures ON sales(date, isForRepair, quantity, sellingPrice, "
     "purchasePrice, profit, productId)"},
    // Stock running low: the count and the most urgent products first.
    {"idx_products_quantity_name", "CREATE INDEX IF NOT EXISTS idx_products_quantity_name ON products(quantity, name)"},
}};

int DatabaseHelper::_missingIndexes(sqlite3 *db)
{
    StatementCache once(db);
    QByteArray sql = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN (?";
    for (size_t i = 1; i < DatabaseHelper::extraIndexes.size(); ++i)
        sql += ", ?";
    Statement st(once, sql + ")");
    for (const auto &index : DatabaseHelper::extraIndexes)
        st.bind(QString::fromLatin1(index.name));
    return int(DatabaseHelper::extraIndexes.size()) - (st.next() ? int(st.integer(0)) : 0);
}

void DatabaseHelper::_ensureIndexes(sqlite3 *db)
{
    // Without them every statement still gives the same rows, only slower: a
    // failure (a read-only file, a full disk) is printed and the open goes on.
    try {
        if (_missingIndexes(db) == 0)
            return;
        execSql(db, "BEGIN IMMEDIATE");
        for (const auto &index : extraIndexes)
            execSql(db, index.sql);
        execSql(db, "COMMIT");
    } catch (const std::exception &error) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        qWarning().noquote() << QStringLiteral("Could not add the indexes: ") + QString::fromUtf8(error.what());
        return;
    }
    _optimize(db);
}

void DatabaseHelper::_optimize(sqlite3 *db)
{
    // The planner's statistics, refreshed where they are missing or stale;
    // the limit keeps the work to a few milliseconds on a large file.
    if (sqlite3_exec(db, "PRAGMA analysis_limit = 1000; PRAGMA optimize", nullptr, nullptr, nullptr) != SQLITE_OK)
        qWarning().noquote() << QStringLiteral("Could not refresh the planner's statistics: ") +
                                    QString::fromUtf8(sqlite3_errmsg(db));
}
