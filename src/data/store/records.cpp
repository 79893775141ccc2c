// The records job: one statement each, with bound parameters, run on the
// database worker.
#include "records.h"

#include "data_source.h"
#include "db_connection.h"
#include "ean13.h"
#include "paging.h"
#include "statement_reads.h"
#include "tickets.h"
#include "units.h"

namespace
{

// The optional product filter: the name like the search, "category = ?" or
// both, in that order. The search text is used as typed: "%" and "_" act as
// wildcards, and ASCII letters match whatever their case.
struct ProductFilter {
    QByteArray clause;
    QList<QString> args;
    std::optional<qint64> atMost;

    ProductFilter(const DbConnection &db, const QString &category, const QString &searchQuery,
                  std::optional<qint64> stockAtMost)
    {
        if (!searchQuery.isEmpty()) {
            clause = db.likeIgnoringAsciiCase("name");
            args.append(QLatin1Char('%') + searchQuery + QLatin1Char('%'));
        }
        if (!category.isEmpty() && category != QLatin1String("all")) {
            clause += clause.isEmpty() ? "category = ?" : " AND category = ?";
            args.append(category);
        }
        if (stockAtMost) {
            clause += clause.isEmpty() ? "quantity <= ?" : " AND quantity <= ?";
            atMost = stockAtMost;
        }
    }
    void bindTo(Statement &st) const
    {
        for (const QString &arg : args)
            st.bind(arg);
        if (atMost)
            st.bind(*atMost);
    }
};

// INSERT INTO table (every key) VALUES (...), a NULL value written as NULL;
// a record without an id takes the next key. Yields the row's key.
qint64 insertRow(DbConnection &db, const char *table, const RowMap &row)
{
    QByteArray sql = QByteArray("INSERT INTO ") + table + " (";
    QByteArray values;
    const auto newKey = [](const QString &key, const QVariant &value) {
        return key == QLatin1String("id") && value.isNull();
    };
    for (const auto &[key, value] : row.entries()) {
        if (newKey(key, value))
            continue;
        if (!values.isEmpty()) {
            sql += ", ";
            values += ", ";
        }
        sql += key.toLatin1();
        values += value.isNull() ? "NULL" : "?";
    }
    sql += ") VALUES (" + values + ") RETURNING id";
    Statement st(db, sql);
    for (const auto &entry : row.entries())
        if (!entry.second.isNull())
            st.bind(entry.second);
    if (!st.next() || st.kind(0) != CellKind::Integer)
        throw DataError(DataError::Kind::NotSaved, QStringLiteral("no key for the new row of %1").arg(table));
    const qint64 id = st.integer(0);
    st.run();
    return id;
}

// UPDATE table SET every key (id included) WHERE id = ?. A record without an
// id matches no row.
qint64 updateRow(DbConnection &db, const char *table, const RowMap &row)
{
    QByteArray sql = QByteArray("UPDATE ") + table + " SET ";
    bool first = true;
    for (const auto &[key, value] : row.entries()) {
        if (!first)
            sql += ", ";
        first = false;
        sql += key.toLatin1() + (value.isNull() ? " = NULL" : " = ?");
    }
    sql += " WHERE id = ?";
    Statement st(db, sql);
    for (const auto &entry : row.entries())
        if (!entry.second.isNull())
            st.bind(entry.second);
    st.bind(row.value(QStringLiteral("id")));
    st.run();
    return st.changes();
}

qint64 deleteRow(DbConnection &db, const char *table, qint64 id)
{
    Statement st(db, QByteArray("DELETE FROM ") + table + " WHERE id = ?");
    st.bind(id).run();
    return st.changes();
}

} // namespace

QFuture<QList<Product>> Records::getProducts(QString category, int page, QString searchQuery,
                                                    std::optional<qint64> stockAtMost)
{
    return m_source.run([this, category, page, searchQuery, stockAtMost] {
        DbConnection &db = m_source.connection();
        const ProductFilter filter(db, category, searchQuery, stockAtMost);
        QByteArray sql = "SELECT * FROM products";
        if (!filter.clause.isEmpty())
            sql += " WHERE " + filter.clause;
        // Running low: the most urgent first, as on the dashboard's card.
        sql +=
            stockAtMost ? " ORDER BY quantity ASC, name ASC, id ASC LIMIT ? OFFSET ?"
                                : " ORDER BY name ASC, id ASC LIMIT ? OFFSET ?";
        Statement st(db, sql);
        filter.bindTo(st);
        st.bind(qint64(Paging::pageSize)).bind(qint64(page) * Paging::pageSize);
        return readAll<Product>(st);
    });
}

