#pragma once

#include "language_code.h"
#include "money.h"
#include "repair.h"
#include "sale.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The shop's details printed at the top of every receipt.
struct ReceiptShop {
    QString name;
    QString address;
    QString phone;
};

// The device a sale hands over: its codes and the last day of its warranty
// (none: no warranty).
struct ReceiptDevice {
    QString imei;
    QString imei2;
    QString serial;
    std::optional<QDate> warrantyEnd;
};

// One "label: value" line. The kind says how the value runs inside a line of
// the other direction: a number keeps its own left-to-right order, an amount
// keeps its figures in that order with the currency after them, text follows
// its own first letter (an Arabic name in a French receipt, a Latin one in an
// Arabic receipt). An item line puts a product's name (the label) over its
// quantity and price (the value, "2 × 800.00 د.ج").
struct ReceiptLine {
    enum class Kind { Text, Number, Amount, Item };
    QString label;
    QString value;
    Kind kind = Kind::Text;
};

// What a repair ticket or a sale receipt says, in the interface language,
// before it is laid out on paper. Holds only what the customer may see: a
// sale's purchase price and profit never reach it.
struct Receipt {
    QString language; // "ar", "fr" or "en"
    ReceiptShop shop;
    QString title;
    QList<ReceiptLine> lines;
    QString signatureLabel; // empty: no signature line

    bool isRightToLeft() const { return ::isRightToLeft(language); }

    static Receipt forRepair(const Repair &repair, const ReceiptShop &shop, const QString &language);
    // With a device, its IMEI (both for a dual-SIM phone) or serial, and the
    // day its warranty ends.
    static Receipt forSale(const Sale &sale, const ReceiptShop &shop, const QString &language,
                           const std::optional<ReceiptDevice> &device = std::nullopt);
    // One receipt for several sales: each product with its quantity and
    // price, then the total.
    static Receipt forSales(const QList<Sale> &sales, const ReceiptShop &shop, const QString &language);
    // A basket's ticket: its number, each unit at its list price with the
    // reduction given on it, the total and how it was paid. Returned units
    // are left out.
    static Receipt forTicket(const Ticket &ticket, const ReceiptShop &shop, const QString &language);
    // The close of a drawer session: the totals per method and per category,
    // repairs, returns, payments on account, payouts, then the float, the
    // expected cash, the counted amount as typed and the difference.
    // A customer's statement: every line with the balance after it, then
    // what they owe now.
    static Receipt forStatement(const AccountStatement &statement, const QString &customerName,
                                const ReceiptShop &shop, const QString &language);
    static Receipt forDrawerClose(const DrawerSession &session, const DrawerFigures &figures,
                                  const ReceiptShop &shop, const QString &language);
};
