#pragma once

#include <QString>

// The shop's own details, entered on the contact page and printed on every
// receipt.
struct StoreSettings {
    QString name;
    QString address;
    QString phone;

    friend bool operator==(const StoreSettings &, const StoreSettings &) = default;
};
