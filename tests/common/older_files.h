#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A data file as version 3 of the program left it: no sales table yet, three
// products, two repairs and one index of the first version.
inline const char *const version3File =
    "CREATE TABLE products (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, quantity INTEGER NOT NULL, "
    "purchasePrice REAL NOT NULL, sellingPrice REAL NOT NULL, barcode TEXT, category TEXT NOT NULL, "
    "paidAmount REAL DEFAULT 0.0, remainingAmount REAL DEFAULT 0.0);"
    "CREATE TABLE repairs (id INTEGER PRIMARY KEY AUTOINCREMENT, customerName TEXT NOT NULL, "
    "customerPhone TEXT NOT NULL, phoneType TEXT NOT NULL, reason TEXT NOT NULL, notes TEXT, "
    "totalPrice REAL NOT NULL, paidAmount REAL NOT NULL, remainingAmount REAL NOT NULL, date TEXT NOT NULL, "
    "isCompleted INTEGER DEFAULT 0);"
    "CREATE INDEX idx_products_name ON products(name);"
    "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, category) VALUES "
    "('a', 1, 1, 2, 'phones'), ('b', 2, 1, 2, 'phones'), ('c', 3, 1, 2, 'accessories');"
    "INSERT INTO repairs (customerName, customerPhone, phoneType, reason, totalPrice, paidAmount, remainingAmount, "
    "date) VALUES ('x', '1', 'p', 'r', 10, 5, 5, '2025-03-01T10:00:00.000'), "
    "('y', '2', 'p', 'r', 10, 5, 5, '2025-04-02T11:30:00.000');"
    "PRAGMA user_version = 3;";

// A version 6 file of another program's making: every column of ours, and in
// products one more that every new row must fill.
inline const char *const version6WithARequiredColumn =
    "CREATE TABLE products (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, quantity INTEGER NOT NULL, "
    "purchasePrice REAL NOT NULL, sellingPrice REAL NOT NULL, barcode TEXT, category TEXT NOT NULL, "
    "paidAmount REAL DEFAULT 0.0, remainingAmount REAL DEFAULT 0.0, supplier TEXT NOT NULL);"
    "CREATE TABLE repairs (id INTEGER PRIMARY KEY AUTOINCREMENT, customerName TEXT NOT NULL, "
    "customerPhone TEXT NOT NULL, phoneType TEXT NOT NULL, reason TEXT NOT NULL, notes TEXT, "
    "totalPrice REAL NOT NULL, paidAmount REAL NOT NULL, remainingAmount REAL NOT NULL, date TEXT NOT NULL, "
    "isCompleted INTEGER DEFAULT 0);"
    "CREATE TABLE sales (id INTEGER PRIMARY KEY AUTOINCREMENT, productId INTEGER, productName TEXT NOT NULL, "
    "purchasePrice REAL NOT NULL, sellingPrice REAL NOT NULL, profit REAL NOT NULL, date TEXT NOT NULL, "
    "quantity INTEGER NOT NULL DEFAULT 1, isForRepair INTEGER NOT NULL DEFAULT 0);"
    "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, category, supplier) VALUES "
    "('a', 1, 1, 2, 'phones', 'S');"
    "PRAGMA user_version = 6;";

// A file's bytes; empty when it cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
