#include "data_error.h"
#include "data_manager.h"
#include "test_database.h"

#include <QCoroTask>
#include <QTest>

class TestDataManager : public QObject
{
    Q_OBJECT

private slots:
    void newFileHoldsSeedRows()
    {
        TestDatabase db;
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
        QCOMPARE(TestTasks::run(DataManager::getRepairsCount()), 3);
        const QList<Product> products = TestTasks::run(DataManager::getProducts());
        QCOMPARE(products.size(), 5);
        QCOMPARE(TestTasks::run(DataManager::getRepairs(std::nullopt, 0)).size(), 3);
        const Report yesterday = TestTasks::run(DataManager::getCompleteDailyReport(Moment::now().addDays(-1)));
        QCOMPARE(yesterday.value(QStringLiteral("repairProfit")), 3000.0);
    }

    void saleAndReturnMoveTheStock()
    {
        TestDatabase db;
        Product product = *TestTasks::run(DataManager::getProductById(1));
        Sale sale{std::nullopt,
                  *product.id,
                  product.name,
                  product.purchasePrice,
                  product.sellingPrice,
                  product.sellingPrice - product.purchasePrice,
                  Moment::now(),
                  1,
                  false};
        TestTasks::run(DataManager::recordSale(sale, product));
        QCOMPARE(TestTasks::run(DataManager::getProductById(1))->quantity, 49);
        const QList<Sale> sales = TestTasks::run(DataManager::getSalesByDate(Moment::now()));
        QCOMPARE(sales.size(), 1);
        TestTasks::run(DataManager::returnSale(sales.first()));
        QCOMPARE(TestTasks::run(DataManager::getProductById(1))->quantity, 50);
        QVERIFY_THROWS_EXCEPTION(DataError, TestTasks::run(DataManager::returnSale(sales.first())));
        QCOMPARE(TestTasks::run(DataManager::getProductById(1))->quantity, 50);
    }
};

QTEST_GUILESS_MAIN(TestDataManager)
#include "tst_data_manager.moc"
