#pragma once

#include "data_export.h"
#include "money.h"

#include <QFuture>
#include <optional>

class DataSource;
class DbConnection;

// The drawer job: sessions opened with a float and closed by counting, the
// movements of money that are not a ticket's (repair payments, payments on
// account, payouts), and the figures of a session or a day.
class Drawer
{
public:
    explicit Drawer(DataSource &source) : m_source(source) {}

    // Opens a session; the movements made while none was open join it.
    // Throws DrawerOpen when one is open already.
    QFuture<DrawerSession> openSession(double openingFloat, Moment when);
    QFuture<std::optional<DrawerSession>> currentSession();
    // Closes the open session `sessionId` with the amount counted, kept as
    // typed. Throws DrawerClosed when that session is closed already: a
    // second close never counts anything twice.
    QFuture<DrawerSession> closeSession(qint64 sessionId, QString countedText, double counted, Moment when);
    // Newest first.
    QFuture<QList<DrawerSession>> sessions(int first);
    QFuture<DrawerFigures> sessionFigures(qint64 sessionId);
    // Every movement of the day of `day`, whatever its session.
    QFuture<DrawerFigures> dayFigures(Moment day);

    // A payment towards a repair: the repair's paid amount rises and its
    // remaining amount falls by `amount`, both in one transaction with the
    // movement.
    QFuture<void> payRepair(qint64 repairId, double amount, QString method, Moment when);
    // A payment on a customer's account (never itself on account).
    QFuture<void> payOnAccount(qint64 customerId, double amount, QString method, Moment when);
    // Cash taken out of the drawer.
    QFuture<void> payout(double amount, QString note, Moment when);
    // Every movement over the span, oldest first.
    QFuture<QList<MoneyMovement>> movements(DataExport::Span span);

    static DrawerFigures figures(DbConnection &db, const QByteArray &where, const QList<QString> &args,
                                 std::optional<qint64> drawerId);

private:
    DataSource &m_source;
};