QFuture<qint64> Records::getProductsCount(QString category, QString searchQuery,
                                                 std::optional<qint64> stockAtMost)
{
    return m_source.run([this, category, searchQuery, stockAtMost] {
        DbConnection &db = m_source.connection();
        const ProductFilter filter(db, category, searchQuery, stockAtMost);
        QByteArray sql = "SELECT COUNT(*) as count FROM products ";
        if (!filter.clause.isEmpty())
            sql += "WHERE " + filter.clause;
        Statement st(db, sql);
        filter.bindTo(st);
        return readCount(st);
    });
}

QFuture<std::optional<Product>> Records::getProductById(qint64 id)
{
    return m_source.run([this, id]() -> std::optional<Product> {
        Statement st(m_source.connection(), "SELECT * FROM products WHERE id = ?");
        st.bind(id);
        const QList<Product> found = readAll<Product>(st);
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    });
}

QFuture<QList<Product>> Records::getProductsByBarcodes(QStringList codes)
{
    return m_source.run([this, codes] {
        if (codes.isEmpty())
            return QList<Product>();
        QByteArray sql = "SELECT * FROM products WHERE barcode IN (?";
        for (qsizetype i = 1; i < codes.size(); ++i)
            sql += ", ?";
        sql += ") ORDER BY name ASC, id ASC";
        Statement st(m_source.connection(), sql);
        for (const QString &code : codes)
            st.bind(code);
        return readAll<Product>(st);
    });
}

QFuture<QList<Product>> Records::getAllProducts(QString category, QString searchQuery,
                                                       std::optional<qint64> stockAtMost)
{
    return m_source.run([this, category, searchQuery, stockAtMost] {
        DbConnection &db = m_source.connection();
        const ProductFilter filter(db, category, searchQuery, stockAtMost);
        QByteArray sql = "SELECT * FROM products";
        if (!filter.clause.isEmpty())
            sql += " WHERE " + filter.clause;
        sql += " ORDER BY name ASC, id ASC";
        Statement st(db, sql);
        filter.bindTo(st);
        return readAll<Product>(st);
    });
}

QFuture<QString> Records::findFreeInStoreCode()
{
    return m_source.run([this] {
        // Every thirteen-digit code starting with 2 takes its serial (digits
        // 2 to 12), whatever its check digit: a code typed with a wrong one
        // still keeps its serial from being given out again.
        DbConnection &db = m_source.connection();
        Statement st(db, "SELECT DISTINCT CAST(substr(barcode, 2, 11) AS INTEGER) FROM products WHERE " +
                             db.isDigitsAfter("barcode", '2', 12) + " ORDER BY 1");
        QList<qint64> used;
        while (st.next())
            used.append(st.integer(0));
        // Serial 0 is never given: 2000000000008 reads as a placeholder.
        if (used.isEmpty())
            return Ean13::inStoreCode(1);
        if (used.last() + 1 < Ean13::inStoreSerialCount)
            return Ean13::inStoreCode(used.last() + 1);
        qint64 candidate = 1;
        for (const qint64 serial : std::as_const(used)) {
            if (serial > candidate)
                break;
            if (serial == candidate)
                ++candidate;
        }
        if (candidate >= Ean13::inStoreSerialCount)
            throw DataError(DataError::Kind::Storage, QStringLiteral("every in-store code is taken"));
        return Ean13::inStoreCode(candidate);
    });
}

QFuture<QList<Repair>> Records::getRepairs(std::optional<bool> isCompleted, int page)
{
    return m_source.run([this, isCompleted, page] {
        Statement st(m_source.connection(),
                     isCompleted ? "SELECT * FROM repairs WHERE isCompleted = ? ORDER BY date DESC, id DESC LIMIT ? OFFSET ?"
                                 : "SELECT * FROM repairs ORDER BY date DESC, id DESC LIMIT ? OFFSET ?");
        if (isCompleted)
            st.bind(qint64(*isCompleted ? 1 : 0));
        st.bind(qint64(Paging::pageSize)).bind(qint64(page) * Paging::pageSize);
        return readAll<Repair>(st);
    });
}

QFuture<qint64> Records::getRepairsCount(std::optional<bool> isCompleted)
{
    return m_source.run([this, isCompleted] {
        Statement st(m_source.connection(), isCompleted ? "SELECT COUNT(*) as count FROM repairs WHERE isCompleted = ?"
                                               : "SELECT COUNT(*) as count FROM repairs ");
        if (isCompleted)
            st.bind(qint64(*isCompleted ? 1 : 0));
        return readCount(st);
    });
}

