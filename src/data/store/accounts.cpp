// The accounts job. The sums run on the payments' customer index and the
// repairs' links; the statement's running balance is added up in cents.
#include "accounts.h"

#include "data_source.h"
#include "db_connection.h"
#include "statement_reads.h"

#include <algorithm>

// Each sum is turned into cents before they are combined. With 100.00 taken on account, 30.00 paid
// and 20.50 open on repairs: 10000 - 3000 + 2050 = 9050, so 90.50. SUM over no rows is NULL, which
// COALESCE makes 0; a customer without payments or repairs, or an unknown id, therefore has a
// balance of 0.
double Accounts::balanceOf(DbConnection &db, qint64 customerId)
{
    Statement st(db, "SELECT "
                     "(SELECT COALESCE(SUM(amount), 0) FROM payments WHERE customerId = ?1 AND method = ?2), "
                     "(SELECT COALESCE(SUM(amount), 0) FROM payments WHERE customerId = ?1 AND kind = ?3), "
                     "(SELECT COALESCE(SUM(r.remainingAmount), 0) FROM repair_links l JOIN repairs r ON r.id = "
                     "l.repairId WHERE l.customerId = ?1 AND r.remainingAmount > 0)");
    st.bind(customerId).bind(Money::account).bind(Money::accountKind);
    if (!st.next())
        return 0.0;
    return Money::fromCents(Money::toCents(readNumber(st, 0)) - Money::toCents(readNumber(st, 1)) +
                            Money::toCents(readNumber(st, 2)));
}

// Tells two cases apart: a customer whose limit is NULL gives nullopt, while an id with no row
// throws CustomerNotFound.
std::optional<double> Accounts::creditLimitOf(DbConnection &db, qint64 customerId)
{
    Statement st(db, "SELECT creditLimit FROM customers WHERE id = ?");
    st.bind(customerId);
    if (!st.next())
        throw DataError(DataError::Kind::CustomerNotFound, QStringLiteral("customer %1").arg(customerId));
    if (st.kind(0) == CellKind::Null)
        return std::nullopt;
    return readNumber(st, 0);
}

QFuture<double> Accounts::balance(qint64 customerId)
{
    // The job captures `this`, so the Accounts object must outlive it.
    return m_source.run([this, customerId] { return balanceOf(m_source.connection(), customerId); });
}

QFuture<AccountStatement> Accounts::statement(qint64 customerId)
{
    return m_source.run([this, customerId] {
        DbConnection &db = m_source.connection();
        AccountStatement out;
        out.customerId = customerId;
        {
            // The LEFT JOIN keeps payments that have no ticket. One query with OR, rather than
            // two, lists a payment once even if it meets both conditions.
            Statement st(db, "SELECT p.date, p.kind, p.method, p.amount, t.number FROM payments p "
                             "LEFT JOIN tickets t ON t.id = p.ticketId "
                             "WHERE p.customerId = ?1 AND (p.method = ?2 OR p.kind = ?3) ORDER BY p.date, p.id");
            st.bind(customerId).bind(Money::account).bind(Money::accountKind);
            while (st.next()) {
                AccountLine line;
                // A date that cannot be read becomes a default Moment instead of dropping the
                // line, so its amount still counts in the balance.
                line.date = Moment::tryFromText(st.utf8(0)).value_or(Moment());
                line.kind = st.text(1);
                line.method = st.text(2);
                const double amount = readNumber(st, 3);
                // A payment on account lowers what is owed; a sale or a return
                // on account moves it by its own amount.
                line.amount = line.kind == Money::accountKind ? -amount : amount;
                // Without a ticket the joined number is NULL, which integer() would return as 0,
                // so the kind is checked first.
                if (st.kind(4) == CellKind::Integer)
                    line.ticketNumber = st.integer(4);
                out.lines.append(line);
            }
        }
        {
            // Only repairs with something left to pay are listed, the same condition balanceOf
            // uses.
            Statement st(db, "SELECT r.date, r.id, r.remainingAmount FROM repair_links l JOIN repairs r ON r.id = "
                             "l.repairId WHERE l.customerId = ? AND r.remainingAmount > 0 ORDER BY r.date, r.id");
            st.bind(customerId);
            while (st.next()) {
                AccountLine line;
                line.date = Moment::tryFromText(st.utf8(0)).value_or(Moment());
                line.kind = Money::repairKind;
                line.repairId = st.integer(1);
                line.amount = readNumber(st, 2);
                out.lines.append(line);
            }
        }
        // The payments and the repairs are each in order already, but one list follows the other.
        // Being stable, the sort keeps lines of equal date as they were added: payments before
        // repairs, each by id.
        std::stable_sort(out.lines.begin(), out.lines.end(),
                         [](const AccountLine &a, const AccountLine &b) { return a.date < b.date; });
        // Runs after the sort, since each balance includes all the lines above it. Amounts of
        // 50.00, -20.00 and 10.00 give balances of 50.00, 30.00 and 40.00; the last is also the
        // statement's balance.
        qint64 running = 0;
        for (AccountLine &line : out.lines) {
            running += Money::toCents(line.amount);
            line.balance = Money::fromCents(running);
        }
        out.balance = Money::fromCents(running);
        return out;
    });
}

// Combines the sums as balanceOf does, but over all customers at once, so one customer's credit
// lowers the total. Repairs are summed from their own table without repair_links, so each open
// repair counts once, linked or not.
QFuture<double> Accounts::totalOwed()
{
    return m_source.run([this] {
        Statement st(m_source.connection(),
                     "SELECT "
                     "(SELECT COALESCE(SUM(amount), 0) FROM payments WHERE customerId IS NOT NULL AND method = ?1), "
                     "(SELECT COALESCE(SUM(amount), 0) FROM payments WHERE customerId IS NOT NULL AND kind = ?2), "
                     "(SELECT COALESCE(SUM(remainingAmount), 0) FROM repairs WHERE remainingAmount > 0)");
        st.bind(Money::account).bind(Money::accountKind);
        if (!st.next())
            return 0.0;
        return Money::fromCents(Money::toCents(readNumber(st, 0)) - Money::toCents(readNumber(st, 1)) +
                                Money::toCents(readNumber(st, 2)));
    });
}
