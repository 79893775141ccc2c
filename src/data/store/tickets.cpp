// The tickets job. Every write is one transaction; stock falls by one
// conditional statement per line, never read then written.
#include "tickets.h"

#include "accounts.h"
#include "data_source.h"
#include "db_connection.h"
#include "product.h"
#include "statement_reads.h"

namespace
{

// Keeps a NULL reference apart from an id: integer() alone would turn NULL into 0.
std::optional<qint64> optionalInteger(const Statement &st, int column)
{
    if (st.kind(column) != CellKind::Integer)
        return std::nullopt;
    return st.integer(column);
}

// Writes one movement of money: sales pass the amount as it is, recordReturn() passes it negated.
// It opens no transaction, so the row belongs to the caller's.
qint64 insertPayment(DbConnection &db, const Moment &when, const QString &kind, const QString &method, double amount,
                     std::optional<qint64> ticketId, std::optional<qint64> customerId,
                     std::optional<qint64> drawerId)
{
    Statement st(db, "INSERT INTO payments (date, kind, method, amount, ticketId, customerId, drawerId) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)");
    st.bind(when.toText()).bind(kind).bind(method).bind(amount);
    // Both branches bind something, so the parameters after this one keep their places when an id
    // is absent.
    ticketId ? st.bind(*ticketId) : st.bindNull();
    customerId ? st.bind(*customerId) : st.bindNull();
    drawerId ? st.bind(*drawerId) : st.bindNull();
    st.run();
    return st.lastInsertId();
}

// The next number, from the file itself: two counters writing one file never
// take the same (the second would fail on the unique number, writing nothing).
qint64 insertTicket(DbConnection &db, const Moment &when, double listTotal, double total,
                    std::optional<qint64> customerId, std::optional<qint64> drawerId)
{
    // The number comes from one counter row that each writer raises in one
    // statement: a second counter on a server waits for the first's row and
    // takes the next number, where reading the largest number and adding one
    // would give both the same. The row starts from the tickets already kept.
    qint64 number = 1;
    // Does its work once, when the counter row is missing; later calls meet the conflict and
    // change nothing. With no tickets the row starts at 0 and the first ticket gets 1; with
    // tickets up to 57 the next gets 58. "WHERE true" is needed by SQLite's parser, which would
    // otherwise read the ON of ON CONFLICT as a join condition.
    Statement(db, "INSERT INTO shop_terms (name, value) SELECT 'ticket_number', COALESCE(MAX(number), 0) FROM tickets WHERE true "
                  "ON CONFLICT (name) DO NOTHING")
        .run();
    {
        // RETURNING hands back the raised value from the same statement. The raise belongs to the
        // caller's transaction, so a sale that is rolled back gives its number back too.
        Statement st(db, "UPDATE shop_terms SET value = value + 1 WHERE name = 'ticket_number' RETURNING value");
        if (!st.next())
            throw DataError(DataError::Kind::Storage, QStringLiteral("no ticket number"));
        number = st.integer(0);
    }
    Statement st(db, "INSERT INTO tickets (number, date, listTotal, total, customerId, drawerId) "
                     "VALUES (?, ?, ?, ?, ?, ?) RETURNING id");
    st.bind(number).bind(when.toText()).bind(listTotal).bind(total);
    customerId ? st.bind(*customerId) : st.bindNull();
    drawerId ? st.bind(*drawerId) : st.bindNull();
    if (!st.next())
        throw DataError(DataError::Kind::Storage, QStringLiteral("ticket not written"));
    const qint64 id = st.integer(0);
    st.run();
    return id;
}

void insertLine(DbConnection &db, qint64 ticketId, qint64 saleId, qint64 productId, const QString &name,
                double listPrice, double paid)
{
    Statement(db, "INSERT INTO ticket_lines (ticketId, saleId, productId, productName, listPrice, pricePaid) "
                  "VALUES (?, ?, ?, ?, ?, ?)")
        .bind(ticketId)
        .bind(saleId)
        .bind(productId)
        .bind(name)
        .bind(listPrice)
        .bind(paid)
        .run();
}

} // namespace

// MAX over no rows still yields one row, holding NULL, which becomes nullopt: no drawer is open.
// If several are open, the newest id wins.
std::optional<qint64> Tickets::openDrawer(DbConnection &db)
{
    Statement st(db, "SELECT MAX(id) FROM drawer_sessions WHERE closed IS NULL");
    return st.next() ? optionalInteger(st, 0) : std::nullopt;
}