QFuture<QList<Sale>> Records::getSalesByDate(Moment day)
{
    return m_source.run([this, day] {
        const auto [start, end] = dayRange(day);
        Statement st(m_source.connection(), "SELECT * FROM sales WHERE date >= ? AND date < ? ORDER BY date DESC, id DESC");
        st.bind(start).bind(end);
        return readAll<Sale>(st);
    });
}

QFuture<qint64> Records::insertProduct(Product product)
{
    return m_source.run([this, product] {
        product.checkBounds();
        return insertRow(m_source.writeConnection(), Product::table, product.toMap());
    });
}

QFuture<qint64> Records::updateProduct(Product product)
{
    return m_source.run([this, product] {
        product.checkBounds();
        return updateRow(m_source.writeConnection(), Product::table, product.toMap());
    });
}

QFuture<qint64> Records::deleteProduct(qint64 id)
{
    return m_source.run([this, id] { return deleteRow(m_source.writeConnection(), Product::table, id); });
}

QFuture<qint64> Records::insertSale(Sale sale)
{
    return m_source.run([this, sale] { return insertRow(m_source.writeConnection(), Sale::table, sale.toMap()); });
}

QFuture<qint64> Records::deleteSale(qint64 id)
{
    return m_source.run([this, id] { return deleteRow(m_source.writeConnection(), Sale::table, id); });
}

QFuture<qint64> Records::insertRepair(Repair repair)
{
    return m_source.run([this, repair] { return insertRow(m_source.writeConnection(), Repair::table, repair.toMap()); });
}

QFuture<qint64> Records::updateRepair(Repair repair)
{
    return m_source.run([this, repair] { return updateRow(m_source.writeConnection(), Repair::table, repair.toMap()); });
}

QFuture<qint64> Records::deleteRepair(qint64 id)
{
    return m_source.run([this, id] { return deleteRow(m_source.writeConnection(), Repair::table, id); });
}

QFuture<qint64> Records::recordSale(Sale sale, Product product)
{
    return m_source.run([this, sale, product]() mutable {
        DbConnection &db = m_source.writeConnection();
        if (!product.id)
            throw DataError(DataError::Kind::NotSaved, QStringLiteral("sale of a product without an id"));
        qint64 saleId = 0;
        inTransaction(db, [&] {
            // The stock is taken from the stored one, not the copy on the card,
            // by one conditional statement: two counters selling the last unit
            // at once make one sale, the other finds no row to change. Only
            // what a sale changes is written: the card may be older than an
            // edit saved meanwhile, whose name, prices and barcode must stay.
            Statement take(db, "UPDATE products SET quantity = quantity - 1, paidAmount = ?, remainingAmount = ? "
                               "WHERE id = ? AND quantity > 0");
            take.bind(product.paidAmount).bind(product.remainingAmount).bind(*product.id).run();
            if (take.changes() == 0) {
                Statement read(db, "SELECT COUNT(*) FROM products WHERE id = ?");
                read.bind(*product.id);
                if (readCount(read) == 0)
                    throw DataError(DataError::Kind::ProductNotFound, QStringLiteral("product %1").arg(*product.id));
                throw DataError(DataError::Kind::OutOfStock, QStringLiteral("product %1").arg(*product.id));
            }
            saleId = insertRow(db, Sale::table, sale.toMap());
            // One ticket of one line, paid in cash: the drawer counts it.
            Tickets::attachSingleSale(db, saleId, sale);
        });
        return saleId;
    });
}

QFuture<void> Records::returnSale(Sale sale, QString refundMethod)
{
    return m_source.run([this, sale, refundMethod] {
        DbConnection &db = m_source.writeConnection();
        if (!sale.id)
            throw DataError(DataError::Kind::SaleNotFound, QStringLiteral("sale without an id"));
        inTransaction(db, [&] {
            // Raised where it is stored, in one statement: another counter's
            // sale meanwhile is kept.
            Statement put(db, "UPDATE products SET quantity = quantity + ? WHERE id = ?");
            put.bind(sale.quantity).bind(sale.productId).run();
            if (put.changes() == 0)
                throw DataError(DataError::Kind::ProductNotFound, QStringLiteral("product %1").arg(sale.productId));
            // The price paid goes back before the row goes.
            Tickets::recordReturn(db, *sale.id, refundMethod, Moment::now());
            // A second press on the same return finds the sale gone: the
            // stock raised above is rolled back.
            if (deleteRow(db, Sale::table, *sale.id) == 0)
                throw DataError(DataError::Kind::SaleNotFound, QStringLiteral("sale %1").arg(*sale.id));
            // A sold unit goes back in stock, and its product's stock follows
            // its units again.
            Units::restockSaleUnit(db, *sale.id);
        });
    });
}
