#pragma once

#include "chart_bucket.h"
#include "moment.h"
#include "product.h"
#include "repair.h"
#include "report.h"
#include "sale.h"
#include "stock_figures.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The one door of the screens to the data. Every operation hands its statement
// to the database worker and is awaited on the interface thread:
//     auto n = co_await DataManager::getProductsCount(category, searchQuery);
// Failures arrive as DataError thrown at the co_await; nothing is caught here.
class DataManager
{
public:
    DataManager() = delete;

    // Reading products and repairs. An empty category or "all" means no filter;
    // with `stockAtMost`, only products with at most that many units, the
    // fewest first.
    static QCoro::Task<QList<Product>> getProducts(QString category = {}, int page = 0, QString searchQuery = {},
                                                   std::optional<qint64> stockAtMost = std::nullopt);
    static QCoro::Task<qint64> getProductsCount(QString category = {}, QString searchQuery = {},
                                                std::optional<qint64> stockAtMost = std::nullopt);
    static QCoro::Task<std::optional<Product>> getProductById(qint64 id);
    static QCoro::Task<QList<Product>> getProductsByBarcodes(QStringList codes);
    static QCoro::Task<QList<Product>> getAllProducts(QString category, QString searchQuery,
                                                       std::optional<qint64> stockAtMost = std::nullopt);
    static QCoro::Task<QString> findFreeInStoreCode();
    static QCoro::Task<QList<Repair>> getRepairs(std::optional<bool> isCompleted, int page);
    static QCoro::Task<qint64> getRepairsCount(std::optional<bool> isCompleted = std::nullopt);
    static QCoro::Task<QList<Sale>> getSalesByDate(Moment day);

    // Writing, one statement each.
    static QCoro::Task<> addProduct(Product product);
    static QCoro::Task<> updateProduct(Product product);
    static QCoro::Task<> deleteProduct(qint64 id);
    static QCoro::Task<> addSale(Sale sale);
    static QCoro::Task<> deleteSale(qint64 id);
    // Yields the new job's id.
    static QCoro::Task<qint64> addRepair(Repair repair);
    static QCoro::Task<> updateRepair(Repair repair);
    static QCoro::Task<> deleteRepair(qint64 id);

    // The two flows that write two rows, each in one transaction: both rows
    // change or neither does.
    // recordSale inserts the sale, then lowers the stored quantity by one (not
    // the quantity of this copy) and writes `product`'s paid and remaining
    // amounts; its other fields are left as stored. Yields the new sale's id.
    static QCoro::Task<qint64> recordSale(Sale sale, Product product);
    // returnSale raises the stored quantity of the sale's product by the sale's
    // quantity, then deletes the sale. Fails, changing nothing, when the
    // product or the sale no longer exists.
    static QCoro::Task<> returnSale(Sale sale);

    // Reports (see Report for the keys).
    static QCoro::Task<Report> getCompleteDailyReport(Moment day);
    // Repair money only, from `start` to one calendar day after `end`.
    static QCoro::Task<double> getProfitByPeriod(Moment start, Moment end);
    // The daily report's seven sums over [start, end): a month, a year, the
    // lifetime.
    static QCoro::Task<Report> getPeriodReport(Moment start, Moment end);

    // The money of [start, end) bar by bar (hours, days, months or years), in
    // time order; bars without a sale or a repair are left out.
    static QCoro::Task<QList<ChartBucket>> getChartBuckets(ChartGrouping grouping, Moment start, Moment end);
    // How many products have at most `atMost` units, and the first `first` of
    // them, the fewest units first.
    static QCoro::Task<LowStock> getLowStock(qint64 atMost, int first = 5);
    // The products sold to customers most over [start, end), by units.
    static QCoro::Task<QList<BestSeller>> getBestSellers(Moment start, Moment end, int first = 5);
};
