#include "money_tables.h"

#include "db_connection.h"

#include <QDebug>

// Every statement of the money tables, in the order they run.
const std::array<const char *, 9> MoneyTables::statements = {
    // One basket: its number is unique across every counter writing the file.
    "CREATE TABLE IF NOT EXISTS tickets ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "number INTEGER NOT NULL UNIQUE, "
    "date TEXT NOT NULL, "
    "listTotal REAL NOT NULL, "
    "total REAL NOT NULL, "
    "customerId INTEGER, "
    "drawerId INTEGER)",
    // One unit of a ticket, beside its row of sales.
    "CREATE TABLE IF NOT EXISTS ticket_lines ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "ticketId INTEGER NOT NULL, "
    "saleId INTEGER NOT NULL UNIQUE, "
    "productId INTEGER NOT NULL, "
    "productName TEXT NOT NULL, "
    "listPrice REAL NOT NULL, "
    "pricePaid REAL NOT NULL, "
    "returned INTEGER NOT NULL DEFAULT 0)",
    // Every movement of money: in above zero, out below.
    "CREATE TABLE IF NOT EXISTS payments ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "date TEXT NOT NULL, "
    "kind TEXT NOT NULL, "
    "method TEXT NOT NULL, "
    "amount REAL NOT NULL, "
    "ticketId INTEGER, "
    "repairId INTEGER, "
    "customerId INTEGER, "
    "drawerId INTEGER, "
    "note TEXT)",
    // A session of the drawer: the counted amount is kept as typed.
    "CREATE TABLE IF NOT EXISTS drawer_sessions ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "opened TEXT NOT NULL, "
    "openingFloat REAL NOT NULL, "
    "closed TEXT, "
    "expected REAL, "
    "counted TEXT, "
    "countedAmount REAL, "
    "difference REAL)",
    "CREATE INDEX IF NOT EXISTS idx_ticket_lines_ticket ON ticket_lines(ticketId)",
    "CREATE INDEX IF NOT EXISTS idx_tickets_drawer ON tickets(drawerId)",
    "CREATE INDEX IF NOT EXISTS idx_payments_date ON payments(date)",
    "CREATE INDEX IF NOT EXISTS idx_payments_drawer ON payments(drawerId)",
    "CREATE INDEX IF NOT EXISTS idx_payments_customer ON payments(customerId, date) WHERE customerId IS NOT NULL",
};

void MoneyTables::ensure(DbConnection &db)
{
    try {
        // Nothing is written where the tables are: counters starting at once
        // on a server would otherwise wait on each other's schema locks.
        const QList<QByteArray> present = db.tableNames();
        if (present.contains("tickets") && present.contains("ticket_lines") && present.contains("payments") &&
            present.contains("drawer_sessions"))
            return;
        // The schema's own lock: two counters creating them at once take turns.
        db.begin(DbConnection::Lock::Exclusive);
        for (const char *sql : statements)
            db.execute(sql);
        db.commit();
    } catch (const std::exception &error) {
        db.rollback();
        qWarning().noquote() << QStringLiteral("Could not add the money tables: ") + QString::fromUtf8(error.what());
    }
}
