// The customers job, on the database worker. Bound parameters only.
#include "customers.h"

#include "data_source.h"
#include "db_connection.h"
#include "imei.h"
#include "paging.h"
#include "statement_reads.h"

#include <QHash>

namespace
{

// The order is what readCustomer() reads by position, and the prefix needs the table aliased as c.
// findCustomers() reads its counts at 6 and 7, right after these six, so a new column moves those
// too.
const QByteArray customerColumns = "c.id, c.name, c.phone, c.phoneKey, c.notes, c.creditLimit";

// The columns of customerColumns, from `first` on.
Customer readCustomer(const Statement &st, int first = 0)
{
    Customer c;
    c.id = st.integer(first);
    c.name = st.text(first + 1);
    c.phone = st.text(first + 2);
    c.phoneKey = st.kind(first + 3) == CellKind::Null ? QString() : st.text(first + 3);
    c.notes = st.kind(first + 4) == CellKind::Null ? QString() : st.text(first + 4);
    // NULL leaves the limit unset, which stays distinct from a limit of 0.
    if (st.kind(first + 5) != CellKind::Null)
        c.creditLimit = readNumber(st, first + 5);
    return c;
}

// "%text%" for LIKE ... ESCAPE '\': the owner's "%" and "_" are letters.
QString containsPattern(const QString &text)
{
    QString escaped = text;
    // The backslash has to be doubled first; done last, it would double the ones added for "%" and
    // "_" and turn them back into wildcards. "50%" becomes "50\%" and the whole pattern "%50\%%".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The search's condition and its two parameters: any part of the name, or
// any part of the number's digits (NULL, matching nothing, without digits).
const QByteArray searchClause = "(lower(c.name) LIKE lower(?) ESCAPE '\\' OR c.phoneKey LIKE ?)";
void bindSearch(Statement &st, const QString &query)
{
    // Fills the two placeholders of searchClause in their order, so it must be called before
    // anything that follows them is bound, such as LIMIT and OFFSET.
    st.bind(containsPattern(query.trimmed()));
    const QString digits = Customer::searchDigits(query);
    // An empty text here would give the pattern "%%", which matches every customer with a number;
    // a search by letters alone would then list nearly everyone. With NULL, only the name decides.
    if (digits.isEmpty())
        st.bindNull();
    else
        st.bind(containsPattern(digits));
}

void bindKey(Statement &st, const QString &key)
{
    // A customer without a usable number is stored with NULL, which no "phoneKey = ?" matches, so
    // such customers never count as having the same number.
    if (key.isEmpty())
        st.bindNull();
    else
        st.bind(key);
}

std::optional<Customer> customerWithKey(DbConnection &db, const QString &key)
{
    // Without a key there is nobody to find, so callers can pass the result of normalPhone()
    // unchecked.
    if (key.isEmpty())
        return std::nullopt;
    Statement st(db, "SELECT " + customerColumns + " FROM customers c WHERE c.phoneKey = ?");
    st.bind(key);
    if (!st.next())
        return std::nullopt;
    return readCustomer(st);
}

[[noreturn]] void throwTaken(const Customer &other)
{
    // Carries the name and number of the customer who already has the number, so that the error
    // can say who it is.
    throw DataError(DataError::Kind::CustomerTaken, other.name + QStringLiteral(", ") + other.phone);
}

} // namespace

QFuture<QList<CustomerSummary>> Customers::findCustomers(QString query, int page)
{
    return m_source.run([this, query, page] {
        DbConnection &db = m_source.connection();
        const bool all = query.trimmed().isEmpty();
        // The counts are subqueries because joining both link tables would multiply the rows: 2
        // repairs and 3 purchases would come out as 6 of each.
        Statement st(db, "SELECT " + customerColumns +
                             ", (SELECT COUNT(*) FROM repair_links r WHERE r.customerId = c.id), "
                             "(SELECT COUNT(*) FROM sale_links s WHERE s.customerId = c.id) "
                             "FROM customers c" +
                             (all ? QByteArray() : " WHERE " + searchClause) +
                             " ORDER BY c.name ASC, c.id ASC LIMIT ? OFFSET ?");
        if (!all)
            bindSearch(st, query);
        // Pages count from 0. Widening `page` first keeps the product from overflowing an int, and
        // the order's final c.id keeps customers of the same name from moving between pages.
        st.bind(qint64(Paging::pageSize)).bind(qint64(page) * Paging::pageSize);
        QList<CustomerSummary> out;
        while (st.next())
            out.append({readCustomer(st), st.integer(6), st.integer(7)});
        return out;
    });
}

QFuture<qint64> Customers::countCustomers(QString query)
{
    return m_source.run([this, query] {
        const bool all = query.trimmed().isEmpty();
        // Uses the same condition and the same blank-query rule as findCustomers(), so the count
        // agrees with the pages listed.
        Statement st(m_source.connection(),
                     "SELECT COUNT(*) FROM customers c" + (all ? QByteArray() : " WHERE " + searchClause));
        if (!all)
            bindSearch(st, query);
        return readCount(st);
    });
}

QFuture<std::optional<Customer>> Customers::getCustomer(qint64 id)
{
    return m_source.run([this, id]() -> std::optional<Customer> {
        Statement st(m_source.connection(), "SELECT " + customerColumns + " FROM customers c WHERE c.id = ?");
        st.bind(id);
        if (!st.next())
            return std::nullopt;
        return readCustomer(st);
    });
}

QFuture<std::optional<Customer>> Customers::customerByPhone(QString phone, QString countryCode)
{
    return m_source.run([this, phone, countryCode] {
        return customerWithKey(m_source.connection(), Customer::normalPhone(phone, countryCode));
    });
}

QFuture<qint64> Customers::addCustomer(Customer customer, QString countryCode)
{
    return m_source.run([this, customer, countryCode]() mutable {
        DbConnection &db = m_source.writeConnection();
        // Any phoneKey the caller filled in is replaced: the key is derived from the phone here
        // and in updateCustomer(), so the two cannot drift apart.
        customer.phoneKey = Customer::normalPhone(customer.phone, countryCode);
        qint64 id = 0;
        inTransaction(db, [&] {
            // The check shares the insert's transaction, and throwing from inside it means the
            // insert is never reached.
            if (const auto other = customerWithKey(db, customer.phoneKey))
                throwTaken(*other);
            Statement st(db, "INSERT INTO customers (name, phone, phoneKey, notes, creditLimit) "
                             "VALUES (?, ?, ?, ?, ?) RETURNING id");
            st.bind(customer.name.trimmed()).bind(customer.phone.trimmed());
            bindKey(st, customer.phoneKey);
            st.bind(customer.notes);
            if (customer.creditLimit)
                st.bind(*customer.creditLimit);
            else
                st.bindNull();
            // RETURNING hands the new id back as a row, so it is read like a query's result before
            // run() finishes the statement.
            if (st.next())
                id = st.integer(0);
            st.run();
        });
        return id;
    });
}

QFuture<void> Customers::updateCustomer(Customer customer, QString countryCode)
{
    return m_source.run([this, customer, countryCode]() mutable {
        DbConnection &db = m_source.writeConnection();
        // The id is dereferenced further down, so a customer that was never saved has to be turned
        // away first.
        if (!customer.id)
            throw DataError(DataError::Kind::NotSaved, QStringLiteral("customer without an id"));
        customer.phoneKey = Customer::normalPhone(customer.phone, countryCode);
        inTransaction(db, [&] {
            // A customer whose number is unchanged finds itself here; only a different id means
            // that the number is taken.
            if (const auto other = customerWithKey(db, customer.phoneKey); other && other->id != customer.id)
                throwTaken(*other);
            // All five columns are written, so the caller must pass the whole customer: a field
            // left blank replaces what was stored, and an unset limit clears the old one.
            Statement st(db, "UPDATE customers SET name = ?, phone = ?, phoneKey = ?, notes = ?, creditLimit = ? "
                             "WHERE id = ?");
            st.bind(customer.name.trimmed()).bind(customer.phone.trimmed());
            bindKey(st, customer.phoneKey);
            st.bind(customer.notes);
            if (customer.creditLimit)
                st.bind(*customer.creditLimit);
            else
                st.bindNull();
            st.bind(*customer.id).run();
            // An UPDATE that matches no row is no error in SQL, so a customer removed meanwhile
            // shows only in the count of changes.
            if (st.changes() == 0)
                throw DataError(DataError::Kind::CustomerNotFound, QStringLiteral("customer %1").arg(*customer.id));
        });
    });
}

QFuture<CustomerPage> Customers::customerPage(qint64 id)
{
    return m_source.run([this, id] {
        DbConnection &db = m_source.connection();
        CustomerPage page;
        {
            // Read first, so that an unknown id is reported as such instead of giving an empty
            // page.
            Statement st(db, "SELECT " + customerColumns + " FROM customers c WHERE c.id = ?");
            st.bind(id);
            if (!st.next())
                throw DataError(DataError::Kind::CustomerNotFound, QStringLiteral("customer %1").arg(id));
            page.customer = readCustomer(st);
        }
        {
            Statement st(db, "SELECT r.* FROM repair_links l JOIN repairs r ON r.id = l.repairId "
                             "WHERE l.customerId = ? ORDER BY r.date DESC, r.id DESC");
            st.bind(id);
            page.repairs = readAll<Repair>(st);
        }
        for (const Repair &r : std::as_const(page.repairs)) {
            // An overpaid repair must not hide a debt on another: with 50 and -20 remaining, the
            // customer owes 50, not 30.
            page.owedOnRepairs += qMax(0.0, r.remainingAmount);
            page.paidOnRepairs += r.paidAmount;
        }
        {
            // The left join keeps purchases that have no unit recorded. The unit's columns and the
            // warranty end are given names of their own because they follow s.*, whose width
            // depends on the table.
            Statement st(db, "SELECT s.*, u.imei AS unitImei, u.imei2 AS unitImei2, u.serial AS unitSerial, "
                             "l.warrantyEnd AS warrantyEnd FROM sale_links l JOIN sales s ON s.id = l.saleId "
                             "LEFT JOIN units u ON u.id = l.unitId WHERE l.customerId = ? "
                             "ORDER BY s.date DESC, s.id DESC");
            st.bind(id);
            const StatementCells cells(st, Sale::columns);
            // Looked up by name once, ahead of the loop, since their positions come after however
            // many columns s.* yields.
            const int imei = st.columnIndex("unitImei"), imei2 = st.columnIndex("unitImei2"),
                      serial = st.columnIndex("unitSerial"), end = st.columnIndex("warrantyEnd");
            auto optionalText = [&](int column) {
                return st.kind(column) == CellKind::Null ? QString() : st.text(column);
            };
            while (st.next()) {
                CustomerPurchase p;
                p.sale = Sale::fromCells(cells);
                p.imei = optionalText(imei);
                p.imei2 = optionalText(imei2);
                p.serial = optionalText(serial);
                // NULL becomes an empty text, which parses to an invalid date, so a missing and an
                // unreadable warranty end both leave the field unset.
                const QDate day = QDate::fromString(optionalText(end), Qt::ISODate);
                if (day.isValid())
                    p.warrantyEnd = day;
                // sellingPrice is for one piece: 3 pieces at 20 add 60.
                page.spentOnPurchases += p.sale.sellingPrice * double(p.sale.quantity);
                page.purchases.append(p);
            }
        }
        return page;
    });
}

// Opens no transaction of its own, so that the customer made here stands or falls with the
// caller's other writes. A customer already known keeps the stored name, whatever `name` says.
qint64 Customers::customerFor(DbConnection &db, const QString &name, const QString &phone, const QString &countryCode)
{
    const QString key = Customer::normalPhone(phone, countryCode);
    if (key.isEmpty())
        return 0;
    if (const auto found = customerWithKey(db, key))
        return *found->id;
    Statement st(db, "INSERT INTO customers (name, phone, phoneKey, notes) VALUES (?, ?, ?, '') RETURNING id");
    const QString trimmed = name.trimmed();
    // A blank name falls back to the number as typed, so the new customer still shows something in
    // lists.
    st.bind(trimmed.isEmpty() ? phone.trimmed() : trimmed).bind(phone.trimmed()).bind(key);
    qint64 id = 0;
    if (st.next())
        id = st.integer(0);
    st.run();
    return id;
}

QFuture<qint64> Customers::linkRepair(qint64 repairId, QString name, QString phone, QString deviceCode,
                                      bool underWarranty, QString countryCode)
{
    return m_source.run([this, repairId, name, phone, deviceCode, underWarranty, countryCode] {
        DbConnection &db = m_source.writeConnection();
        qint64 customerId = 0;
        inTransaction(db, [&] {
            // Runs inside the link's transaction, so a link that fails does not leave a newly made
            // customer behind.
            customerId = customerFor(db, name, phone, countryCode);
            const QString code = Imei::cleaned(deviceCode);
            // Each repair has one link row, and linking again replaces all three values. A second
            // call with no usable phone therefore clears the customer set by the first.
            Statement st(db, "INSERT INTO repair_links (repairId, customerId, imei, underWarranty) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (repairId) DO UPDATE SET customerId = excluded.customerId, "
                             "imei = excluded.imei, underWarranty = excluded.underWarranty");
            st.bind(repairId);
            // customerFor() says "none" with 0, which is no customer's id and must be stored as
            // NULL.
            if (customerId)
                st.bind(customerId);
            else
                st.bindNull();
            if (code.isEmpty())
                st.bindNull();
            else
                st.bind(code);
            st.bind(qint64(underWarranty ? 1 : 0)).run();
        });
        return customerId;
    });
}

QFuture<qint64> Customers::linkExistingRepairs(QString countryCode)
{
    return m_source.run([this, countryCode] {
        DbConnection &db = m_source.writeConnection();
        qint64 linked = 0;
        inTransaction(db, [&] {
            {
                // The mark's presence alone counts, not its value. The return leaves only the
                // inner function, so `linked` is still 0 and is what the caller gets.
                Statement done(db, "SELECT value FROM shop_terms WHERE name = 'customersLinked'");
                if (done.next())
                    return;
            }
            // Newest first: the first repair of a number names its customer.
            QHash<QString, qint64> byKey;
            Statement repairs(db, "SELECT id, customerName, customerPhone FROM repairs ORDER BY date DESC, id DESC");
            while (repairs.next()) {
                const QString key = Customer::normalPhone(repairs.text(2), countryCode);
                // Repairs without a usable number are passed over and get no link row here.
                if (key.isEmpty())
                    continue;
                // A key not met yet gives 0. Three repairs under one number thus call
                // customerFor() once, for the newest, and the older two take the id from the hash.
                qint64 customerId = byKey.value(key);
                if (!customerId) {
                    customerId = customerFor(db, repairs.text(1), repairs.text(2), countryCode);
                    byKey.insert(key, customerId);
                }
                // A link that linkRepair() already made is kept along with its device code and
                // warranty flag. It then reports no change, so only new links are counted.
                Statement link(db, "INSERT INTO repair_links (repairId, customerId) VALUES (?, ?) "
                                   "ON CONFLICT (repairId) DO NOTHING");
                link.bind(repairs.integer(0)).bind(customerId).run();
                linked += link.changes();
            }
            // Written in the same transaction as the links: if anything fails on the way, the mark
            // is not set without them and a later call starts over.
            Statement mark(db, "INSERT INTO shop_terms (name, value) VALUES ('customersLinked', 1) "
                               "ON CONFLICT (name) DO NOTHING");
            mark.run();
        });
        return linked;
    });
}
