#pragma once

#include "unit.h"

#include <QDate>
#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

class DataSource;
class DbConnection;

// The units job: the devices of tracked products by IMEI or serial, their
// sale to a customer under a warranty, the look-up of a device, and the
// shop's warranty terms. A tracked product's stored quantity is the number
// of its units in stock, written in the same transaction as every change of
// its units.
class Units
{
public:
    explicit Units(DataSource &source) : m_source(source) {}

    // Adds one unit per entry to product `productId`, all or none, received
    // now at `purchasePrice`. Refuses a bad IMEI (BadImei, naming it), a code
    // the shop already has or one given twice (UnitTaken, naming the unit
    // and product), and an entry without any code (BadImei). Yields the new
    // units' ids.
    QFuture<QList<qint64>> addUnits(qint64 productId, QList<NewUnit> units, double purchasePrice);
    // The product's units, in stock first, then by when they came.
    QFuture<QList<Unit>> unitsOfProduct(qint64 productId, bool inStockOnly);
    // The sale of unit `unitId` of `product` (or of no unit), to customer
    // `customerId` (or to nobody), in one transaction: the unit's state
    // changes from in stock to sold in one conditional statement (UnitSold,
    // naming the sale that has it, when it is not in stock), the sale is
    // written with its warranty end, and the stored quantity follows the
    // units. Without a unit, the quantity goes down by the sale's quantity
    // when there is that much (OutOfStock otherwise). `product`'s paid and
    // remaining amounts are written. Yields the sale's id.
    QFuture<qint64> recordSale(Sale sale, Product product, std::optional<qint64> unitId,
                               std::optional<qint64> customerId);
    // A unit in stock goes back to its supplier (UnitSold when not in stock).
    QFuture<void> returnToSupplier(qint64 unitId);

    // The unit and customer of sale `saleId`, and its warranty's end; none
    // for a sale without either.
    QFuture<std::optional<CustomerPurchase>> saleDevice(qint64 saleId);
    // Everything known of the device with this IMEI or serial, on `today`.
    QFuture<DeviceLookup> lookUp(QString code, QDate today);

    QFuture<WarrantyTerms> warrantyTerms();
    QFuture<void> setWarrantyTerms(WarrantyTerms terms);
    // Whether a product is tracked by serial: every phone, and any other
    // product marked so.
    QFuture<bool> isTracked(qint64 productId);
    QFuture<void> setTracked(qint64 productId, bool tracked);

    // Worker thread, inside returnSale's transaction: puts the sale's unit
    // back in stock and drops the sale's link. Yields whether it had a unit.
    static bool restockSaleUnit(DbConnection &db, qint64 saleId);
    // Worker thread: the stored quantity of `productId` becomes its units in
    // stock.
    static void recountStock(DbConnection &db, qint64 productId);
    static WarrantyTerms readTerms(DbConnection &db);

private:
    DataSource &m_source;
};
