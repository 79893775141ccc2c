// The data operations of DatabaseHelper: one statement each, with bound
// parameters, run on the database worker.
#include "database_helper.h"

#include "ean13.h"
#include "paging.h"
#include "statement_cache.h"
#include "statement_reads.h"

#include <sqlite3.h>

namespace
{

// The optional product filter: "name LIKE ?", "category = ?" or both, in that
// order. The search text is used as typed: "%" and "_" act as wildcards.
struct ProductFilter {
    // Holds the bare conditions without the word WHERE. It stays empty when nothing is filtered,
    // and the callers test for that to leave WHERE out.
    QByteArray clause;
    QList<QString> args;
    // Kept apart from args so that the limit is bound as an integer, not as text.
    std::optional<qint64> atMost;

    // Each condition adds its placeholder and its value in the same step, which keeps the two in
    // line. The search "usb", the category "cables" and the limit 3 give "name LIKE ? AND category
    // = ? AND quantity <= ?" with %usb%, cables and 3.
    ProductFilter(const QString &category, const QString &searchQuery, std::optional<qint64> stockAtMost)
    {
        if (!searchQuery.isEmpty()) {
            clause = "name LIKE ?";
            args.append(QLatin1Char('%') + searchQuery + QLatin1Char('%'));
        }
        // An empty category and "all" both mean that no category is asked for.
        if (!category.isEmpty() && category != QLatin1String("all")) {
            clause += clause.isEmpty() ? "category = ?" : " AND category = ?";
            args.append(category);
        }
        if (stockAtMost) {
            clause += clause.isEmpty() ? "quantity <= ?" : " AND quantity <= ?";
            atMost = stockAtMost;
        }
    }
    // Must be called before the statement's other values are bound, since the filter's
    // placeholders come first in the text. The stock limit goes last because its condition is
    // added last.
    void bindTo(Statement &st) const
    {
        for (const QString &arg : args)
            st.bind(arg);
        if (atMost)
            st.bind(*atMost);
    }
};

// INSERT INTO table (every key) VALUES (...), a NULL value written as NULL.
qint64 insertRow(StatementCache &cache, const char *table, const RowMap &row)
{
    // SQLite binds values, not names, so the table and the columns go into the text itself. The
    // callers pass a record type's own table and its toMap().
    QByteArray sql = QByteArray("INSERT INTO ") + table + " (";
    // Grows in step with the column list. Since every entry adds "?" or "NULL", it is empty only
    // before the first column, which is how the loop knows where no comma belongs.
    QByteArray values;
    for (const auto &[key, value] : row.entries()) {
        if (!values.isEmpty()) {
            sql += ", ";
            values += ", ";
        }
        sql += key.toLatin1();
        values += value.isNull() ? "NULL" : "?";
    }
    sql += ") VALUES (" + values + ")";
    Statement st(cache, sql);
    // Must skip exactly the entries written as NULL above, in the same order, or values land in
    // the wrong columns. A row of name "Cable", a null barcode and quantity 4 gives VALUES (?,
    // NULL, ?) and two binds.
    for (const auto &entry : row.entries())
        if (!entry.second.isNull())
            st.bind(entry.second);
    st.run();
    return st.lastInsertId();
}

// UPDATE table SET every key (id included) WHERE id = ?. A record without an
// id matches no row.
qint64 updateRow(StatementCache &cache, const char *table, const RowMap &row)
{
    // A null field is written as NULL rather than left out, so it clears what the column held. The
    // record given here must therefore be complete.
    QByteArray sql = QByteArray("UPDATE ") + table + " SET ";
    bool first = true;
    for (const auto &[key, value] : row.entries()) {
        if (!first)
            sql += ", ";
        first = false;
        sql += key.toLatin1() + (value.isNull() ? " = NULL" : " = ?");
    }
    sql += " WHERE id = ?";
    Statement st(cache, sql);
    for (const auto &entry : row.entries())
        if (!entry.second.isNull())
            st.bind(entry.second);
    // Bound after the SET values because its placeholder closes the text. In SQL a comparison with
    // NULL is never true, which is why a missing id changes nothing.
    st.bind(row.value(QStringLiteral("id")));
    st.run();
    // Zero tells the caller that no row had this id; it is not raised as an error here.
    return st.changes();
}

// Deleting an id that is not there is no error but gives 0. returnSale relies on this to notice a
// sale that is already gone.
qint64 deleteRow(StatementCache &cache, const char *table, qint64 id)
{
    Statement st(cache, QByteArray("DELETE FROM ") + table + " WHERE id = ?");
    st.bind(id).run();
    return st.changes();
}

// The start is included and the end is not. Moment texts run from the year down to the
// milliseconds, so comparing them as text follows time. Repairs count whether completed or not.
const QByteArray repairsTotal = "SELECT SUM(paidAmount) as total FROM repairs WHERE date >= ? AND date < ?";

} // namespace

