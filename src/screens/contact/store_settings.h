#pragma once

#include <QString>

// The shop's own details, entered on the contact page and printed on every
// receipt.
struct StoreSettings {
    QString name;
    QString address;
    QString phone;
    // Where every backup is also copied (a USB stick, a shared folder);
    // empty: nowhere.
    QString secondBackupFolder;

    friend bool operator==(const StoreSettings &, const StoreSettings &) = default;
};
