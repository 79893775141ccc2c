// Sells and returns product 1 of the data file named on the command line,
// forever, through the data layer. The kill test stops it at random moments.
// With --server, one of the counters that sell one product at once.
#include "data_manager.h"
#include "run_task.h"

#include <QCoreApplication>
#include <cstdio>

namespace
{
// --server CONNINFO PRODUCT COUNT: a counter of the shop making COUNT sales of
// PRODUCT on the server, each from the product as last read; prints how many
// were made and how many found no stock.
int sellOnServer(const QString &conninfo, qint64 productId, int count)
{
    DataManager::useServer(conninfo);
    int sold = 0, refused = 0;
    for (int i = 0; i < count; ++i) {
        const std::optional<Product> product = TestTasks::run(DataManager::getProductById(productId));
        if (!product)
            return 3;
        Sale sale{std::nullopt, productId, product->name, product->purchasePrice, product->sellingPrice,
                  product->sellingPrice - product->purchasePrice, Moment::now(), 1, false};
        try {
            TestTasks::run(DataManager::recordSale(sale, *product));
            ++sold;
        } catch (const DataError &error) {
            if (error.kind() != DataError::Kind::OutOfStock) {
                std::fprintf(stderr, "%s\n", qPrintable(error.detail()));
                return 4;
            }
            ++refused;
        }
    }
    std::printf("%d %d\n", sold, refused);
    std::fflush(stdout);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--server")
        return sellOnServer(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong(), QByteArray(argv[4]).toInt());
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
