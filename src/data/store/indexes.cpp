// Indexes beyond the file's own schema, and the planner's statistics. A file
// that carries them stays readable by older versions of the program: their
// statements never name an index, and SQLite keeps indexes up to date itself.
#include "indexes.h"

#include "db_connection.h"

#include <QDebug>

const std::array<Indexes::Extra, 5> Indexes::extra = {{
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

int Indexes::missing(DbConnection &db)
{
    QByteArray sql = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN (?";
    for (size_t i = 1; i < extra.size(); ++i)
        sql += ", ?";
    Statement st(db, sql + ")");
    for (const auto &index : extra)
        st.bind(QString::fromLatin1(index.name));
    return int(extra.size()) - (st.next() ? int(st.integer(0)) : 0);
}

void Indexes::ensure(DbConnection &db)
{
    // Without them every statement still gives the same rows, only slower: a
    // failure (a read-only file, a full disk) is printed and the open goes on.
    try {
        if (missing(db) == 0)
            return;
        db.begin();
        for (const auto &index : extra)
            db.execute(index.sql);
        db.commit();
    } catch (const std::exception &error) {
        db.rollback();
        qWarning().noquote() << QStringLiteral("Could not add the indexes: ") + QString::fromUtf8(error.what());
        return;
    }
    optimize(db);
}

void Indexes::optimize(DbConnection &db)
{
    // The planner's statistics, refreshed where they are missing or stale;
    // the limit keeps the work to a few milliseconds on a large file.
    try {
        db.execute("PRAGMA analysis_limit = 1000; PRAGMA optimize");
    } catch (const DataError &error) {
        qWarning().noquote() << QStringLiteral("Could not refresh the planner's statistics: ") + error.detail();
    }
}
