#pragma once

#include "moment.h"
#include "row_map.h"

#include <array>

class CellReader;

#include <QString>
#include <optional>

// One row of `sales`. A sale names its product by id and keeps a copy of its
// name and prices, so it survives the product's deletion.
struct Sale {
    std::optional<qint64> id;
    qint64 productId = 0;
    QString productName;
    double purchasePrice = 0.0;
    double sellingPrice = 0.0;
    double profit = 0.0; // per unit; 0 for a sale for repair
    Moment date;
    qint64 quantity = 1;
    bool isForRepair = false;

    // The table's columns, in the order of toMap().
    static constexpr const char *table = "sales";
    static const std::array<const char *, 9> columns;

    RowMap toMap() const;
    static Sale fromMap(const RowMap &row); // throws DataError
    // Builds the record from cells addressed by the index in `columns`.
    static Sale fromCells(const CellReader &cells); // throws DataError

    friend bool operator==(const Sale &, const Sale &) = default;
};
