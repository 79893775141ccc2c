#pragma once

#include "moment.h"
#include "repair.h"
#include "sale.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One row of `customers`: a name and a phone number, with notes. The number
// is kept as typed and in one normal form (phoneKey), so that spaces, dashes
// and the country code never make a second customer.
struct Customer {
    std::optional<qint64> id;
    QString name;
    QString phone;    // as typed
    QString phoneKey; // normalPhone(phone); empty when the number has no digits
    QString notes;
    // How much the customer may owe on account; none when not set.
    std::optional<double> creditLimit;

    // The number's normal form: its digits in international form without
    // "+" or "00" ("0555 12-34-56" with country code 213 reads
    // "213555123456"). A local number (one leading 0) takes the country code
    // in place of the 0; a number already starting with "+", "00" or the
    // country code keeps its own; a short number the country code cannot
    // make whole keeps its digits as they are. Arabic-Indic digits read as
    // digits; anything but digits, "+" and separators is dropped.
    static QString normalPhone(const QString &phone, const QString &countryCode);
    // The digits to look for when the owner searches by a piece of a number:
    // the typed digits, without a leading 0 (stored numbers carry the country
    // code in its place). Empty when `typed` has no digits.
    static QString searchDigits(const QString &typed);

    friend bool operator==(const Customer &, const Customer &) = default;
};

// A customer in the list: the row and what they bought and had repaired.
struct CustomerSummary {
    Customer customer;
    qint64 repairs = 0;
    qint64 purchases = 0;
};

// One purchase on a customer's page: the sale, the unit sold (if any) and its
// warranty.
struct CustomerPurchase {
    Sale sale;
    QString imei;
    QString imei2;
    QString serial;
    std::optional<QDate> warrantyEnd;
};

// Everything on a customer's page.
struct CustomerPage {
    Customer customer;
    QList<Repair> repairs;            // newest first
    QList<CustomerPurchase> purchases; // newest first
    double owedOnRepairs = 0.0;        // the remaining amounts of their repairs
    double paidOnRepairs = 0.0;
    double spentOnPurchases = 0.0;     // selling price times quantity
};
