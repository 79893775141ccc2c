#pragma once

#include "moment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Money at the counter: baskets, their payments, the drawer and its close.
// Amounts travel as doubles like every other amount of the program, but every
// sharing and every check of a sum is done in whole cents (the smallest unit
// of the shop's money), so that parts add up to their whole exactly.
namespace Money
{

// The smallest unit of money: hundredths.
qint64 toCents(double amount);
double fromCents(qint64 cents);

// The ways money changes hands, as stored. "account" is on the customer's
// account: taken now, paid later.
inline const QString cash = QStringLiteral("cash");
inline const QString card = QStringLiteral("card");
inline const QString transfer = QStringLiteral("transfer");
inline const QString mobile = QStringLiteral("mobile");
inline const QString account = QStringLiteral("account");
inline const QStringList methods = {cash, card, transfer, mobile, account};

// The kinds of movements of money.
inline const QString saleKind = QStringLiteral("sale");          // a ticket's payment
inline const QString repairKind = QStringLiteral("repair");      // a repair's payment
inline const QString accountKind = QStringLiteral("account");    // a payment on a customer's account
inline const QString refundKind = QStringLiteral("refund");      // money given back for a return
inline const QString payoutKind = QStringLiteral("payout");      // money taken out of the drawer
inline const QStringList kinds = {saleKind, repairKind, accountKind, refundKind, payoutKind};

// A reduction of `reductionCents` shared over amounts in proportion to them,
// to the cent: the shares add up to the reduction exactly, the cents left
// over by rounding going to the largest remainders (the earlier amount first
// on a tie). Yields the amounts after their share. An empty list, a negative
// amount or a reduction beyond the total yields nothing.
std::optional<QList<qint64>> shareReduction(const QList<qint64> &amountsCents, qint64 reductionCents);

struct PaymentPart {
    QString method;
    double amount = 0.0;
    friend bool operator==(const PaymentPart &, const PaymentPart &) = default;
};

// Whether `parts` pay `total` exactly: each part of a known method and above
// zero, their cents adding up to the total's cents.
bool paysExactly(const QList<PaymentPart> &parts, double total);

} // namespace Money

// One line of a basket before it is written: `quantity` units of a product at
// `price` each (the list price unless bargained).
struct BasketLine {
    qint64 productId = 0;
    QString productName;
    double purchasePrice = 0.0;
    double listPrice = 0.0;
    double price = 0.0;
    qint64 quantity = 1;
};

// A basket ready to be written as one ticket.
struct Basket {
    QList<BasketLine> lines;
    double reduction = 0.0; // on the whole basket, shared over its units
    QList<Money::PaymentPart> payments;
    std::optional<qint64> customerId; // needed when a part is on account
    // The owner's password was given for units sold below their purchase
    // price; without it such a basket is refused.
    bool belowCostAllowed = false;
    // Likewise for a part on account that takes the customer beyond their
    // credit limit.
    bool creditLimitAllowed = false;
    Moment date;

    // The list total before any reduction, the total to pay after both.
    double listTotal() const;
    double total() const;
};

// One unit of a written ticket: its row of `sales` and what it cost.
struct TicketLine {
    qint64 saleId = 0; // 0 once returned (its sale row is gone)
    qint64 productId = 0;
    QString productName;
    double listPrice = 0.0;
    double pricePaid = 0.0;
    bool returned = false;
};

struct Ticket {
    qint64 id = 0;
    qint64 number = 0;
    Moment date;
    double total = 0.0;
    std::optional<qint64> customerId;
    QList<TicketLine> lines;
    QList<Money::PaymentPart> payments;
};

// One movement of money, as the accountant reads them.
struct MoneyMovement {
    qint64 id = 0;
    Moment date;
    QString kind;
    QString method;
    double amount = 0.0; // money in above zero, money out below
    std::optional<qint64> ticketNumber;
    std::optional<qint64> repairId;
    std::optional<qint64> customerId;
};

// A drawer session: opened with a float, closed by counting.
struct DrawerSession {
    qint64 id = 0;
    Moment opened;
    double openingFloat = 0.0;
    std::optional<Moment> closed;
    double expected = 0.0;
    QString counted; // as typed
    double countedAmount = 0.0;
    double difference = 0.0; // counted less expected

    bool isOpen() const { return !closed.has_value(); }
};

// The figures of a drawer session (or of a day).
struct DrawerFigures {
    double openingFloat = 0.0;
    // Money in and out per method, each movement counted once.
    QList<std::pair<QString, double>> perMethod;
    // Sales by category of their product (price paid).
    QList<std::pair<QString, double>> perCategory;
    double cashSales = 0.0;
    double cashRepairs = 0.0;
    double cashAccountPayments = 0.0;
    double cashRefunds = 0.0; // given back, above zero
    double cashPayouts = 0.0; // taken out, above zero
    double repairs = 0.0;      // repair payments, every method
    double refunds = 0.0;      // returns, every method, above zero
    double accountPayments = 0.0;
    qint64 tickets = 0;

    double methodTotal(const QString &method) const;
    // The float, plus the cash taken, less the cash given back.
    double expectedCash() const;
};

// One line of a customer's statement: a sale or a return on account, a
// payment on account, or what a repair still owes; the balance after it.
struct AccountLine {
    Moment date;
    QString kind;   // Money::saleKind, refundKind, accountKind or repairKind
    QString method; // how a payment on account was made
    std::optional<qint64> ticketNumber;
    std::optional<qint64> repairId;
    double amount = 0.0; // what it adds to what the customer owes (a payment below zero)
    double balance = 0.0;
};

struct AccountStatement {
    qint64 customerId = 0;
    QList<AccountLine> lines; // oldest first
    double balance = 0.0;     // what the customer owes now
};