QFuture<QList<Product>> DatabaseHelper::getProducts(QString category, int page, QString searchQuery,
                                                    std::optional<qint64> stockAtMost)
{
    // The arguments are captured by copy because the work runs on the worker, when the caller's
    // own variables may be gone.
    return onWorker([this, category, page, searchQuery, stockAtMost] {
        const ProductFilter filter(category, searchQuery, stockAtMost);
        QByteArray sql = "SELECT * FROM products";
        if (!filter.clause.isEmpty())
            sql += " WHERE " + filter.clause;
        // Running low: the most urgent first, as on the dashboard's card.
        sql +=
            stockAtMost ? " ORDER BY quantity ASC, name ASC LIMIT ? OFFSET ?" : " ORDER BY name ASC LIMIT ? OFFSET ?";
        Statement st(statements(), sql);
        filter.bindTo(st);
        // Pages count from 0: page 2 skips two full pages. The page is widened to 64 bits before
        // the multiplication, so a high number cannot overflow an int.
        st.bind(qint64(Paging::pageSize)).bind(qint64(page) * Paging::pageSize);
        return readAll<Product>(st);
    });
}

// Uses the same filter as getProducts, so that the count fits the pages shown. A condition added
// to only one of them would give missing or empty pages.
QFuture<qint64> DatabaseHelper::getProductsCount(QString category, QString searchQuery,
                                                 std::optional<qint64> stockAtMost)
{
    return onWorker([this, category, searchQuery, stockAtMost] {
        const ProductFilter filter(category, searchQuery, stockAtMost);
        QByteArray sql = "SELECT COUNT(*) as count FROM products ";
        if (!filter.clause.isEmpty())
            sql += "WHERE " + filter.clause;
        Statement st(statements(), sql);
        filter.bindTo(st);
        return readCount(st);
    });
}

QFuture<std::optional<Product>> DatabaseHelper::getProductById(qint64 id)
{
    // The return type is spelled out because the two returns, nullopt and a Product, would not
    // deduce to one type.
    return onWorker([this, id]() -> std::optional<Product> {
        Statement st(statements(), "SELECT * FROM products WHERE id = ?");
        st.bind(id);
        const QList<Product> found = readAll<Product>(st);
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    });
}

QFuture<QList<Product>> DatabaseHelper::getProductsByBarcodes(QStringList codes)
{
    return onWorker([this, codes] {
        // The text below starts with one placeholder, so an empty list has to leave before it is
        // built.
        if (codes.isEmpty())
            return QList<Product>();
        // Three codes give "IN (?, ?, ?)". A code without a product adds no row, and a code listed
        // twice does not repeat its product.
        QByteArray sql = "SELECT * FROM products WHERE barcode IN (?";
        for (qsizetype i = 1; i < codes.size(); ++i)
            sql += ", ?";
        sql += ") ORDER BY name ASC";
        Statement st(statements(), sql);
        for (const QString &code : codes)
            st.bind(code);
        return readAll<Product>(st);
    });
}

// The filter of getProducts without paging. The order is by name even with a stock limit, where
// getProducts puts the lowest stock first.
QFuture<QList<Product>> DatabaseHelper::getAllProducts(QString category, QString searchQuery,
                                                       std::optional<qint64> stockAtMost)
{
    return onWorker([this, category, searchQuery, stockAtMost] {
        const ProductFilter filter(category, searchQuery, stockAtMost);
        QByteArray sql = "SELECT * FROM products";
        if (!filter.clause.isEmpty())
            sql += " WHERE " + filter.clause;
        sql += " ORDER BY name ASC";
        Statement st(statements(), sql);
        filter.bindTo(st);
        return readAll<Product>(st);
    });
}

