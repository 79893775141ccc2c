// The units job, on the database worker. Bound parameters only; every state
// change is one conditional statement.
#include "units.h"

#include "customers.h"
#include "data_source.h"
#include "db_connection.h"
#include "imei.h"
#include "statement_reads.h"

#include <QSet>
#include <algorithm>

namespace
{

// readUnit reads these eight columns by position, 0 to 7, so their order is fixed and a query may
// add its own only after them. The units table must carry the alias u.
const QByteArray unitColumns = "u.id, u.productId, u.imei, u.imei2, u.serial, u.state, u.receivedAt, u.purchasePrice";

// NULL and an empty text both come out as an empty string, so callers test only isEmpty().
QString optionalText(const Statement &st, int column)
{
    return st.kind(column) == CellKind::Null ? QString() : st.text(column);
}

// Expects a row that starts with unitColumns. A state that stateFrom doesn't know throws
// BadRecord, while an unreadable receivedAt merely becomes a default Moment, so a bad date doesn't
// hide the unit.
Unit readUnit(const Statement &st)
{
    Unit u;
    u.id = st.integer(0);
    u.productId = st.integer(1);
    u.imei = optionalText(st, 2);
    u.imei2 = optionalText(st, 3);
    u.serial = optionalText(st, 4);
    const auto state = Unit::stateFrom(st.text(5));
    if (!state)
        throw DataError(DataError::Kind::BadRecord, QStringLiteral("units.state '%1'").arg(st.text(5)));
    u.state = *state;
    u.receivedAt = Moment::tryFromText(st.utf8(6)).value_or(Moment());
    u.purchasePrice = readNumber(st, 7);
    return u;
}

// The writing side of optionalText: a missing code is stored as NULL, and since NULL equals
// nothing in SQL, units without a second IMEI or serial never match each other in a search.
void bindOptional(Statement &st, const QString &text)
{
    if (text.isEmpty())
        st.bindNull();
    else
        st.bind(text);
}

// The unit that has `code` as an IMEI, a second IMEI or a serial, and its
// product's name.
std::optional<std::pair<Unit, QString>> unitWithCode(DbConnection &db, const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    // One bound value serves all three comparisons through ?1. The state isn't filtered, so sold
    // and returned units are found too. The LEFT JOIN keeps a unit whose product row is gone, with
    // an empty name; if several units match, the highest id wins.
    Statement st(db, "SELECT " + unitColumns +
                         ", COALESCE(p.name, '') FROM units u LEFT JOIN products p ON p.id = u.productId "
                         "WHERE u.imei = ?1 OR u.imei2 = ?1 OR u.serial = ?1 ORDER BY u.id DESC LIMIT 1");
    st.bind(code);
    if (!st.next())
        return std::nullopt;
    // Column 8 is the product name, the first one after the eight of unitColumns.
    return std::pair{readUnit(st), st.text(8)};
}

QString unitName(const Unit &unit, const QString &productName)
{
    return QStringLiteral("%1: %2").arg(unit.label(), productName);
}

// A typed IMEI, checked; empty when nothing was typed.
QString checkedImei(const QString &typed)
{
    const QString code = Imei::cleaned(typed);
    // Emptiness is tested after cleaning, so a text of which cleaning leaves nothing counts as not
    // typed. The error below carries the text as typed, which the user can recognise, rather than
    // the cleaned code.
    if (code.isEmpty())
        return {};
    if (Imei::check(code) != Imei::Fault::None)
        throw DataError(DataError::Kind::BadImei, typed.trimmed());
    return code;
}

// The sale that holds unit `unitId`, as "sale N, yyyy-MM-dd": what names it
// to the owner.
QString saleOfUnit(DbConnection &db, qint64 unitId)
{
    // A unit with no linked sale, such as one returned to the supplier, is named "unit N" instead.
    // With several links the sale with the highest id is taken.
    Statement st(db, "SELECT s.id, s.date FROM sale_links l JOIN sales s ON s.id = l.saleId WHERE l.unitId = ? "
                     "ORDER BY s.id DESC LIMIT 1");
    st.bind(unitId);
    if (!st.next())
        return QStringLiteral("unit %1").arg(unitId);
    return QStringLiteral("#%1, %2").arg(st.integer(0)).arg(st.text(1).left(10));
}

// Phones are tracked whatever product_terms says; another product is tracked only if its flag
// there is set, and a product with no row counts as untracked. An unknown id throws
// ProductNotFound instead of answering false.
bool trackedProduct(DbConnection &db, qint64 productId)
{
    Statement st(db, "SELECT p.category, COALESCE(t.tracked, 0) FROM products p "
                     "LEFT JOIN product_terms t ON t.productId = p.id WHERE p.id = ?");
    st.bind(productId);
    if (!st.next())
        throw DataError(DataError::Kind::ProductNotFound, QStringLiteral("product %1").arg(productId));
    return st.text(0) == Product::phones || st.integer(1) != 0;
}

// The warranty in months of a product: its own, else its category's.
int warrantyMonths(DbConnection &db, const Product &product, const WarrantyTerms &terms)
{
    // A product not yet saved has no terms of its own and goes straight to its category. A row
    // with NULL months does the same, but a stored 0 is a term of its own and means zero months,
    // not the category's.
    if (product.id) {
        Statement st(db, "SELECT warrantyMonths FROM product_terms WHERE productId = ? AND warrantyMonths IS NOT NULL");
        st.bind(*product.id);
        if (st.next())
            return int(st.integer(0));
    }
    return terms.monthsFor(product.category);
}

// Ties a name in shop_terms to the field it fills and the highest value that field may hold.
struct TermName {
    const char *name;
    int WarrantyTerms::*field;
    int most;
};
// readTerms and setWarrantyTerms both walk this table, so they agree on names and limits. Renaming
// an entry leaves the value stored under the old name unread.
const TermName termNames[] = {
    {"phonesWarrantyMonths", &WarrantyTerms::phonesMonths, WarrantyTerms::maxMonths},
    {"accessoriesWarrantyMonths", &WarrantyTerms::accessoriesMonths, WarrantyTerms::maxMonths},
    {"sparePartsWarrantyMonths", &WarrantyTerms::sparePartsMonths, WarrantyTerms::maxMonths},
    {"repairWarrantyDays", &WarrantyTerms::repairDays, WarrantyTerms::maxDays},
};

} // namespace

