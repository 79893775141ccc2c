// The drawer job. A movement joins the session open when it is written; one
// written while none is open joins the next session opened. A close stamps its
// session once: the figures of a closed session never change again.
#include "drawer.h"

#include "data_source.h"
#include "db_connection.h"
#include "product.h"
#include "statement_reads.h"
#include "tickets.h"

#include <cmath>

namespace
{

// readSession reads these columns by position, so the two must change together. The trailing space
// lets callers append WHERE or ORDER BY.
const char *const sessionColumns =
    "SELECT id, opened, openingFloat, closed, expected, counted, countedAmount, difference FROM drawer_sessions ";

DrawerSession readSession(const Statement &st)
{
    DrawerSession s;
    s.id = st.integer(0);
    s.opened = Moment::tryFromText(st.utf8(1)).value_or(Moment());
    s.openingFloat = readNumber(st, 2);
    // A NULL here leaves closed unset, while an unreadable opening time above falls back to a
    // default Moment.
    if (st.kind(3) == CellKind::Text)
        s.closed = Moment::tryFromText(st.utf8(3));
    s.expected = readNumber(st, 4);
    s.counted = st.kind(5) == CellKind::Text ? st.text(5) : QString();
    s.countedAmount = readNumber(st, 6);
    s.difference = readNumber(st, 7);
    return s;
}

std::optional<DrawerSession> sessionById(DbConnection &db, qint64 id)
{
    Statement st(db, QByteArray(sessionColumns) + "WHERE id = ?");
    st.bind(id);
    if (!st.next())
        return std::nullopt;
    return readSession(st);
}

// Takes the amount as a positive figure, before payout negates it. Finiteness is tested first
// because NaN and infinity have no value in cents; the test in cents also refuses a positive
// amount too small to make one.
void checkAmount(double amount)
{
    if (!std::isfinite(amount) || Money::toCents(amount) <= 0 || amount > Product::maxAmount)
        throw DataError(DataError::Kind::PaymentMismatch, QStringLiteral("amount %1").arg(amount));
}

// Must run inside the caller's transaction, so that the session found open is still open when the
// row is written. With no open session drawerId stays NULL, which is what openSession later looks
// for. The ticketId column is not set, so movements shows no ticket number for these rows.
void addMovement(DbConnection &db, const Moment &when, const QString &kind, const QString &method, double amount,
                 std::optional<qint64> repairId, std::optional<qint64> customerId, const QString &note)
{
    Statement st(db, "INSERT INTO payments (date, kind, method, amount, repairId, customerId, drawerId, note) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    st.bind(when.toText()).bind(kind).bind(method).bind(amount);
    // Parameters are numbered by the order of the bind calls, so an absent value must be bound as
    // NULL; skipping it would shift all later values by one.
    repairId ? st.bind(*repairId) : st.bindNull();
    customerId ? st.bind(*customerId) : st.bindNull();
    const std::optional<qint64> drawer = Tickets::openDrawer(db);
    drawer ? st.bind(*drawer) : st.bindNull();
    note.isEmpty() ? st.bindNull() : st.bind(note);
    st.run();
}

} // namespace

// Runs the same condition over payments, ticket lines and tickets. `where` becomes part of the
// SQL, so it holds only column names and placeholders, with the values passed separately: drawerId
// is bound first, then args in order. The column names must be unprefixed and exist in both
// payments and tickets. openingFloat is not filled in here; callers that need it set it from the
// session.
DrawerFigures Drawer::figures(DbConnection &db, const QByteArray &where, const QList<QString> &args,
                              std::optional<qint64> drawerId)
{
    DrawerFigures f;
    auto bindAll = [&](Statement &st) {
        if (drawerId)
            st.bind(*drawerId);
        for (const QString &arg : args)
            st.bind(arg);
    };
    {
        Statement st(db, "SELECT kind, method, SUM(amount) FROM payments WHERE " + where +
                             " GROUP BY kind, method ORDER BY kind, method");
        bindAll(st);
        // Totals per method are added in whole cents, so that adding several kinds does not build
        // up floating-point error. Outgoing rows reduce them: cash sales of 100 and a payout
        // stored as -15 leave 85 for cash.
        QHash<QString, qint64> perMethod;
        while (st.next()) {
            const QString kind = st.text(0);
            const QString method = st.text(1);
            const double sum = readNumber(st, 2);
            perMethod[method] += Money::toCents(sum);
            const bool isCash = method == Money::cash;
            // Splits up the cash alone. Money going out is stored negative, so subtracting it
            // gives a positive figure: a payout of -15 adds 15 to cashPayouts.
            if (kind == Money::saleKind && isCash)
                f.cashSales += sum;
            else if (kind == Money::repairKind && isCash)
                f.cashRepairs += sum;
            else if (kind == Money::accountKind && isCash)
                f.cashAccountPayments += sum;
            else if (kind == Money::refundKind && isCash)
                f.cashRefunds -= sum;
            else if (kind == Money::payoutKind && isCash)
                f.cashPayouts -= sum;
            // These totals cover every method, so a cash repair payment counts here as well as in
            // cashRepairs.
            if (kind == Money::repairKind)
                f.repairs += sum;
            else if (kind == Money::refundKind)
                f.refunds -= sum;
            else if (kind == Money::accountKind)
                f.accountPayments += sum;
        }
        // Walks the fixed list to give the methods a stable order; those without a movement are
        // left out.
        for (const QString &method : Money::methods)
            if (perMethod.contains(method))
                f.perMethod.append({method, Money::fromCents(perMethod.value(method))});
    }
    {
        // The joined tables share column names (sales has a date too), so the condition is
        // rewritten to point at the ticket: "date >= ? AND date < ?" becomes "t.date >= ? AND
        // t.date < ?". The replacement is purely textual and touches every occurrence. A sale
        // whose product is gone, or has no category, is grouped under the empty name.
        Statement st(db, "SELECT COALESCE(p.category, ''), SUM(s.sellingPrice * s.quantity) FROM tickets t "
                         "JOIN ticket_lines l ON l.ticketId = t.id JOIN sales s ON s.id = l.saleId "
                         "LEFT JOIN products p ON p.id = s.productId WHERE " +
                             QByteArray(where).replace("drawerId", "t.drawerId").replace("date", "t.date") +
                             " GROUP BY COALESCE(p.category, '') ORDER BY 1");
        bindAll(st);
        while (st.next())
            f.perCategory.append({st.text(0), readNumber(st, 1)});
    }
    {
        Statement st(db, "SELECT COUNT(*) FROM tickets WHERE " + where);
        bindAll(st);
        f.tickets = readCount(st);
    }
    return f;
}

QFuture<DrawerSession> Drawer::openSession(double openingFloat, Moment when)
{
    return m_source.run([this, openingFloat, when] {
        // Zero is a valid float, so checkAmount, which refuses it, is not used.
        if (!std::isfinite(openingFloat) || openingFloat < 0 || openingFloat > Product::maxAmount)
            throw DataError(DataError::Kind::TooLarge, QStringLiteral("float %1").arg(openingFloat));
        DbConnection &db = m_source.writeConnection();
        qint64 id = 0;
        inTransaction(db, [&] {
            // The test and the insert share one write transaction, so two openings at the same
            // time cannot both find the drawer free.
            if (Tickets::openDrawer(db))
                throw DataError(DataError::Kind::DrawerOpen, QStringLiteral("a session is open"));
            Statement st(db, "INSERT INTO drawer_sessions (opened, openingFloat) VALUES (?, ?) RETURNING id");
            st.bind(when.toText()).bind(openingFloat);
            if (!st.next())
                throw DataError(DataError::Kind::Storage, QStringLiteral("session not written"));
            id = st.integer(0);
            // Steps past the returned row, so the insert has finished before the updates below.
            st.run();
            // Takes in the payments and tickets written while no session was open, so they count
            // in this session's expected cash. Being in the same transaction, they join only if
            // the session itself is stored.
            Statement(db, "UPDATE payments SET drawerId = ? WHERE drawerId IS NULL").bind(id).run();
            Statement(db, "UPDATE tickets SET drawerId = ? WHERE drawerId IS NULL").bind(id).run();
        });
        return sessionById(db, id).value_or(DrawerSession{});
    });
}

QFuture<std::optional<DrawerSession>> Drawer::currentSession()
{
    return m_source.run([this]() -> std::optional<DrawerSession> {
        DbConnection &db = m_source.connection();
        const std::optional<qint64> open = Tickets::openDrawer(db);
        if (!open)
            return std::nullopt;
        return sessionById(db, *open);
    });
}

QFuture<DrawerSession> Drawer::closeSession(qint64 sessionId, QString countedText, double counted, Moment when)
{
    return m_source.run([this, sessionId, countedText, counted, when] {
        if (!std::isfinite(counted) || counted < 0 || counted > Product::maxAmount)
            throw DataError(DataError::Kind::TooLarge, QStringLiteral("counted %1").arg(counted));
        DbConnection &db = m_source.writeConnection();
        // The figures are summed and stored in one write transaction, so no payment can slip in
        // between the sum and the close.
        inTransaction(db, [&] {
            const std::optional<DrawerSession> session = sessionById(db, sessionId);
            if (!session || !session->isOpen())
                throw DataError(DataError::Kind::DrawerClosed, QStringLiteral("session %1").arg(sessionId));
            DrawerFigures f = figures(db, "drawerId = ?", {}, sessionId);
            // figures leaves the float out, so it has to be set before expectedCash is asked.
            f.openingFloat = session->openingFloat;
            const double expected = f.expectedCash();
            // Subtracting in cents keeps the result exact. Counting 120.50 against an expected
            // 121.00 gives -0.50, so a negative difference means cash is short.
            const double difference = Money::fromCents(Money::toCents(counted) - Money::toCents(expected));
            Statement st(db, "UPDATE drawer_sessions SET closed = ?, expected = ?, counted = ?, countedAmount = ?, "
                             "difference = ? WHERE id = ? AND closed IS NULL");
            // countedText goes to the counted column and the number to countedAmount, in the order
            // of the placeholders.
            st.bind(when.toText()).bind(expected).bind(countedText).bind(counted).bind(difference).bind(sessionId);
            st.run();
            // The update matches only a session not yet closed; if it changes nothing, the throw
            // rolls the transaction back and the stored figures stay as they were.
            if (st.changes() == 0)
                throw DataError(DataError::Kind::DrawerClosed, QStringLiteral("session %1").arg(sessionId));
        });
        return sessionById(db, sessionId).value_or(DrawerSession{});
    });
}

QFuture<QList<DrawerSession>> Drawer::sessions(int first)
{
    return m_source.run([this, first] {
        // Ids grow with each opening, so descending order lists the newest sessions first.
        Statement st(m_source.connection(), QByteArray(sessionColumns) + "ORDER BY id DESC LIMIT ?");
        st.bind(qint64(first));
        QList<DrawerSession> out;
        while (st.next())
            out.append(readSession(st));
        return out;
    });
}

QFuture<DrawerFigures> Drawer::sessionFigures(qint64 sessionId)
{
    return m_source.run([this, sessionId] {
        DbConnection &db = m_source.connection();
        // Summed afresh from the payments rather than read from the stored close, so it works for
        // an open session as well.
        DrawerFigures f = figures(db, "drawerId = ?", {}, sessionId);
        if (const std::optional<DrawerSession> session = sessionById(db, sessionId))
            f.openingFloat = session->openingFloat;
        return f;
    });
}

QFuture<DrawerFigures> Drawer::dayFigures(Moment day)
{
    return m_source.run([this, day] {
        const auto [start, end] = dayRange(day);
        // The range includes its start and excludes its end, so a movement at the boundary falls
        // in one day only. Movements count by date, whatever session they joined, and no opening
        // float is set.
        return figures(m_source.connection(), "date >= ? AND date < ?", {start, end}, std::nullopt);
    });
}

QFuture<void> Drawer::payRepair(qint64 repairId, double amount, QString method, Moment when)
{
    return m_source.run([this, repairId, amount, method, when] {
        checkAmount(amount);
        // The account method is refused because a payment here has to arrive by one of the other
        // methods; payOnAccount applies the same rule.
        if (!Money::methods.contains(method) || method == Money::account)
            throw DataError(DataError::Kind::PaymentMismatch, QStringLiteral("method %1").arg(method));
        DbConnection &db = m_source.writeConnection();
        inTransaction(db, [&] {
            // Both columns move by the same amount, so their sum is unchanged: 30 paid and 70
            // remaining become 80 and 20 after a payment of 50.
            Statement st(db, "UPDATE repairs SET paidAmount = paidAmount + ?, remainingAmount = remainingAmount - ? "
                             "WHERE id = ?");
            st.bind(amount).bind(amount).bind(repairId).run();
            // No changed row means there is no such repair; throwing here keeps a movement from
            // being recorded for it.
            if (st.changes() == 0)
                throw DataError(DataError::Kind::NotSaved, QStringLiteral("repair %1").arg(repairId));
            addMovement(db, when, Money::repairKind, method, amount, repairId, std::nullopt, {});
        });
    });
}

QFuture<void> Drawer::payOnAccount(qint64 customerId, double amount, QString method, Moment when)
{
    return m_source.run([this, customerId, amount, method, when] {
        checkAmount(amount);
        if (!Money::methods.contains(method) || method == Money::account)
            throw DataError(DataError::Kind::PaymentMismatch, QStringLiteral("method %1").arg(method));
        DbConnection &db = m_source.writeConnection();
        // The movement, with the customer's id, is the only row written; no customer or sale row
        // is updated.
        inTransaction(db, [&] { addMovement(db, when, Money::accountKind, method, amount, std::nullopt, customerId, {}); });
    });
}

QFuture<void> Drawer::payout(double amount, QString note, Moment when)
{
    return m_source.run([this, amount, note, when] {
        checkAmount(amount);
        DbConnection &db = m_source.writeConnection();
        // The caller gives a positive amount and the row stores it negated, always as cash, so
        // sums over payments go down by it.
        inTransaction(db, [&] { addMovement(db, when, Money::payoutKind, Money::cash, -amount, std::nullopt, std::nullopt, note); });
    });
}

QFuture<QList<MoneyMovement>> Drawer::movements(DataExport::Span span)
{
    return m_source.run([this, span] {
        Statement st(m_source.connection(),
                     "SELECT p.id, p.date, p.kind, p.method, p.amount, t.number, p.repairId, p.customerId "
                     "FROM payments p LEFT JOIN tickets t ON t.id = p.ticketId WHERE p.date >= ? AND p.date < ? "
                     "ORDER BY p.date, p.id");
        // An empty bound leaves that side open. Dates compare as text, so "0000" sorts before
        // them, and "9999-99" sorts even after "9999-12-31", since 9 is greater than 1 at the
        // first digit of the month. The until bound itself is excluded.
        st.bind(span.from.isEmpty() ? QStringLiteral("0000") : span.from)
            .bind(span.until.isEmpty() ? QStringLiteral("9999-99") : span.until);
        QList<MoneyMovement> out;
        while (st.next()) {
            MoneyMovement m;
            m.id = st.integer(0);
            m.date = Moment::tryFromText(st.utf8(1)).value_or(Moment());
            m.kind = st.text(2);
            m.method = st.text(3);
            m.amount = readNumber(st, 4);
            // The ticket number is NULL for a movement without a ticket, which the LEFT JOIN keeps
            // in the list; this and the two ids below are then left unset instead of reading as 0.
            if (st.kind(5) == CellKind::Integer)
                m.ticketNumber = st.integer(5);
            if (st.kind(6) == CellKind::Integer)
                m.repairId = st.integer(6);
            if (st.kind(7) == CellKind::Integer)
                m.customerId = st.integer(7);
            out.append(m);
        }
        return out;
    });
}