// Takes the serial after the highest one in use, and looks for a gap only when the top of the
// range is reached. The code is not reserved: until a product is stored with it, another call
// gives the same one.
QFuture<QString> DatabaseHelper::findFreeInStoreCode()
{
    return onWorker([this] {
        // Every thirteen-digit code starting with 2 takes its serial (digits
        // 2 to 12), whatever its check digit: a code typed with a wrong one
        // still keeps its serial from being given out again.
        Statement st(statements(), "SELECT DISTINCT CAST(substr(barcode, 2, 11) AS INTEGER) FROM products "
                                   "WHERE barcode GLOB '2[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' "
                                   "ORDER BY 1");
        // Ascending and without duplicates, as the query sorts it. Both the use of last() as the
        // highest serial and the search for a gap depend on that.
        QList<qint64> used;
        while (st.next())
            used.append(st.integer(0));
        // Serial 0 is never given: 2000000000008 reads as a placeholder.
        if (used.isEmpty())
            return Ean13::inStoreCode(1);
        // With serials 1, 2 and 5 in use the answer is 6, not 3: a gap is left alone while higher
        // serials remain.
        if (used.last() + 1 < Ean13::inStoreSerialCount)
            return Ean13::inStoreCode(used.last() + 1);
        // Finds the lowest gap: with 1, 2 and 4 in use the candidate moves to 2, then 3, and the
        // loop stops at 4. A stored serial 0 is passed over, being below the first candidate.
        qint64 candidate = 1;
        for (const qint64 serial : std::as_const(used)) {
            if (serial > candidate)
                break;
            if (serial == candidate)
                ++candidate;
        }
        // Reached when every serial from 1 to the last one is in use, so that the candidate has
        // run past the range.
        if (candidate >= Ean13::inStoreSerialCount)
            throw DataError(DataError::Kind::Storage, QStringLiteral("every in-store code is taken"));
        return Ean13::inStoreCode(candidate);
    });
}

QFuture<QList<Repair>> DatabaseHelper::getRepairs(std::optional<bool> isCompleted, int page)
{
    return onWorker([this, isCompleted, page] {
        // Tests whether a filter was given, not its value: false still selects the filtered text
        // and binds 0, for the open jobs. Without a filter there is one placeholder fewer, hence
        // the same test before the bind.
        Statement st(statements(),
                     isCompleted ? "SELECT * FROM repairs WHERE isCompleted = ? ORDER BY date DESC LIMIT ? OFFSET ?"
                                 : "SELECT * FROM repairs ORDER BY date DESC LIMIT ? OFFSET ?");
        if (isCompleted)
            st.bind(qint64(*isCompleted ? 1 : 0));
        st.bind(qint64(Paging::pageSize)).bind(qint64(page) * Paging::pageSize);
        return readAll<Repair>(st);
    });
}

QFuture<qint64> DatabaseHelper::getRepairsCount(std::optional<bool> isCompleted)
{
    return onWorker([this, isCompleted] {
        // The condition must stay the same as in getRepairs, or the count no longer fits its
        // pages.
        Statement st(statements(), isCompleted ? "SELECT COUNT(*) as count FROM repairs WHERE isCompleted = ?"
                                               : "SELECT COUNT(*) as count FROM repairs ");
        if (isCompleted)
            st.bind(qint64(*isCompleted ? 1 : 0));
        return readCount(st);
    });
}

QFuture<QList<Sale>> DatabaseHelper::getSalesByDate(Moment day)
{
    return onWorker([this, day] {
        const auto [start, end] = dayRange(day);
        Statement st(statements(), "SELECT * FROM sales WHERE date >= ? AND date < ? ORDER BY date DESC");
        st.bind(start).bind(end);
        return readAll<Sale>(st);
    });
}

QFuture<qint64> DatabaseHelper::insertProduct(Product product)
{
    return onWorker([this, product] {
        // Runs before the write statements are asked for, so a product refused here never reaches
        // the database.
        product.checkBounds();
        return insertRow(writeStatements(), Product::table, product.toMap());
    });
}

// Writes every column from the given record, so an older copy overwrites what was saved since. The
// result is 0 when the product is gone.
QFuture<qint64> DatabaseHelper::updateProduct(Product product)
{
    return onWorker([this, product] {
        product.checkBounds();
        return updateRow(writeStatements(), Product::table, product.toMap());
    });
}

QFuture<qint64> DatabaseHelper::deleteProduct(qint64 id)
{
    return onWorker([this, id] { return deleteRow(writeStatements(), Product::table, id); });
}

QFuture<qint64> DatabaseHelper::insertSale(Sale sale)
{
    return onWorker([this, sale] { return insertRow(writeStatements(), Sale::table, sale.toMap()); });
}

