#pragma once

#include "row_map.h"

#include <array>

class CellReader;

#include <QString>
#include <QStringList>
#include <optional>

// One row of `products`.
struct Product {
    std::optional<qint64> id;
    QString name;
    qint64 quantity = 0;
    double purchasePrice = 0.0;
    double sellingPrice = 0.0;
    std::optional<QString> barcode;
    QString category; // one of `categories`
    double paidAmount = 0.0;
    double remainingAmount = 0.0;

    // The categories as stored (also their translation keys), in the order
    // the screens list them.
    static inline const QString spareParts = QStringLiteral("spare_parts");
    static inline const QString accessories = QStringLiteral("accessories");
    static inline const QString phones = QStringLiteral("phones");
    static inline const QStringList categories = {spareParts, accessories, phones};

    // The table's columns, in the order of toMap().
    static constexpr const char *table = "products";
    static const std::array<const char *, 9> columns;

    // What a shop can hold: a larger figure is a slip of the keyboard or
    // another program's data, and sums of such figures leave the range that
    // SQLite and the reports count exactly.
    static constexpr qint64 maxQuantity = 1'000'000;
    static constexpr double maxAmount = 1'000'000'000.0;
    // Throws DataError::TooLarge when the quantity or an amount passes them.
    void checkBounds() const;

    RowMap toMap() const;
    static Product fromMap(const RowMap &row); // throws DataError
    // Builds the record from cells addressed by the index in `columns`.
    static Product fromCells(const CellReader &cells); // throws DataError

    friend bool operator==(const Product &, const Product &) = default;
};