// Counts the unit rows afresh instead of adding or subtracting one, so quantity can't drift from
// them: three units with one sold give 2. Call it after the state change and in the same
// transaction. For a product without unit rows it would write 0, which is why sales by quantity
// don't use it.
void Units::recountStock(DbConnection &db, qint64 productId)
{
    Statement st(db, "UPDATE products SET quantity = "
                     "(SELECT COUNT(*) FROM units WHERE productId = ?1 AND state = 'in_stock') WHERE id = ?1");
    st.bind(productId).run();
}

// Fields without a row in shop_terms keep the defaults of WarrantyTerms, and rows with an unknown
// name are passed over.
WarrantyTerms Units::readTerms(DbConnection &db)
{
    WarrantyTerms terms;
    Statement st(db, "SELECT name, value FROM shop_terms");
    while (st.next()) {
        const QByteArrayView name = st.utf8(0);
        // The value is clamped as a 64-bit number before it is narrowed to int, so a huge stored
        // value becomes the limit instead of wrapping, and -3 becomes 0.
        for (const TermName &term : termNames)
            if (name == QByteArrayView(term.name))
                terms.*term.field = int(std::clamp(st.integer(1), qint64(0), qint64(term.most)));
    }
    return terms;
}

// All units are added or none: a throw at the third undoes the first two. The ids come back in the
// order of the list. The work captures `this`, so the Units object must live until the future
// finishes.
QFuture<QList<qint64>> Units::addUnits(qint64 productId, QList<NewUnit> units, double purchasePrice)
{
    return m_source.run([this, productId, units, purchasePrice] {
        DbConnection &db = m_source.writeConnection();
        QList<qint64> ids;
        const QString now = Moment::now().toText();
        inTransaction(db, [&] {
            {
                Statement st(db, "SELECT COUNT(*) FROM products WHERE id = ?");
                st.bind(productId);
                if (readCount(st) == 0)
                    throw DataError(DataError::Kind::ProductNotFound, QStringLiteral("product %1").arg(productId));
            }
            // The codes already seen in this call. The database search alone would miss a code
            // given twice within one unit, say the same number as both IMEIs, because that unit
            // isn't inserted yet.
            QSet<QString> given;
            for (const NewUnit &typed : units) {
                const QString imei = checkedImei(typed.imei);
                const QString imei2 = checkedImei(typed.imei2);
                const QString serial = Imei::cleaned(typed.serial);
                // A unit needs at least one code, or no later search could find it. The empty
                // detail tells this case from a mistyped IMEI, whose error carries the typed text.
                if (imei.isEmpty() && imei2.isEmpty() && serial.isEmpty())
                    throw DataError(DataError::Kind::BadImei, QString());
                // Each code is checked against all three columns of the stored units, so a serial
                // can't equal another unit's IMEI either.
                for (const QString &code : {imei, imei2, serial}) {
                    if (code.isEmpty())
                        continue;
                    if (given.contains(code))
                        throw DataError(DataError::Kind::UnitTaken, code);
                    given.insert(code);
                    // Units in any state hold their codes: a phone sold earlier can't be entered
                    // again as a new unit.
                    if (const auto held = unitWithCode(db, code))
                        throw DataError(DataError::Kind::UnitTaken, unitName(held->first, held->second));
                }
                Statement st(db, "INSERT INTO units (productId, imei, imei2, serial, state, receivedAt, purchasePrice) "
                                 "VALUES (?, ?, ?, ?, 'in_stock', ?, ?) RETURNING id");
                st.bind(productId);
                bindOptional(st, imei);
                bindOptional(st, imei2);
                bindOptional(st, serial);
                st.bind(now).bind(purchasePrice);
                if (st.next())
                    ids.append(st.integer(0));
                st.run();
            }
            // One recount after the loop covers the whole batch; the rows just inserted are
            // visible to it inside the transaction.
            recountStock(db, productId);
        });
        return ids;
    });
}