QFuture<Ticket> Tickets::recordBasket(Basket basket)
{
    // The job holds its own copy of the basket, because the caller may have moved on by the time
    // it runs. The checks that need no stored data come first, so a basket they refuse never
    // reaches the database.
    return m_source.run([this, basket] {
        if (basket.lines.isEmpty())
            throw DataError(DataError::Kind::PaymentMismatch, QStringLiteral("empty basket"));
        // Every unit on its own, at its line's price; the basket's reduction
        // is shared over them to the cent.
        QList<qint64> unitCents;
        // For each unit, the index of its line, in step with unitCents. Two units at 10.00 and one
        // at 5.00 give unitCents 1000, 1000, 500 and unitLine 0, 0, 1.
        QList<qsizetype> unitLine;
        for (qsizetype i = 0; i < basket.lines.size(); ++i) {
            const BasketLine &line = basket.lines[i];
            // The upper limit on the quantity also bounds the loop below, which adds one entry for
            // each unit.
            if (line.quantity < 1 || line.quantity > Product::maxQuantity || line.price < 0 ||
                line.price > Product::maxAmount)
                throw DataError(DataError::Kind::TooLarge, QStringLiteral("line %1").arg(i));
            for (qint64 u = 0; u < line.quantity; ++u) {
                unitCents.append(Money::toCents(line.price));
                unitLine.append(i);
            }
        }
        // The result is used in step with unitCents, one paid amount for each unit. No value means
        // the reduction cannot be shared, and the basket is refused.
        const std::optional<QList<qint64>> paid = Money::shareReduction(unitCents, Money::toCents(basket.reduction));
        if (!paid)
            throw DataError(DataError::Kind::PaymentMismatch, QStringLiteral("reduction beyond the total"));
        const double total = basket.total();
        if (!Money::paysExactly(basket.payments, total))
            throw DataError(DataError::Kind::PaymentMismatch, QStringLiteral("payments do not add up to the total"));
        // Kept apart from the sum so that an account part of 0.00 still requires a customer.
        bool onAccount = false;
        qint64 onAccountCents = 0;
        for (const Money::PaymentPart &part : basket.payments)
            if (part.method == Money::account) {
                onAccount = true;
                onAccountCents += Money::toCents(part.amount);
            }
        // The credit check in the transaction reads *basket.customerId without testing it again
        // and relies on this.
        if (onAccount && !basket.customerId)
            throw DataError(DataError::Kind::PaymentMismatch, QStringLiteral("on account without a customer"));

        DbConnection &db = m_source.writeConnection();
        // Taken once, so the ticket, its sales and its payments carry the same time.
        const Moment when = basket.date.isValid() ? basket.date : Moment::now();
        qint64 ticketId = 0;
        // From the stock to the payments, everything is one unit of work: an error on the last
        // line must also undo the stock taken for the first.
        inTransaction(db, [&] {
            if (onAccount) {
                // The limit is checked against the balance as stored now.
                const std::optional<double> limit = Accounts::creditLimitOf(db, *basket.customerId);
                // Compared in cents, with this basket's part added because its payments are not
                // stored yet. With a limit of 500.00 and a balance of 450.00, a further 60.00
                // gives 51000 > 50000 and is refused, while 50.00 just reaches the limit and
                // passes. A customer without a limit is not checked.
                if (limit && !basket.creditLimitAllowed &&
                    Money::toCents(Accounts::balanceOf(db, *basket.customerId)) + onAccountCents >
                        Money::toCents(*limit))
                    throw DataError(DataError::Kind::CreditLimit,
                                    QStringLiteral("customer %1").arg(*basket.customerId));
            }
            // May be empty; the ticket and its payments are then stored without a drawer.
            const std::optional<qint64> drawer = openDrawer(db);
            ticketId = insertTicket(db, when, basket.listTotal(), total, basket.customerId, drawer);
            for (const BasketLine &line : basket.lines) {
                // The test and the subtraction are one statement, so stock cannot fall below zero
                // between them. Lines for the same product add up: with 3 in stock and two lines
                // of 2, the first leaves 1 and the second matches no row.
                Statement take(db, "UPDATE products SET quantity = quantity - ? WHERE id = ? AND quantity >= ?");
                take.bind(line.quantity).bind(line.productId).bind(line.quantity).run();
                // Read before another write replaces the count. No row changed means either an
                // unknown product or too little stock; the query below just tells which.
                if (take.changes() == 0) {
                    Statement exists(db, "SELECT COUNT(*) FROM products WHERE id = ?");
                    exists.bind(line.productId);
                    throw DataError(readCount(exists) == 0 ? DataError::Kind::ProductNotFound
                                                           : DataError::Kind::OutOfStock,
                                    QStringLiteral("product %1").arg(line.productId));
                }
            }
            // The purchase price and the name as stored, not the copy's: a
            // price edited meanwhile still counts.
            QList<BasketLine> stored = basket.lines;
            // Changes the lines in place without adding or removing any, so the indexes in
            // unitLine still fit.
            for (BasketLine &line : stored) {
                Statement read(db, "SELECT purchasePrice, name FROM products WHERE id = ?");
                read.bind(line.productId);
                if (read.next()) {
                    line.purchasePrice = readNumber(read, 0);
                    line.productName = read.text(1);
                }
            }
            // Compares what each unit really brings in after its share of the reduction. A unit
            // listed at 1000 that cost 800 and ends at 750 is refused; one sold at exactly its
            // cost passes. All units are tested before the first sales row is written.
            if (!basket.belowCostAllowed)
                for (qsizetype u = 0; u < paid->size(); ++u)
                    if ((*paid)[u] < Money::toCents(stored[unitLine[u]].purchasePrice))
                        throw DataError(DataError::Kind::BelowCost,
                                        QStringLiteral("product %1").arg(stored[unitLine[u]].productId));
            // One sales row for each unit, with quantity 1, because units of the same line can
            // differ by a cent after the reduction and each can be returned by its own sale id.
            for (qsizetype u = 0; u < paid->size(); ++u) {
                const BasketLine &line = stored[unitLine[u]];
                const double price = Money::fromCents((*paid)[u]);
                Statement sale(db, "INSERT INTO sales (productId, productName, purchasePrice, sellingPrice, profit, "
                                   "date, quantity, isForRepair) VALUES (?, ?, ?, ?, ?, ?, 1, 0)");
                // The profit is subtracted in whole cents, so no binary rounding residue is
                // stored. It is negative when a sale below cost was allowed.
                sale.bind(line.productId)
                    .bind(line.productName)
                    .bind(line.purchasePrice)
                    .bind(price)
                    .bind(Money::fromCents((*paid)[u] - Money::toCents(line.purchasePrice)))
                    .bind(when.toText())
                    .run();
                // Read before insertLine(), whose own insert would replace the connection's last
                // id.
                const qint64 saleId = sale.lastInsertId();
                insertLine(db, ticketId, saleId, line.productId, line.productName, line.listPrice, price);
                // The customer's page lists what they bought.
                if (basket.customerId)
                    Statement(db, "INSERT INTO sale_links (saleId, customerId) VALUES (?, ?)")
                        .bind(saleId)
                        .bind(*basket.customerId)
                        .run();
            }
            // A basket paid in several parts gets one row for each part. Passing the amount
            // through cents stores it without fractions of a cent.
            for (const Money::PaymentPart &part : basket.payments)
                insertPayment(db, when, Money::saleKind, part.method, Money::fromCents(Money::toCents(part.amount)),
                              ticketId, basket.customerId, drawer);
        });
        // The caller gets the ticket as stored, with its number and the names from the products
        // table, not a copy built from the basket.
        const std::optional<Ticket> written = readTicket(m_source.connection(), ticketId);
        if (!written)
            throw DataError(DataError::Kind::Storage, QStringLiteral("ticket %1 not read back").arg(ticketId));
        return *written;
    });
}