// Removes only the sale's row and leaves the product's stock as it is; returnSale is the one that
// also puts the units back.
QFuture<qint64> DatabaseHelper::deleteSale(qint64 id)
{
    return onWorker([this, id] { return deleteRow(writeStatements(), Sale::table, id); });
}

QFuture<qint64> DatabaseHelper::insertRepair(Repair repair)
{
    return onWorker([this, repair] { return insertRow(writeStatements(), Repair::table, repair.toMap()); });
}

QFuture<qint64> DatabaseHelper::updateRepair(Repair repair)
{
    return onWorker([this, repair] { return updateRow(writeStatements(), Repair::table, repair.toMap()); });
}

QFuture<qint64> DatabaseHelper::deleteRepair(qint64 id)
{
    return onWorker([this, id] { return deleteRow(writeStatements(), Repair::table, id); });
}

QFuture<qint64> DatabaseHelper::recordSale(Sale sale, Product product)
{
    return onWorker([this, sale, product]() mutable {
        StatementCache &cache = writeStatements();
        if (!product.id)
            throw DataError(DataError::Kind::NotSaved, QStringLiteral("sale of a product without an id"));
        qint64 saleId = 0;
        // The sale's row and the lowered stock are saved together: an exception thrown inside
        // leaves neither behind.
        inTransaction(cache.db(), [&] {
            // The stock written is the stored one, not the copy on the card:
            // two quick sales of one product lower it by two.
            std::optional<qint64> stored;
            {
                Statement read(cache, "SELECT quantity FROM products WHERE id = ?");
                read.bind(*product.id);
                // A quantity not stored as an integer, such as NULL, leaves `stored` empty and
                // ends as ProductNotFound, just like a missing row.
                if (read.next() && read.kind(0) == CellKind::Integer)
                    stored = read.integer(0);
            }
            if (!stored)
                throw DataError(DataError::Kind::ProductNotFound, QStringLiteral("product %1").arg(*product.id));
            // Checked before anything is written. A stock of 1 can still be sold and becomes 0;
            // the next sale stops here.
            if (*stored <= 0)
                throw DataError(DataError::Kind::OutOfStock, QStringLiteral("product %1").arg(*product.id));
            saleId = insertRow(cache, Sale::table, sale.toMap());
            // Only what a sale changes: the card may be older than an edit
            // saved meanwhile, whose name, prices and barcode must stay.
            Statement write(cache,
                            "UPDATE products SET quantity = ?, paidAmount = ?, remainingAmount = ? WHERE id = ?");
            // With 5 stored the new stock is 4, whatever the card showed. The two amounts do come
            // from the card.
            write.bind(*stored - 1).bind(product.paidAmount).bind(product.remainingAmount).bind(*product.id);
            write.run();
        });
        return saleId;
    });
}

QFuture<void> DatabaseHelper::returnSale(Sale sale)
{
    return onWorker([this, sale] {
        StatementCache &cache = writeStatements();
        if (!sale.id)
            throw DataError(DataError::Kind::SaleNotFound, QStringLiteral("sale without an id"));
        inTransaction(cache.db(), [&] {
            QList<Product> found;
            {
                Statement read(cache, "SELECT * FROM products WHERE id = ?");
                read.bind(sale.productId);
                found = readAll<Product>(read);
            }
            if (found.isEmpty())
                throw DataError(DataError::Kind::ProductNotFound, QStringLiteral("product %1").arg(sale.productId));
            // Read within this same transaction, so writing back all its columns restores no
            // outdated values. A stock of 3 and a returned sale of 2 give 5.
            Product product = found.first();
            product.quantity += sale.quantity;
            updateRow(cache, Product::table, product.toMap());
            // A second press on the same return finds the sale gone: the
            // stock raised above is rolled back.
            if (deleteRow(cache, Sale::table, *sale.id) == 0)
                throw DataError(DataError::Kind::SaleNotFound, QStringLiteral("sale %1").arg(*sale.id));
        });
    });
}

// Adds up what was paid for repairs; sales take no part in this figure.
QFuture<double> DatabaseHelper::getProfitByPeriod(Moment start, Moment end)
{
    return onWorker([this, start, end] {
        // The end moves on by one calendar day, keeping its time of day.
        Statement st(statements(), repairsTotal);
        // An end of 2024-03-05 at midnight becomes 2024-03-06 at midnight, which the query
        // excludes, so the whole of March 5 is counted.
        st.bind(start.toText()).bind(end.addDays(1).toText());
        return readTotal(st);
    });
}
