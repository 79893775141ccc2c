#pragma once

#include "moment.h"
#include "row_map.h"

#include <array>

class CellReader;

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

    // The table's columns, in the order of toMap().
    static constexpr const char *table = "repairs";
    static const std::array<const char *, 11> columns;

    RowMap toMap() const;
    static Repair fromMap(const RowMap &row); // throws DataError
    // Builds the record from cells addressed by the index in `columns`.
    static Repair fromCells(const CellReader &cells); // throws DataError

    friend bool operator==(const Repair &, const Repair &) = default;
};
