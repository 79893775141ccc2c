// Sells and returns product 1 of the data file named on the command line,
// forever, through the data layer. The kill test stops it at random moments.
#include "data_manager.h"
#include "run_task.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    DataManager::useDatabasePath(QString::fromLocal8Bit(argv[1]));
    for (qint64 round = 0;; ++round) {
        const std::optional<Product> product = TestTasks::run(DataManager::getProductById(1));
        if (!product)
            return 3;
        // Sell while stock lasts, then return everything, and again.
        const QList<Sale> sold = TestTasks::run(DataManager::getSalesByDate(Moment::now()));
        if (product->quantity > 0 && (round / 20) % 2 == 0) {
            Sale sale{std::nullopt,
                      1,
                      product->name,
                      product->purchasePrice,
                      product->sellingPrice,
                      product->sellingPrice - product->purchasePrice,
                      Moment::now(),
                      1,
                      false};
            TestTasks::run(DataManager::recordSale(sale, *product));
        } else if (!sold.isEmpty()) {
            TestTasks::run(DataManager::returnSale(sold.first()));
        }
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