// Units in stock come first, the longest held at the top, with the id deciding between units of
// one batch, which share a receivedAt. The optional filter is fixed text; the product id is bound.
QFuture<QList<Unit>> Units::unitsOfProduct(qint64 productId, bool inStockOnly)
{
    return m_source.run([this, productId, inStockOnly] {
        Statement st(m_source.connection(),
                     "SELECT " + unitColumns + " FROM units u WHERE u.productId = ?" +
                         (inStockOnly ? QByteArray(" AND u.state = 'in_stock'") : QByteArray()) +
                         " ORDER BY CASE WHEN u.state = 'in_stock' THEN 0 ELSE 1 END, u.receivedAt ASC, u.id ASC");
        st.bind(productId);
        QList<Unit> out;
        while (st.next())
            out.append(readUnit(st));
        return out;
    });
}

// With a unit, that unit changes state and the quantity is recounted; without one, the quantity is
// lowered directly. Either way the sale row, the product's amounts and the link follow in the same
// transaction, so a later failure also puts the stock back. Prices and profit are stored as passed
// in, not worked out here.
QFuture<qint64> Units::recordSale(Sale sale, Product product, std::optional<qint64> unitId,
                                  std::optional<qint64> customerId)
{
    return m_source.run([this, sale, product, unitId, customerId]() mutable {
        DbConnection &db = m_source.writeConnection();
        if (!product.id)
            throw DataError(DataError::Kind::NotSaved, QStringLiteral("sale of a product without an id"));
        qint64 saleId = 0;
        inTransaction(db, [&] {
            if (unitId) {
                // Checks and takes the unit in one statement, so of two sales of the same unit the
                // second changes no row. The productId condition keeps a unit from being sold as
                // another product.
                Statement take(db, "UPDATE units SET state = 'sold' WHERE id = ? AND productId = ? "
                                   "AND state = 'in_stock'");
                take.bind(*unitId).bind(*product.id).run();
                if (take.changes() == 0) {
                    // Runs only to choose the error: no row means the unit is unknown or belongs
                    // to another product, while a row means it exists but isn't in stock.
                    Statement why(db, "SELECT state FROM units WHERE id = ? AND productId = ?");
                    why.bind(*unitId).bind(*product.id);
                    if (!why.next())
                        throw DataError(DataError::Kind::UnitNotFound, QStringLiteral("unit %1").arg(*unitId));
                    throw DataError(DataError::Kind::UnitSold, saleOfUnit(db, *unitId));
                }
                // A unit is a single piece, whatever quantity the caller passed.
                sale.quantity = 1;
            } else {
                // A product whose units are in stock sells one of them.
                Statement units(db, "SELECT COUNT(*) FROM units WHERE productId = ? AND state = 'in_stock'");
                units.bind(*product.id);
                // Lowering the quantity while every unit row still says in stock would be undone
                // by the next recountStock, so the sale is refused until a unit is chosen.
                if (readCount(units) > 0)
                    throw DataError(DataError::Kind::UnitNotFound, QStringLiteral("no unit chosen"));
                // The condition keeps the stock from going below zero: with 3 left, a sale of 3
                // leaves 0 and a sale of 4 changes no row.
                Statement take(db, "UPDATE products SET quantity = quantity - ? WHERE id = ? AND quantity >= ?");
                take.bind(sale.quantity).bind(*product.id).bind(sale.quantity).run();
                if (take.changes() == 0) {
                    // No row changed for one of two reasons, a missing product or too few pieces;
                    // this count tells them apart.
                    Statement exists(db, "SELECT COUNT(*) FROM products WHERE id = ?");
                    exists.bind(*product.id);
                    if (readCount(exists) == 0)
                        throw DataError(DataError::Kind::ProductNotFound,
                                        QStringLiteral("product %1").arg(*product.id));
                    throw DataError(DataError::Kind::OutOfStock, QStringLiteral("product %1").arg(*product.id));
                }
            }
            {
                Statement insert(db, "INSERT INTO sales (productId, productName, purchasePrice, sellingPrice, profit, "
                                     "date, quantity, isForRepair) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
                // The row takes sale.productId while the stock was taken from product.id, so the
                // caller must pass a sale and a product that match.
                insert.bind(sale.productId)
                    .bind(sale.productName)
                    .bind(sale.purchasePrice)
                    .bind(sale.sellingPrice)
                    .bind(sale.profit)
                    .bind(sale.date.toText())
                    .bind(sale.quantity)
                    .bind(qint64(sale.isForRepair ? 1 : 0));
                if (insert.next())
                    saleId = insert.integer(0);
                insert.run();
            }
            // Only the unit path recounts; the other has already lowered the quantity itself.
            if (unitId)
                recountStock(db, *product.id);
            {
                // Overwrites both amounts with those in `product`, so the caller passes the totals
                // as they stand after the sale, not differences.
                Statement amounts(db, "UPDATE products SET paidAmount = ?, remainingAmount = ? WHERE id = ?");
                amounts.bind(product.paidAmount).bind(product.remainingAmount).bind(*product.id).run();
            }
            // A sale with neither unit nor customer gets no link and so no stored warranty end;
            // saleDevice yields nothing for it.
            if (unitId || customerId) {
                // The warranty runs from the day of the sale; a sale for a
                // repair gives none of its own.
                const WarrantyTerms terms = readTerms(db);
                const auto end = sale.isForRepair
                                     ? std::nullopt
                                     : WarrantyTerms::endAfterMonths(sale.date.date(), warrantyMonths(db, product, terms));
                // Parameters are bound by position, so each branch below must bind exactly one
                // value, NULL included, or the later ones would land in the wrong column.
                Statement link(db, "INSERT INTO sale_links (saleId, unitId, customerId, warrantyEnd) "
                                   "VALUES (?, ?, ?, ?)");
                link.bind(saleId);
                if (unitId)
                    link.bind(*unitId);
                else
                    link.bindNull();
                if (customerId)
                    link.bind(*customerId);
                else
                    link.bindNull();
                // Stored as an ISO date, the form lookUp and saleDevice parse; NULL stands for no
                // warranty.
                if (end)
                    link.bind(end->toString(Qt::ISODate));
                else
                    link.bindNull();
                link.run();
            }
        });
        return saleId;
    });
}

// Only a unit in stock can go back. Any other id, an unknown one included, throws UnitSold with
// the sale that holds it, or "unit N" if there is none.
QFuture<void> Units::returnToSupplier(qint64 unitId)
{
    return m_source.run([this, unitId] {
        DbConnection &db = m_source.writeConnection();
        inTransaction(db, [&] {
            // RETURNING does two jobs: a row shows that the state changed, and it names the
            // product to recount without a second query.
            Statement st(db, "UPDATE units SET state = 'returned_to_supplier' WHERE id = ? AND state = 'in_stock' "
                             "RETURNING productId");
            st.bind(unitId);
            if (!st.next())
                throw DataError(DataError::Kind::UnitSold, saleOfUnit(db, unitId));
            const qint64 productId = st.integer(0);
            st.run();
            recountStock(db, productId);
        });
    });
}

// Opens no transaction of its own, so the caller must hold one around the deletion, the state
// change and the recount. False means the sale had no unit and no stock was touched; true means it
// had one, even if its state was no longer sold.
bool Units::restockSaleUnit(DbConnection &db, qint64 saleId)
{
    std::optional<qint64> unitId;
    {
        // The unit id must be read before the link is deleted below, since the link is where it is
        // found.
        Statement st(db, "SELECT unitId FROM sale_links WHERE saleId = ? AND unitId IS NOT NULL");
        st.bind(saleId);
        if (st.next())
            unitId = st.integer(0);
    }
    Statement drop(db, "DELETE FROM sale_links WHERE saleId = ?");
    drop.bind(saleId).run();
    if (!unitId)
        return false;
    // Only a sold unit comes back; one in another state is left alone, and then there is no row
    // and no recount.
    Statement back(db, "UPDATE units SET state = 'in_stock' WHERE id = ? AND state = 'sold' RETURNING productId");
    back.bind(*unitId);
    if (back.next()) {
        const qint64 productId = back.integer(0);
        back.run();
        recountStock(db, productId);
    }
    return true;
}

// Follows a code to its unit, then to the product and latest sale, and separately to the repairs.
// The customer and the warranty end are settled from both trails. A code that is empty after
// cleaning gives an empty result.
QFuture<DeviceLookup> Units::lookUp(QString code, QDate today)
{
    return m_source.run([this, code, today] {
        DbConnection &db = m_source.connection();
        DeviceLookup found;
        found.code = Imei::cleaned(code);
        if (found.code.isEmpty())
            return found;
        // The searched code stays in the list even when no unit has it, so a device not sold here
        // still shows its repairs. With a unit, its other codes join without duplicates, and a
        // repair noted under the second IMEI is found by the first.
        QStringList codes{found.code};
        std::optional<qint64> saleCustomer;
        if (const auto held = unitWithCode(db, found.code)) {
            found.unit = held->first;
            for (const QString &other : {found.unit->imei, found.unit->imei2, found.unit->serial})
                if (!other.isEmpty() && !codes.contains(other))
                    codes.append(other);
            Statement product(db, "SELECT * FROM products WHERE id = ?");
            product.bind(found.unit->productId);
            const QList<Product> products = readAll<Product>(product);
            if (!products.isEmpty())
                found.product = products.first();
            // A unit in stock or returned to the supplier has no current sale to show, so sale and
            // warranty stay unset.
            if (found.unit->state == Unit::State::Sold) {
                Statement sale(db, "SELECT s.*, l.customerId AS linkCustomer, l.warrantyEnd AS linkEnd "
                                   "FROM sale_links l JOIN sales s ON s.id = l.saleId WHERE l.unitId = ? "
                                   "ORDER BY s.id DESC LIMIT 1");
                sale.bind(*found.unit->id);
                const StatementCells cells(sale, Sale::columns);
                // The two extra columns are found by alias because s.* comes before them, and
                // their position shifts whenever sales gains a column.
                const int customer = sale.columnIndex("linkCustomer"), end = sale.columnIndex("linkEnd");
                if (sale.next()) {
                    found.sale = Sale::fromCells(cells);
                    if (sale.kind(customer) != CellKind::Null)
                        saleCustomer = sale.integer(customer);
                    // NULL becomes an empty text and then an invalid date, which leaves the
                    // warranty end unset.
                    const QDate day = QDate::fromString(optionalText(sale, end), Qt::ISODate);
                    if (day.isValid())
                        found.warrantyEnd = day;
                }
            }
        }
        // Every repair of the device, by any of its codes.
        QByteArray sql = "SELECT r.*, l.customerId AS linkCustomer, l.underWarranty AS claim FROM repair_links l "
                         "JOIN repairs r ON r.id = l.repairId WHERE l.imei IN (?";
        // Adds one placeholder for each code after the first: three codes give "?, ?, ?". Only
        // question marks enter the SQL, and the codes are bound below in the same number.
        for (qsizetype i = 1; i < codes.size(); ++i)
            sql += ", ?";
        Statement repairs(db, sql + ") ORDER BY r.date DESC, r.id DESC");
        for (const QString &c : std::as_const(codes))
            repairs.bind(c);
        const StatementCells cells(repairs, Repair::columns);
        const int customer = repairs.columnIndex("linkCustomer"), claim = repairs.columnIndex("claim");
        const WarrantyTerms terms = readTerms(db);
        std::optional<qint64> repairCustomer;
        while (repairs.next()) {
            const Repair repair = Repair::fromCells(cells);
            // Rows come newest first, so the first customer met is that of the latest repair that
            // has one.
            if (!repairCustomer && repairs.kind(customer) != CellKind::Null)
                repairCustomer = repairs.integer(customer);
            // A completed repair gives its own warranty; a claim extends
            // nothing.
            if (repair.isCompleted && repairs.integer(claim) == 0) {
                // Uses the repair term as it is set now, so changing it moves the end for past
                // repairs too, unlike a sale's end, which was fixed when the sale was written.
                const auto end = WarrantyTerms::endAfterDays(repair.date.date(), terms.repairDays);
                // The latest end wins: a sale covered to 10 March and a repair covered to 2 April
                // give 2 April, and an earlier repair end changes nothing.
                if (end && (!found.warrantyEnd || *found.warrantyEnd < *end))
                    found.warrantyEnd = end;
            }
            found.repairs.append(repair);
        }
        // The buyer comes before whoever brought the device in for repair.
        const std::optional<qint64> customerId = saleCustomer ? saleCustomer : repairCustomer;
        if (customerId) {
            Statement st(db, "SELECT id, name, phone, phoneKey, notes, creditLimit FROM customers WHERE id = ?");
            st.bind(*customerId);
            if (st.next()) {
                Customer c;
                c.id = st.integer(0);
                c.name = st.text(1);
                c.phone = st.text(2);
                c.phoneKey = optionalText(st, 3);
                c.notes = optionalText(st, 4);
                // NULL means that no limit was set, which must not be read as a limit of 0.
                if (st.kind(5) != CellKind::Null)
                    c.creditLimit = readNumber(st, 5);
                found.customer = c;
            }
        }
        if (found.warrantyEnd)
            found.daysLeft = WarrantyTerms::daysLeft(*found.warrantyEnd, today);
        return found;
    });
}

// Yields nothing for a sale without a link. A link that has only a customer still gives the sale,
// with empty codes, thanks to the LEFT JOIN on units.
QFuture<std::optional<CustomerPurchase>> Units::saleDevice(qint64 saleId)
{
    return m_source.run([this, saleId]() -> std::optional<CustomerPurchase> {
        Statement st(m_source.connection(),
                     "SELECT s.*, u.imei AS unitImei, u.imei2 AS unitImei2, u.serial AS unitSerial, "
                     "l.warrantyEnd AS warrantyEnd FROM sale_links l JOIN sales s ON s.id = l.saleId "
                     "LEFT JOIN units u ON u.id = l.unitId WHERE l.saleId = ?");
        st.bind(saleId);
        const StatementCells cells(st, Sale::columns);
        if (!st.next())
            return std::nullopt;
        CustomerPurchase p;
        p.sale = Sale::fromCells(cells);
        p.imei = optionalText(st, st.columnIndex("unitImei"));
        p.imei2 = optionalText(st, st.columnIndex("unitImei2"));
        p.serial = optionalText(st, st.columnIndex("unitSerial"));
        const QDate day = QDate::fromString(optionalText(st, st.columnIndex("warrantyEnd")), Qt::ISODate);
        if (day.isValid())
            p.warrantyEnd = day;
        return p;
    });
}

QFuture<WarrantyTerms> Units::warrantyTerms()
{
    return m_source.run([this] { return readTerms(m_source.connection()); });
}

// Writes every term in the table, so a caller changing one must pass the others with their current
// values. Values out of range are silently brought to the nearest limit, not refused.
QFuture<void> Units::setWarrantyTerms(WarrantyTerms terms)
{
    return m_source.run([this, terms] {
        DbConnection &db = m_source.writeConnection();
        inTransaction(db, [&] {
            for (const TermName &term : termNames) {
                Statement st(db, "INSERT INTO shop_terms (name, value) VALUES (?, ?) "
                                 "ON CONFLICT (name) DO UPDATE SET value = excluded.value");
                st.bind(QString::fromLatin1(term.name)).bind(qint64(qBound(0, terms.*term.field, term.most))).run();
            }
        });
    });
}

// Throws ProductNotFound for an unknown id, through trackedProduct.
QFuture<bool> Units::isTracked(qint64 productId)
{
    return m_source.run([this, productId] { return trackedProduct(m_source.connection(), productId); });
}

// On an existing row only the flag changes, and the product's own warranty months stay. For a
// phone the flag is stored but isTracked still answers true.
QFuture<void> Units::setTracked(qint64 productId, bool tracked)
{
    return m_source.run([this, productId, tracked] {
        DbConnection &db = m_source.writeConnection();
        inTransaction(db, [&] {
            Statement st(db, "INSERT INTO product_terms (productId, tracked) VALUES (?, ?) "
                             "ON CONFLICT (productId) DO UPDATE SET tracked = excluded.tracked");
            st.bind(productId).bind(qint64(tracked ? 1 : 0)).run();
        });
    });
}
