#pragma once

#include <QString>

// Devices and customers on the large file: 100,000 units of its phones (the
// first 60,000 sold, each sale linked to one of 20,000 customers) and every
// repair linked to a customer, a tenth of them to a unit's IMEI. Times the
// look-up of a device, a customer search by a piece of a number and by a
// piece of a name, and a customer's page through the data layer against the
// same statements on raw SQLite, and adding 1,000 IMEIs.
namespace DeviceTimings
{
constexpr int units = 100000;
constexpr int customers = 20000;

// Copies DIR/original.db to DIR/devices.db, fills it and prints the table.
int run(const QString &dir, int rounds);
} // namespace DeviceTimings
