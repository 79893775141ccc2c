/*
 * Decides whether a SQLite file can serve as the shop's data and, if so, summarises it.
 * checkDatabaseFile orders its tests so that each rests on the one before: the file exists and has
 * bytes, its pages are intact, a known table is present, the version is in range, and the columns
 * fit that version. Counts and newest dates are read last, when products and repairs are known to
 * exist. Failures leave as DataError, thrown here with a kind or built by fail from SQLite's own
 * error state.
 */
#include "database_file_check.h"

#include "data_error.h"
#include "sqlite_connection.h"

#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

namespace
{

// One open connection, closed however the check ends.
struct ReadOnlyConnection {
    sqlite3 *db = nullptr;
    ~ReadOnlyConnection() { sqlite3_close_v2(db); }
};

void fail(sqlite3 *db)
{
    throwSqliteCode(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// The rows of a query without parameters, as text, first column only.
QStringList column(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        // A failed prepare leaves stmt null, which finalize ignores, so the connection still holds
        // the prepare error that fail reads next.
        sqlite3_finalize(stmt);
        fail(db);
    }
    QStringList values;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        // A NULL cell still adds an entry, so MAX(date) over an empty table gives one null string,
        // not an empty list.
        values.append(text ? QString::fromUtf8(text) : QString());
    }
    // The values are copies by now, so the statement can go. An error from the last step stays
    // readable on the connection for fail.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(db);
    return values;
}

// The columns of each version: those of the first version's tables, and
// those that each upgrade step adds (the schema job's upgrade table). The
// sales table came with version 4.
struct Column {
    const char *table;
    const char *name;
    int since;
};
// Rows of one table stand together so that checkColumns queries each table once. For a version 2
// file, products.paidAmount (2) is required while repairs.isCompleted (3) and the whole sales
// table (4) are not.
const Column columns[] = {
    {"products", "id", 1},
    {"products", "name", 1},
    {"products", "quantity", 1},
    {"products", "purchasePrice", 1},
    {"products", "sellingPrice", 1},
    {"products", "barcode", 1},
    {"products", "category", 1},
    {"products", "paidAmount", 2},
    {"products", "remainingAmount", 2},
    {"repairs", "id", 1},
    {"repairs", "customerName", 1},
    {"repairs", "customerPhone", 1},
    {"repairs", "phoneType", 1},
    {"repairs", "reason", 1},
    {"repairs", "notes", 1},
    {"repairs", "totalPrice", 1},
    {"repairs", "paidAmount", 1},
    {"repairs", "remainingAmount", 1},
    {"repairs", "date", 1},
    {"repairs", "isCompleted", 3},
    {"sales", "id", 4},
    {"sales", "productId", 4},
    {"sales", "productName", 4},
    {"sales", "purchasePrice", 4},
    {"sales", "sellingPrice", 4},
    {"sales", "profit", 4},
    {"sales", "date", 4},
    {"sales", "quantity", 4},
    {"sales", "isForRepair", 5},
};

// No row and a NULL both come back as an empty string, which the callers' number conversions turn
// into 0.
QString single(sqlite3 *db, const char *sql)
{
    const QStringList values = column(db, sql);
    return values.isEmpty() ? QString() : values.first();
}

} // namespace

// Without sales, newestSale is empty and sorts before any date, so the repair's date is returned;
// a tie gives the repair's date too.
QString DatabaseFileSummary::newestRecord() const
{
    // Moment texts order as text.
    return newestSale > newestRepair ? newestSale : newestRepair;
}

QVariantMap DatabaseFileSummary::toMap() const
{
    return {
        {QStringLiteral("version"), version},
        {QStringLiteral("products"), products},
        {QStringLiteral("sales"), sales},
        {QStringLiteral("repairs"), repairs},
        {QStringLiteral("newestSale"), newestSale},
        {QStringLiteral("newestRepair"), newestRepair},
        {QStringLiteral("newestRecord"), newestRecord()},
    };
}

