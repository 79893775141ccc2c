#pragma once

#include "data_manager.h"
#include "messages.h"
#include "test_database.h"

#include <QSignalSpy>
#include <QStringList>

// A fresh, empty database (the seed rows removed) with helpers to fill it by
// SQL and to read back what the screens wrote.
class InventoryFixture : public TestDatabase
{
public:
    InventoryFixture()
    {
        TestTasks::run(DataManager::getProductsCount()); // creates the file with its seed rows
        exec(QStringLiteral("DELETE FROM products; DELETE FROM sales; DELETE FROM repairs;"));
    }

    // Adds a product with a chosen id.
    void addProduct(qint64 id, const QString &name, qint64 quantity, double purchase, double selling,
                    const QString &category = QStringLiteral("spare_parts")) const
    {
        QVERIFY(exec(QStringLiteral("INSERT INTO products (id, name, quantity, purchasePrice, sellingPrice, barcode, "
                                    "category, paidAmount, remainingAmount) VALUES (%1, '%2', %3, %4, %5, NULL, "
                                    "'%6', 0, 0)")
                         .arg(id)
                         .arg(name)
                         .arg(quantity)
                         .arg(purchase, 0, 'g', 17)
                         .arg(selling, 0, 'g', 17)
                         .arg(category)));
    }

    // `count` products named "P001".. in one category, ids from 1.
    void addNumberedProducts(int count, const QString &category = QStringLiteral("spare_parts")) const
    {
        QStringList rows;
        for (int i = 1; i <= count; ++i)
            rows << QStringLiteral("(%1, 'P%2', 5, 10, 20, '%3')").arg(i).arg(i, 3, 10, QLatin1Char('0')).arg(category);
        QVERIFY(exec(QStringLiteral("INSERT INTO products (id, name, quantity, purchasePrice, sellingPrice, "
                                    "category) VALUES ") +
                     rows.join(QLatin1Char(','))));
    }

    static std::optional<Product> product(qint64 id) { return TestTasks::run(DataManager::getProductById(id)); }
    static QList<Sale> salesOn(const Moment &day) { return TestTasks::run(DataManager::getSalesByDate(day)); }
    static QList<Sale> salesToday() { return salesOn(Moment::now()); }
    static qint64 productCount() { return TestTasks::run(DataManager::getProductsCount()); }
};

// The texts of the short messages shown while it lives, with their tones.
class MessageLog
{
public:
    MessageLog() : m_spy(Messages::instance(), &Messages::shown) {}

    int count() const { return m_spy.count(); }
    QString text(int i) const { return m_spy.at(i).at(0).toString(); }
    Outcome::Tone tone(int i) const { return m_spy.at(i).at(1).value<Outcome::Tone>(); }
    QString last() const { return m_spy.isEmpty() ? QString() : text(count() - 1); }

private:
    QSignalSpy m_spy;
};
