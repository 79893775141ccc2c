#pragma once

#include "product.h"

#include <QList>
#include <QString>

// The products whose stock is at or below a threshold: how many there are,
// and the most urgent few (lowest quantity first, then by name).
struct LowStock {
    qint64 count = 0;
    QList<Product> first;
};

// A product by the units of it sold to customers over a span.
struct BestSeller {
    qint64 productId = 0;
    QString name; // the product's current name; the last sale's for a deleted product
    qint64 units = 0;
    double revenue = 0.0;

    friend bool operator==(const BestSeller &, const BestSeller &) = default;
};
