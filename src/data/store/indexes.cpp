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
    const QList<QByteArray> present = db.indexNames();
    int count = 0;
    for (const auto &index : extra)
        count += present.contains(QByteArray(index.name)) ? 0 : 1;
    return count;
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
    // The planner's statistics, refreshed where they are missing or stale.
    try {
        db.refreshStatistics();
    } catch (const DataError &error) {
        qWarning().noquote() << QStringLiteral("Could not refresh the planner's statistics: ") + error.detail();
    }
}