std::optional<Ticket> Tickets::readTicket(DbConnection &db, qint64 ticketId)
{
    Ticket ticket;
    {
        Statement st(db, "SELECT id, number, date, total, customerId FROM tickets WHERE id = ?");
        st.bind(ticketId);
        if (!st.next())
            return std::nullopt;
        ticket.id = st.integer(0);
        ticket.number = st.integer(1);
        // A date that cannot be parsed becomes a default Moment, so the rest of the ticket can
        // still be shown.
        ticket.date = Moment::tryFromText(st.utf8(2)).value_or(Moment());
        ticket.total = readNumber(st, 3);
        ticket.customerId = optionalInteger(st, 4);
    }
    {
        Statement st(db, "SELECT saleId, productId, productName, listPrice, pricePaid, returned FROM ticket_lines "
                         "WHERE ticketId = ? ORDER BY id");
        st.bind(ticketId);
        while (st.next()) {
            TicketLine line;
            line.returned = st.integer(5) != 0;
            // A returned line gives 0 in place of the stored sale id, so an id is passed on just
            // for units that have not come back.
            line.saleId = line.returned ? 0 : st.integer(0);
            line.productId = st.integer(1);
            line.productName = st.text(2);
            line.listPrice = readNumber(st, 3);
            line.pricePaid = readNumber(st, 4);
            ticket.lines.append(line);
        }
    }
    {
        // Refunds carry the same ticketId but another kind. Leaving them out keeps the list to
        // what was paid at the sale.
        Statement st(db, "SELECT method, amount FROM payments WHERE ticketId = ? AND kind = ? ORDER BY id");
        st.bind(ticketId).bind(Money::saleKind);
        while (st.next())
            ticket.payments.append({st.text(0), readNumber(st, 1)});
    }
    return ticket;
}

