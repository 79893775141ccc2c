#include "data_manager.h"

#include "data_error.h"

namespace {
[[noreturn]] void notYet() { throw DataError(QStringLiteral("not implemented")); }
} // namespace

QCoro::Task<QList<Product>> DataManager::getProducts(QString, int, QString) { notYet(); co_return {}; }
QCoro::Task<qint64> DataManager::getProductsCount(QString, QString) { notYet(); co_return 0; }
QCoro::Task<std::optional<Product>> DataManager::getProductById(qint64) { notYet(); co_return std::nullopt; }
QCoro::Task<QList<Repair>> DataManager::getRepairs(std::optional<bool>, int) { notYet(); co_return {}; }
QCoro::Task<qint64> DataManager::getRepairsCount(std::optional<bool>) { notYet(); co_return 0; }
QCoro::Task<QList<Sale>> DataManager::getSalesByDate(Moment) { notYet(); co_return {}; }
QCoro::Task<> DataManager::addProduct(Product) { notYet(); co_return; }
QCoro::Task<> DataManager::updateProduct(Product) { notYet(); co_return; }
QCoro::Task<> DataManager::deleteProduct(qint64) { notYet(); co_return; }
QCoro::Task<> DataManager::addSale(Sale) { notYet(); co_return; }
QCoro::Task<> DataManager::deleteSale(qint64) { notYet(); co_return; }
QCoro::Task<> DataManager::addRepair(Repair) { notYet(); co_return; }
QCoro::Task<> DataManager::updateRepair(Repair) { notYet(); co_return; }
QCoro::Task<> DataManager::deleteRepair(qint64) { notYet(); co_return; }
QCoro::Task<> DataManager::recordSale(Sale, Product) { notYet(); co_return; }
QCoro::Task<> DataManager::returnSale(Sale) { notYet(); co_return; }
QCoro::Task<Report> DataManager::getCompleteDailyReport(Moment) { notYet(); co_return {}; }
QCoro::Task<double> DataManager::getProfitByPeriod(Moment, Moment) { notYet(); co_return 0.0; }
