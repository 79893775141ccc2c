#pragma once

#include "money.h"
#include "sale.h"

#include <QFuture>
#include <optional>

class DataSource;
class DbConnection;

// The tickets job: a basket written as one ticket (its units as rows of
// sales, its lines, its payments) in one transaction, tickets read back for
// their receipt, and what a return gives back.
class Tickets
{
public:
    explicit Tickets(DataSource &source) : m_source(source) {}

    // Writes the basket or nothing; yields the ticket as written. Throws
    // PaymentMismatch when the payments do not pay the total exactly (or a
    // part on account has no customer), BelowCost when a unit is sold below
    // its purchase price without the owner's leave, OutOfStock when a
    // product has fewer units than its line.
    QFuture<Ticket> recordBasket(Basket basket);
    QFuture<std::optional<Ticket>> ticketOfSale(qint64 saleId);
    QFuture<std::optional<Ticket>> ticketByNumber(qint64 number);

    // Inside the write transactions of the records job.
    // A single sale of the card: a ticket of one line, paid in cash.
    static void attachSingleSale(DbConnection &db, qint64 saleId, const Sale &sale);
    // Before the sale row `saleId` is deleted by a return: marks its line
    // returned and gives its price back by `method` (empty: cash; "ticket":
    // the ticket's own largest way of payment). A sale for a repair gives
    // nothing back.
    static void recordReturn(DbConnection &db, qint64 saleId, const QString &method, const Moment &when);
    // The drawer session open now, if any.
    static std::optional<qint64> openDrawer(DbConnection &db);
    static std::optional<Ticket> readTicket(DbConnection &db, qint64 ticketId);

    // Refers to the ticket's own method in recordReturn.
    static inline const QString ticketMethod = QStringLiteral("ticket");

private:
    DataSource &m_source;
};