QFuture<std::optional<Ticket>> Tickets::ticketOfSale(qint64 saleId)
{
    return m_source.run([this, saleId]() -> std::optional<Ticket> {
        DbConnection &db = m_source.connection();
        // A sale without a ticket, such as one made for a repair, gives no value. A returned one
        // is still found, because recordReturn() marks its line and leaves the saleId in place.
        Statement st(db, "SELECT ticketId FROM ticket_lines WHERE saleId = ?");
        st.bind(saleId);
        if (!st.next())
            return std::nullopt;
        return readTicket(db, st.integer(0));
    });
}

QFuture<std::optional<Ticket>> Tickets::ticketByNumber(qint64 number)
{
    return m_source.run([this, number]() -> std::optional<Ticket> {
        DbConnection &db = m_source.connection();
        // The number is the counter's value printed for people, not the row id, so the id has to
        // be looked up first.
        Statement st(db, "SELECT id FROM tickets WHERE number = ?");
        st.bind(number);
        if (!st.next())
            return std::nullopt;
        return readTicket(db, st.integer(0));
    });
}

// Gives a sale that is already stored its own ticket: one line and one cash payment, with no
// customer. It opens no transaction, so call it inside the one that wrote the sale.
void Tickets::attachSingleSale(DbConnection &db, qint64 saleId, const Sale &sale)
{
    if (sale.isForRepair)
        return;
    const std::optional<qint64> drawer = openDrawer(db);
    const Moment when = sale.date.isValid() ? sale.date : Moment::now();
    // Multiplied in cents: 19.99 three times is 1999 * 3 = 5997, stored as 59.97.
    const double total = Money::fromCents(Money::toCents(sale.sellingPrice) * sale.quantity);
    // The total serves as the list total too, as there is no reduction here.
    const qint64 ticketId = insertTicket(db, when, total, total, std::nullopt, drawer);
    insertLine(db, ticketId, saleId, sale.productId, sale.productName, sale.sellingPrice, sale.sellingPrice);
    insertPayment(db, when, Money::saleKind, Money::cash, total, ticketId, std::nullopt, drawer);
}

// Books the money going back for one sale. Stock is not touched here, and the checks that can
// throw come before the first write.
void Tickets::recordReturn(DbConnection &db, qint64 saleId, const QString &method, const Moment &when)
{
    double amount = 0.0;
    {
        // The amount comes from the sales row, so this must run while that row still exists. An
        // unknown sale or one made for a repair ends the job without a refund.
        Statement st(db, "SELECT sellingPrice * quantity, isForRepair FROM sales WHERE id = ?");
        st.bind(saleId);
        if (!st.next() || st.integer(1) != 0)
            return;
        amount = readNumber(st, 0);
    }
    std::optional<qint64> ticketId;
    std::optional<qint64> customerId;
    {
        Statement st(db, "SELECT t.id, t.customerId FROM ticket_lines l JOIN tickets t ON t.id = l.ticketId "
                         "WHERE l.saleId = ?");
        st.bind(saleId);
        // A sale without a ticket is still refunded; its payment is stored with no ticket and no
        // customer.
        if (st.next()) {
            ticketId = st.integer(0);
            customerId = optionalInteger(st, 1);
        }
    }
    QString by = method.isEmpty() ? Money::cash : method;
    // Pays back the way the ticket was paid. For a ticket split into 300.00 and 200.00 the method
    // of the 300.00 part is taken, and of two equal parts the one stored first. Without a ticket
    // or a payment it stays cash.
    if (by == ticketMethod) {
        by = Money::cash;
        if (ticketId) {
            Statement st(db, "SELECT method FROM payments WHERE ticketId = ? AND kind = ? "
                             "ORDER BY amount DESC, id ASC LIMIT 1");
            st.bind(*ticketId).bind(Money::saleKind);
            if (st.next())
                by = st.text(0);
        }
    }
    // Tested after the method has been settled, so one read from an old payment is checked like
    // one passed in.
    if (!Money::methods.contains(by))
        throw DataError(DataError::Kind::PaymentMismatch, QStringLiteral("unknown method"));
    // A refund on account changes a customer's balance, so there must be a customer to credit.
    if (by == Money::account && !customerId)
        throw DataError(DataError::Kind::PaymentMismatch, QStringLiteral("on account without a customer"));
    if (ticketId) {
        Statement(db, "UPDATE ticket_lines SET returned = 1 WHERE saleId = ?").bind(saleId).run();
    }
    // Stored negative, so a return of 25.00 adds -25.00 to the sums. It goes to the drawer open
    // now, which may not be the one that took the sale.
    insertPayment(db, when, Money::refundKind, by, -amount, ticketId, customerId, openDrawer(db));
}
