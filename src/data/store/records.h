#pragma once

#include "moment.h"
#include "product.h"
#include "repair.h"
#include "sale.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DataSource;

// The records job: products, sales and repairs read and written one
// statement at a time, with bound parameters, and the two flows that write
// two rows in one transaction.
class Records
{
public:
    explicit Records(DataSource &source) : m_source(source) {}

    // Reading.
    // With `stockAtMost`, only products with at most that many units, the
    // fewest first.
    QFuture<QList<Product>> getProducts(QString category, int page, QString searchQuery,
                                        std::optional<qint64> stockAtMost = std::nullopt);
    QFuture<qint64> getProductsCount(QString category, QString searchQuery,
                                     std::optional<qint64> stockAtMost = std::nullopt);
    QFuture<std::optional<Product>> getProductById(qint64 id);
    // Every product whose barcode equals one of `codes` exactly (case and
    // all), by name.
    QFuture<QList<Product>> getProductsByBarcodes(QStringList codes);
    // Every product of the filter and search of getProducts, all pages.
    QFuture<QList<Product>> getAllProducts(QString category, QString searchQuery,
                                           std::optional<qint64> stockAtMost = std::nullopt);
    // An EAN-13 in-store code (first digit 2, check digit) that no product
    // carries: the one after the highest in use, or the lowest free one when
    // the range's end is taken.
    QFuture<QString> findFreeInStoreCode();
    QFuture<QList<Repair>> getRepairs(std::optional<bool> isCompleted, int page);
    QFuture<qint64> getRepairsCount(std::optional<bool> isCompleted);
    QFuture<QList<Sale>> getSalesByDate(Moment day);

    // Writing: inserts yield the new key, updates and deletes the rows changed.
    QFuture<qint64> insertProduct(Product product);
    QFuture<qint64> updateProduct(Product product);
    QFuture<qint64> deleteProduct(qint64 id);
    QFuture<qint64> insertSale(Sale sale);
    QFuture<qint64> deleteSale(qint64 id);
    QFuture<qint64> insertRepair(Repair repair);
    QFuture<qint64> updateRepair(Repair repair);
    QFuture<qint64> deleteRepair(qint64 id);

    // The two flows that write two rows, each in one transaction.
    QFuture<qint64> recordSale(Sale sale, Product product);
    QFuture<void> returnSale(Sale sale, QString refundMethod = {});

private:
    DataSource &m_source;
};
