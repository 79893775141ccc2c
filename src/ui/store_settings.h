#pragma once

#include <QString>

// The shop's own details, entered on the contact page and printed on every
// receipt, and how the counter works.
struct StoreSettings {
    QString name;
    QString address;
    QString phone;
    // Where every backup is also copied (a USB stick, a shared folder);
    // empty: nowhere.
    QString secondBackupFolder;

    // The dashboard warns about products with at most this many units.
    int lowStockThreshold = defaultLowStockThreshold;

    static constexpr int defaultLowStockThreshold = 2;

    // Put in place of the leading 0 of a customer's local number.
    QString countryCode = QStringLiteral("213");
    // Whether each sale opens the offer of its receipt.
    bool offerReceiptAfterSale = true;

    friend bool operator==(const StoreSettings &, const StoreSettings &) = default;
};
