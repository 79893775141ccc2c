// The tables of devices and customers. Portable SQL only: the same
// statements serve the server engine.
#include "device_tables.h"

#include "db_connection.h"

const std::array<const char *, 16> DeviceTables::statements = {{
    // One row per device: an IMEI (and a second one for a dual-SIM phone)
    // or a serial number; state 'in_stock', 'sold' or 'returned_to_supplier'.
    "CREATE TABLE IF NOT EXISTS units ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "productId INTEGER NOT NULL, "
    "imei TEXT, "
    "imei2 TEXT, "
    "serial TEXT, "
    "state TEXT NOT NULL DEFAULT 'in_stock', "
    "receivedAt TEXT NOT NULL, "
    "purchasePrice REAL NOT NULL DEFAULT 0)",
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_units_imei ON units(imei) WHERE imei IS NOT NULL",
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_units_imei2 ON units(imei2) WHERE imei2 IS NOT NULL",
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_units_serial ON units(serial) WHERE serial IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS idx_units_product_state ON units(productId, state)",
    // A customer: the number as typed and in its normal form (NULL when it
    // has no digits), unique. creditLimit: what the customer may owe on
    // account, NULL when not set.
    "CREATE TABLE IF NOT EXISTS customers ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT NOT NULL, "
    "phone TEXT NOT NULL DEFAULT '', "
    "phoneKey TEXT, "
    "notes TEXT NOT NULL DEFAULT '', "
    "creditLimit REAL)",
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_customers_phoneKey ON customers(phoneKey) WHERE phoneKey IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS idx_customers_name ON customers(name)",
    // A sale's unit and customer, and the last day of its warranty
    // ("yyyy-MM-dd", NULL for none).
    "CREATE TABLE IF NOT EXISTS sale_links ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "saleId INTEGER NOT NULL UNIQUE, "
    "unitId INTEGER, "
    "customerId INTEGER, "
    "warrantyEnd TEXT)",
    "CREATE INDEX IF NOT EXISTS idx_sale_links_unit ON sale_links(unitId) WHERE unitId IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS idx_sale_links_customer ON sale_links(customerId) WHERE customerId IS NOT NULL",
    // A repair's customer and device (the IMEI or serial as cleaned);
    // underWarranty 1 for a claim, which gives no warranty of its own.
    "CREATE TABLE IF NOT EXISTS repair_links ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "repairId INTEGER NOT NULL UNIQUE, "
    "customerId INTEGER, "
    "imei TEXT, "
    "underWarranty INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS idx_repair_links_customer ON repair_links(customerId) WHERE customerId IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS idx_repair_links_imei ON repair_links(imei) WHERE imei IS NOT NULL",
    // A product tracked by serial beyond the phones, and its own warranty in
    // months (NULL: its category's).
    "CREATE TABLE IF NOT EXISTS product_terms ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "productId INTEGER NOT NULL UNIQUE, "
    "tracked INTEGER NOT NULL DEFAULT 0, "
    "warrantyMonths INTEGER)",
    // The shop's terms by name: the warranty months of each category, the
    // days after a repair, and marks of one-time work done.
    "CREATE TABLE IF NOT EXISTS shop_terms ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT NOT NULL UNIQUE, "
    "value INTEGER NOT NULL)",
}};

const std::array<const char *, 6> DeviceTables::tables = {
    {"units", "customers", "sale_links", "repair_links", "product_terms", "shop_terms"}};

bool DeviceTables::missing(DbConnection &db)
{
    // Asked of the engine's catalogue: a failed statement would end the
    // transaction it ran in on a server.
    const QList<QByteArray> present = db.tableNames();
    for (const char *table : tables)
        if (!present.contains(QByteArray(table)))
            return true;
    return false;
}

void DeviceTables::ensure(DbConnection &db)
{
    if (!missing(db))
        return;
    inTransaction(db, [&] {
        for (const char *sql : statements)
            db.execute(sql);
    });
}
