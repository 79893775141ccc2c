#include "data_manager.h"

#include "database_helper.h"

#include <QCoroFuture>

namespace
{
DatabaseHelper *helper()
{
    return DatabaseHelper::instance();
}
} // namespace

QCoro::Task<QList<Product>> DataManager::getProducts(QString category, int page, QString searchQuery,
                                                     std::optional<qint64> stockAtMost)
{
    co_return co_await helper()->getProducts(category, page, searchQuery, stockAtMost);
}

QCoro::Task<qint64> DataManager::getProductsCount(QString category, QString searchQuery,
                                                  std::optional<qint64> stockAtMost)
{
    co_return co_await helper()->getProductsCount(category, searchQuery, stockAtMost);
}

QCoro::Task<std::optional<Product>> DataManager::getProductById(qint64 id)
{
    co_return co_await helper()->getProductById(id);
}

QCoro::Task<QList<Product>> DataManager::getProductsByBarcodes(QStringList codes)
{
    co_return co_await helper()->getProductsByBarcodes(codes);
}

QCoro::Task<QList<Product>> DataManager::getAllProducts(QString category, QString searchQuery,
                                                        std::optional<qint64> stockAtMost)
{
    co_return co_await helper()->getAllProducts(category, searchQuery, stockAtMost);
}

QCoro::Task<QString> DataManager::findFreeInStoreCode()
{
    co_return co_await helper()->findFreeInStoreCode();
}

QCoro::Task<QList<Repair>> DataManager::getRepairs(std::optional<bool> isCompleted, int page)
{
    co_return co_await helper()->getRepairs(isCompleted, page);
}

QCoro::Task<qint64> DataManager::getRepairsCount(std::optional<bool> isCompleted)
{
    co_return co_await helper()->getRepairsCount(isCompleted);
}

QCoro::Task<QList<Sale>> DataManager::getSalesByDate(Moment day)
{
    co_return co_await helper()->getSalesByDate(day);
}

QCoro::Task<> DataManager::addProduct(Product product)
{
    co_await helper()->insertProduct(product);
}
QCoro::Task<> DataManager::updateProduct(Product product)
{
    co_await helper()->updateProduct(product);
}
QCoro::Task<> DataManager::deleteProduct(qint64 id)
{
    co_await helper()->deleteProduct(id);
}
QCoro::Task<> DataManager::addSale(Sale sale)
{
    co_await helper()->insertSale(sale);
}
QCoro::Task<> DataManager::deleteSale(qint64 id)
{
    co_await helper()->deleteSale(id);
}
QCoro::Task<qint64> DataManager::addRepair(Repair repair)
{
    co_return co_await helper()->insertRepair(repair);
}
QCoro::Task<> DataManager::updateRepair(Repair repair)
{
    co_await helper()->updateRepair(repair);
}
QCoro::Task<> DataManager::deleteRepair(qint64 id)
{
    co_await helper()->deleteRepair(id);
}

QCoro::Task<qint64> DataManager::recordSale(Sale sale, Product product)
{
    co_return co_await helper()->recordSale(sale, product);
}

QCoro::Task<> DataManager::returnSale(Sale sale)
{
    co_await helper()->returnSale(sale);
}

QCoro::Task<Report> DataManager::getCompleteDailyReport(Moment day)
{
    co_return co_await helper()->getCompleteDailyReport(day);
}

QCoro::Task<double> DataManager::getProfitByPeriod(Moment start, Moment end)
{
    co_return co_await helper()->getProfitByPeriod(start, end);
}

QCoro::Task<Report> DataManager::getPeriodReport(Moment start, Moment end)
{
    co_return co_await helper()->getPeriodReport(start, end);
}

QCoro::Task<QList<ChartBucket>> DataManager::getChartBuckets(ChartGrouping grouping, Moment start, Moment end)
{
    co_return co_await helper()->getChartBuckets(grouping, start, end);
}

QCoro::Task<LowStock> DataManager::getLowStock(qint64 atMost, int first)
{
    co_return co_await helper()->getLowStock(atMost, first);
}

QCoro::Task<QList<BestSeller>> DataManager::getBestSellers(Moment start, Moment end, int first)
{
    co_return co_await helper()->getBestSellers(start, end, first);
}