void checkIntegrity(sqlite3 *db)
{
    const QStringList answer = column(db, "PRAGMA integrity_check");
    // A sound file answers with exactly one row, "ok". Otherwise each row describes a problem, and
    // the joined text is cut to 500 characters.
    if (answer != QStringList{QStringLiteral("ok")})
        throw DataError(DataError::Kind::Damaged, answer.join(u"; ").left(500));
}

void checkColumns(sqlite3 *db, int version)
{
    QString table;
    QStringList present;
    for (const Column &column : columns) {
        if (column.since > version)
            continue;
        // The column list is fetched when the table name changes and reused for the rows that
        // follow.
        if (table != QLatin1String(column.table)) {
            table = QLatin1String(column.table);
            // Table names come from the list above, never from the file.
            present = QStringList();
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &stmt, nullptr) != SQLITE_OK) {
                sqlite3_finalize(stmt);
                fail(db);
            }
            // SQLITE_STATIC lets SQLite use the pointer without copying, which holds because the
            // name is a string literal.
            sqlite3_bind_text(stmt, 1, column.table, -1, SQLITE_STATIC);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                present.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
            sqlite3_finalize(stmt);
            if (present.isEmpty())
                throw DataError(DataError::Kind::MissingTable, QStringLiteral("No table %1").arg(table));
        }
        if (!present.contains(QLatin1String(column.name), Qt::CaseInsensitive))
            throw DataError(DataError::Kind::MissingTable,
                            QStringLiteral("No column %1 in table %2 of a version %3 file")
                                .arg(QLatin1String(column.name), table)
                                .arg(version));
    }
}

DatabaseFileSummary checkDatabaseFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw DataError(DataError::Kind::Storage, QStringLiteral("No such file: %1").arg(path));
    // An empty file would open as a new, empty database.
    if (info.size() == 0)
        throw DataError(DataError::Kind::NotADatabase, QStringLiteral("The file is empty"));

    ReadOnlyConnection c;
    if (sqlite3_open_v2(path.toUtf8().constData(), &c.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite hands back a handle even when opening fails, except when it cannot allocate one;
        // that handle carries the error for fail and is closed by the destructor.
        if (!c.db)
            throw DataError(DataError::Kind::Storage, QStringLiteral("Out of memory"));
        fail(c.db);
    }
    // Waits up to 5000 ms for another connection's lock before a query reports busy.
    sqlite3_busy_timeout(c.db, 5000);

    checkIntegrity(c.db);

    // Another program's SQLite file has none of our tables, whatever its version.
    const QStringList tables = column(c.db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    // One of the two tables is enough to recognise the file; if the other is absent, checkColumns
    // reports it as a missing table.
    if (!tables.contains(QStringLiteral("products")) && !tables.contains(QStringLiteral("repairs")))
        throw DataError(DataError::Kind::NotADatabase, QStringLiteral("No Tellivan tables in %1").arg(path));

    DatabaseFileSummary summary;
    summary.version = single(c.db, "PRAGMA user_version").toInt();
    // A database that never set user_version reads as 0 and is refused here.
    if (summary.version < 1 || summary.version > 6)
        throw DataError(DataError::Kind::UnsupportedVersion,
                        QStringLiteral("Schema version %1, expected 1 to 6").arg(summary.version));
    checkColumns(c.db, summary.version);

    summary.products = single(c.db, "SELECT COUNT(*) FROM products").toLongLong();
    summary.repairs = single(c.db, "SELECT COUNT(*) FROM repairs").toLongLong();
    summary.newestRepair = single(c.db, "SELECT MAX(date) FROM repairs");
    if (tables.contains(QStringLiteral("sales"))) {
        summary.sales = single(c.db, "SELECT COUNT(*) FROM sales").toLongLong();
        summary.newestSale = single(c.db, "SELECT MAX(date) FROM sales");
    }
    return summary;
}
