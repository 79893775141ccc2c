#pragma once

#include <QString>

// The shop's own details, entered on the contact page and printed on every
// receipt.
struct StoreSettings {
    QString name;
    QString address;
    QString phone;
    // The dashboard warns about products with at most this many units.
    int lowStockThreshold = defaultLowStockThreshold;

    static constexpr int defaultLowStockThreshold = 2;

    friend bool operator==(const StoreSettings &, const StoreSettings &) = default;
};
