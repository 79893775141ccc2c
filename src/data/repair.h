#pragma once

#include "moment.h"
#include "row_map.h"

#include <QString>
#include <optional>

// One row of `repairs`.
struct Repair {
    std::optional<qint64> id;
    QString customerName;
    QString customerPhone;
    QString phoneType;
    QString reason;
    QString notes;
    double totalPrice = 0.0;
    double paidAmount = 0.0;
    double remainingAmount = 0.0;
    Moment date;
    bool isCompleted = false;

    RowMap toMap() const;
    static Repair fromMap(const RowMap &row); // throws DataError

    friend bool operator==(const Repair &, const Repair &) = default;
};
