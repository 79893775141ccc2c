#pragma once

#include "row_map.h"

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

    RowMap toMap() const;
    static Product fromMap(const RowMap &row); // throws DataError

    friend bool operator==(const Product &, const Product &) = default;
};
