#pragma once

#include "data_manager.h"
#include "run_task.h"

// A realistic, crowded day in the data file: product names of 60 characters,
// amounts of seven digits, quantities of three, repairs and sales of today.
namespace CrowdedDay
{
// `text` repeated and cut to exactly `length` characters.
inline QString sized(const QString &text, int length)
{
    QString out;
    while (out.size() < length)
        out += text;
    return out.left(length);
}

inline void fill()
{
    const QStringList names = {
        QStringLiteral("شاشة أصلية لهاتف سامسونج جالاكسي مع الإطار "),
        QStringLiteral("Écran d'origine pour téléphone avec cadre et outils "),
        QStringLiteral("Original replacement display assembly with frame "),
    };
    const QStringList categories = {QStringLiteral("spare_parts"), QStringLiteral("accessories"),
                                    QStringLiteral("phones")};
    for (int i = 0; i < 60; ++i) {
        Product product;
        product.name = sized(names.at(i % 3), 60);
        product.quantity = i % 7 == 0 ? 0 : 100 + i * 13;
        product.purchasePrice = 1234567.0 + i;
        product.sellingPrice = 9876543.0 - i;
        product.category = categories.at(i % 3);
        TestTasks::run(DataManager::addProduct(product));
    }
    for (int i = 0; i < 8; ++i) {
        Repair repair;
        repair.customerName = sized(names.at(i % 3), 60);
        repair.customerPhone = QStringLiteral("0555123456");
        // Device names in both scripts: the card's line must read the same way.
        repair.phoneType =
            sized(i % 2 ? QStringLiteral("تكنو سبارك عشرين برو ") : QStringLiteral("Samsung Galaxy S24 Ultra "), 40);
        repair.reason = sized(names.at((i + 1) % 3), 60);
        repair.notes = sized(names.at((i + 2) % 3), 60);
        repair.totalPrice = 2500000.0 + i;
        repair.paidAmount = i % 2 ? repair.totalPrice : 1250000.0;
        repair.remainingAmount = repair.totalPrice - repair.paidAmount;
        repair.date = Moment::now();
        repair.isCompleted = i % 3 == 0;
        TestTasks::run(DataManager::addRepair(repair));
    }
    for (int i = 0; i < 6; ++i) {
        Sale sale;
        sale.productId = i + 1;
        sale.productName = sized(names.at(i % 3), 60);
        sale.purchasePrice = 1234567.0;
        sale.sellingPrice = 1850009.0;
        sale.isForRepair = i % 3 == 0;
        sale.profit = sale.isForRepair ? 0.0 : sale.sellingPrice - sale.purchasePrice;
        sale.date = Moment::now();
        TestTasks::run(DataManager::addSale(sale));
    }
}
} // namespace CrowdedDay
