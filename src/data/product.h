#pragma once

#include "row_map.h"

#include <array>

class CellReader;

#include <QString>
#include <optional>

// One row of `products`.
struct Product {
    std::optional<qint64> id;
    QString name;
    qint64 quantity = 0;
    double purchasePrice = 0.0;
    double sellingPrice = 0.0;
    std::optional<QString> barcode;
    QString category; // "spare_parts", "accessories" or "phones"
    double paidAmount = 0.0;
    double remainingAmount = 0.0;

    // The table's columns, in the order of toMap().
    static constexpr const char *table = "products";
    static const std::array<const char *, 9> columns;

    RowMap toMap() const;
    static Product fromMap(const RowMap &row); // throws DataError
    // Builds the record from cells addressed by the index in `columns`.
    static Product fromCells(const CellReader &cells); // throws DataError

    friend bool operator==(const Product &, const Product &) = default;
};
