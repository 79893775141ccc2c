#pragma once

#include "customer.h"
#include "moment.h"
#include "product.h"
#include "repair.h"
#include "sale.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One device the shop holds or held: a row of `units`. A phone has an IMEI
// (a second for a dual-SIM phone); a device without one has a serial number.
struct Unit {
    enum class State { InStock, Sold, ReturnedToSupplier };

    std::optional<qint64> id;
    qint64 productId = 0;
    QString imei;   // fifteen digits, or empty
    QString imei2;  // the second SIM's, or empty
    QString serial; // or empty
    State state = State::InStock;
    Moment receivedAt;
    double purchasePrice = 0.0;

    // The stored words of the states.
    static QString stateText(State state);
    static std::optional<State> stateFrom(const QString &text);
    // The IMEI, else the serial: what names the unit to the owner.
    QString label() const { return !imei.isEmpty() ? imei : serial; }

    friend bool operator==(const Unit &, const Unit &) = default;
};

// One unit as it arrives: its codes as typed or scanned (an IMEI, a second
// IMEI, or a serial number).
struct NewUnit {
    QString imei;
    QString imei2;
    QString serial;
};

// How long the shop's warranties run: months by product category (0 for
// none), days after a completed repair.
struct WarrantyTerms {
    int phonesMonths = 12;
    int accessoriesMonths = 3;
    int sparePartsMonths = 3;
    int repairDays = 30;

    static constexpr int maxMonths = 120;
    static constexpr int maxDays = 3650;

    int monthsFor(const QString &category) const;
    // The last day a warranty of `months` from `start` covers (the same
    // date `months` later); none for 0 months. Calendar months: from 31
    // January one month ends on the last day of February.
    static std::optional<QDate> endAfterMonths(const QDate &start, int months);
    static std::optional<QDate> endAfterDays(const QDate &start, int days);
    // Days from `today` to `end`, counting `end` itself as covered: 0 on the
    // last day, negative once past.
    static qint64 daysLeft(const QDate &end, const QDate &today) { return today.daysTo(end); }

    friend bool operator==(const WarrantyTerms &, const WarrantyTerms &) = default;
};

// A completed repair whose warranty covers a device, and the repair's link
// to its customer and device.
struct RepairLink {
    qint64 repairId = 0;
    std::optional<qint64> customerId;
    QString imei;             // as cleaned, or empty
    bool underWarranty = false; // a claim: it gives no warranty of its own
};

// What the shop knows of one IMEI or serial number.
struct DeviceLookup {
    QString code; // as cleaned
    std::optional<Unit> unit;
    std::optional<Product> product;
    std::optional<Sale> sale;         // the sale of the unit, when sold
    std::optional<Customer> customer; // who bought it, or who brought it in
    // The later of the sale's and the last non-claim repair's warranty end.
    std::optional<QDate> warrantyEnd;
    qint64 daysLeft = 0;  // from the day of the look-up; negative once past
    QList<Repair> repairs; // every repair of the device, newest first

    bool known() const { return unit.has_value() || !repairs.isEmpty(); }
    bool underWarranty() const { return warrantyEnd && daysLeft >= 0; }
};
