/*
 * Turns each public data call into a call on one job object, or on a static function of the data
 * source or the backup code; the one decision taken here is the check before a move to the server.
 * The job objects are built together on first need and share a single DataSource, so a switch of
 * file or server reaches them all. Path settings and backup names are answered directly, without
 * building the jobs. The other operations are coroutines that own copies of their arguments, await
 * the job, and pass its result or exception on to the caller's co_await.
 */
#include "data_manager.h"

#include "accounts.h"
#include "backups.h"
#include "csv_exporter.h"
#include "customers.h"
#include "data_source.h"
#include "database_backup.h"
#include "drawer.h"
#include "figures.h"
#include "product_importer.h"
#include "records.h"
#include "tickets.h"
#include "units.h"
#include "server_copy.h"
#include "workbook_exporter.h"

#include <QCoroFuture>

// The wait is written down twice, and data_manager.h does not include data_source.h. This line
// ties the two constants together: changing one of them alone stops the build.
static_assert(DataManager::busyTimeoutMs == DataSource::busyTimeoutMs);

namespace
{
// The jobs behind the door, each on the one source. Kept for the life of the
// process, like the source: the worker may still run one of them at exit.
struct Jobs {
    // Must stay the first member. Members are initialised in the order they are declared, and each
    // job below takes this reference in its own initialiser; a job placed above it would use a
    // reference not yet bound.
    DataSource &source = DataSource::instance();
    Records records{source};
    Figures figures{source};
    ProductImporter importer{source};
    CsvExporter csv{source};
    WorkbookExporter workbook{source};
    Backups backups{source};
    Tickets tickets{source};
    Drawer drawer{source};
    Accounts accounts{source};
    Units units{source};
    Customers customers{source};
};

// A new job class needs a member in Jobs and is then reached through here. Building a second
// object elsewhere would give it a life of its own, outside the rule above.
Jobs &jobs()
{
    // Made on the first call, and C++ guarantees this happens once even if two threads arrive
    // together. Because only the pointer is static, no destructor of a job runs at exit; a static
    // Jobs object would be destroyed there.
    static Jobs *const created = new Jobs;
    return *created;
}

// The DataManager methods below find this by plain name lookup, as they do jobs() and figures(). A
// member of DataManager with one of these names would hide the function inside every method.
Records *records()
{
    return &jobs().records;
}
Figures *figures()
{
    return &jobs().figures;
}
} // namespace

QString DataManager::defaultDatabasePath()
{
    return DataSource::defaultDatabasePath();
}

QString DataManager::databasePath()
{
    return DataSource::databasePath();
}

// Nothing in Jobs is rebuilt after a switch. The jobs keep their reference to the same DataSource
// object, so the new path has to take effect inside the source.
void DataManager::useDatabasePath(const QString &path)
{
    DataSource::useDatabasePath(path);
}

// Not a coroutine: the call returns without a task to await, so a wrong address or password cannot
// be reported through one here. Await checkServer first to learn whether the server can be used.
void DataManager::useServer(const QString &conninfo, const QString &password)
{
    DataSource::useServer(conninfo, password);
}

QString DataManager::serverConninfo()
{
    return DataSource::serverConninfo();
}

namespace
{
// Plain functions: the coroutines only await what they hand back.
QFuture<void> checkServerOnWorker(const QString &conninfo, const QString &password)
{
    // The lambda copies both texts because it runs later on the worker, when the references given
    // to this function may no longer be valid. Capturing by reference would tie the job to the
    // caller's frame.
    return DataSource::instance().run([conninfo, password] { ServerCopy::check(conninfo, password); });
}

QFuture<qint64> moveToServerOnWorker(const QString &conninfo, const QString &password)
{
    DataSource *source = &DataSource::instance();
    // The source is captured as a plain pointer, which is enough because it points at the one
    // shared instance. An exception thrown in the lambda is stored in the future and thrown again
    // where that is awaited.
    return source->run([source, conninfo, password] {
        // Asked inside the job, so the answer is the one that holds when the copy is about to
        // start, not when it was queued. It also comes before the connection is fetched: with a
        // server in use, that connection would not be to the data file.
        if (source->onServer())
            throw DataError(DataError::Kind::Storage, QStringLiteral("the data is already on a server"));
        // The open source is what is copied from; conninfo and password name only the destination.
        // The number returned here becomes the result of the future.
        return ServerCopy::moveToServer(source->checkedConnection(), conninfo, password);
    });
}
} // namespace

// Arguments are taken by value in all the coroutines here, because a coroutine outlives the call
// expression. A reference parameter would still point at the caller's temporary, such as the
// default password, after the first suspension.
QCoro::Task<> DataManager::checkServer(QString conninfo, QString password)
{
    // There is no value to collect, but the await is still needed: it is where a failed check is
    // thrown. Without it the task would finish as if the server had passed.
    co_await checkServerOnWorker(conninfo, password);
}

QCoro::Task<qint64> DataManager::moveToServer(QString conninfo, QString password)
{
    co_return co_await moveToServerOnWorker(conninfo, password);
}

void DataManager::prepare()
{
    DataSource::prepare();
}

// Needs neither the jobs nor an open database, as is true of the two name functions below, so it
// can be called before any data work.
QString DataManager::backupsFolderFor(const QString &dataPath)
{
    return DatabaseBackup::folderFor(dataPath);
}

QString DataManager::backupFileName(const QDateTime &moment)
{
    return DatabaseBackup::fileNameFor(moment);
}

QDateTime DataManager::backupMoment(const QString &fileName)
{
    return DatabaseBackup::momentOf(fileName);
}

QCoro::Task<QList<Product>> DataManager::getProducts(QString category, int page, QString searchQuery,
                                                     std::optional<qint64> stockAtMost)
{
    co_return co_await records()->getProducts(category, page, searchQuery, stockAtMost);
}

// Takes the filters of getProducts without the page. Code that pages through a list must give both
// calls the same three filters, or the number of pages will not match the rows.
QCoro::Task<qint64> DataManager::getProductsCount(QString category, QString searchQuery,
                                                  std::optional<qint64> stockAtMost)
{
    co_return co_await records()->getProductsCount(category, searchQuery, stockAtMost);
}

// A missing id is an empty optional, so the caller must test the result before using it; a failure
// to read arrives as an exception instead.
QCoro::Task<std::optional<Product>> DataManager::getProductById(qint64 id)
{
    co_return co_await records()->getProductById(id);
}

QCoro::Task<QList<Product>> DataManager::getProductsByBarcodes(QStringList codes)
{
    co_return co_await records()->getProductsByBarcodes(codes);
}

QCoro::Task<QList<Product>> DataManager::getAllProducts(QString category, QString searchQuery,
                                                        std::optional<qint64> stockAtMost)
{
    co_return co_await records()->getAllProducts(category, searchQuery, stockAtMost);
}

QCoro::Task<QString> DataManager::findFreeInStoreCode()
{
    co_return co_await records()->findFreeInStoreCode();
}

// The optional has three states, and all of them are passed on: completed, pending, or no value.
// Replacing an empty one with false would turn "no choice made" into "pending only".
QCoro::Task<QList<Repair>> DataManager::getRepairs(std::optional<bool> isCompleted, int page)
{
    co_return co_await records()->getRepairs(isCompleted, page);
}

QCoro::Task<qint64> DataManager::getRepairsCount(std::optional<bool> isCompleted)
{
    co_return co_await records()->getRepairsCount(isCompleted);
}

QCoro::Task<QList<Sale>> DataManager::getSalesByDate(Moment day)
{
    co_return co_await records()->getSalesByDate(day);
}

QCoro::Task<> DataManager::addProduct(Product product)
{
    // The product is passed as a named variable and lives in this coroutine's frame until the
    // await ends, so it stays valid for the whole job even if it is taken by reference.
    co_await records()->insertProduct(product);
}
QCoro::Task<> DataManager::updateProduct(Product product)
{
    co_await records()->updateProduct(product);
}
QCoro::Task<> DataManager::deleteProduct(qint64 id)
{
    co_await records()->deleteProduct(id);
}
QCoro::Task<> DataManager::addSale(Sale sale)
{
    co_await records()->insertSale(sale);
}
QCoro::Task<> DataManager::deleteSale(qint64 id)
{
    co_await records()->deleteSale(id);
}
QCoro::Task<qint64> DataManager::addRepair(Repair repair)
{
    co_return co_await records()->insertRepair(repair);
}
QCoro::Task<> DataManager::updateRepair(Repair repair)
{
    co_await records()->updateRepair(repair);
}
QCoro::Task<> DataManager::deleteRepair(qint64 id)
{
    co_await records()->deleteRepair(id);
}

// Goes to Records, while recordUnitSale goes to the method of the same name in Units. A change to
// how a sale is written has to be considered in both, and in recordBasket.
QCoro::Task<qint64> DataManager::recordSale(Sale sale, Product product)
{
    co_return co_await records()->recordSale(sale, product);
}

// An empty refundMethod is handed on as it came; the default way of refunding is not chosen here.
QCoro::Task<> DataManager::returnSale(Sale sale, QString refundMethod)
{
    co_await records()->returnSale(sale, refundMethod);
}

QCoro::Task<Ticket> DataManager::recordBasket(Basket basket)
{
    // Moved rather than copied, since the basket is this coroutine's own and is not read again
    // afterwards.
    co_return co_await jobs().tickets.recordBasket(std::move(basket));
}

QCoro::Task<std::optional<Ticket>> DataManager::getTicketOfSale(qint64 saleId)
{
    co_return co_await jobs().tickets.ticketOfSale(saleId);
}

QCoro::Task<std::optional<Ticket>> DataManager::getTicketByNumber(qint64 number)
{
    co_return co_await jobs().tickets.ticketByNumber(number);
}

QCoro::Task<DrawerSession> DataManager::openDrawer(double openingFloat, Moment when)
{
    co_return co_await jobs().drawer.openSession(openingFloat, when);
}

QCoro::Task<std::optional<DrawerSession>> DataManager::getOpenDrawer()
{
    co_return co_await jobs().drawer.currentSession();
}

// The typed text and the number travel side by side. Turning one into the other is the caller's
// work, so both must come from the same entry.
QCoro::Task<DrawerSession> DataManager::closeDrawer(qint64 sessionId, QString countedText, double counted,
                                                    Moment when)
{
    co_return co_await jobs().drawer.closeSession(sessionId, countedText, counted, when);
}

QCoro::Task<QList<DrawerSession>> DataManager::getDrawerSessions(int first)
{
    co_return co_await jobs().drawer.sessions(first);
}

QCoro::Task<DrawerFigures> DataManager::getDrawerFigures(qint64 sessionId)
{
    co_return co_await jobs().drawer.sessionFigures(sessionId);
}

QCoro::Task<DrawerFigures> DataManager::getDayMoney(Moment day)
{
    co_return co_await jobs().drawer.dayFigures(day);
}

// Money for a repair goes through the drawer job, not through Records, which handles the repair's
// own row in updateRepair.
QCoro::Task<> DataManager::payRepair(qint64 repairId, double amount, QString method, Moment when)
{
    co_await jobs().drawer.payRepair(repairId, amount, method, when);
}

QCoro::Task<> DataManager::payOnAccount(qint64 customerId, double amount, QString method, Moment when)
{
    co_await jobs().drawer.payOnAccount(customerId, amount, method, when);
}

QCoro::Task<> DataManager::payout(double amount, QString note, Moment when)
{
    co_await jobs().drawer.payout(amount, note, when);
}

QCoro::Task<QList<MoneyMovement>> DataManager::getMoneyMovements(DataExport::Span span)
{
    co_return co_await jobs().drawer.movements(span);
}

QCoro::Task<Report> DataManager::getCompleteDailyReport(Moment day)
{
    co_return co_await figures()->getCompleteDailyReport(day);
}

// The end is passed on unchanged, and its meaning differs from getPeriodReport. Under the header's
// rules, the whole of March is asked for here with 31 March as the end, but there with 1 April.
QCoro::Task<double> DataManager::getProfitByPeriod(Moment start, Moment end)
{
    co_return co_await figures()->getProfitByPeriod(start, end);
}

QCoro::Task<Report> DataManager::getPeriodReport(Moment start, Moment end)
{
    co_return co_await figures()->getPeriodReport(start, end);
}

QCoro::Task<QList<ChartBucket>> DataManager::getChartBuckets(ChartGrouping grouping, Moment start, Moment end)
{
    co_return co_await figures()->getChartBuckets(grouping, start, end);
}

QCoro::Task<LowStock> DataManager::getLowStock(qint64 atMost, int first)
{
    co_return co_await figures()->getLowStock(atMost, first);
}

QCoro::Task<QList<BestSeller>> DataManager::getBestSellers(Moment start, Moment end, int first)
{
    co_return co_await figures()->getBestSellers(start, end, first);
}

// The first of two steps: the preview it yields is what importProducts takes. Both arguments are
// moved, so a caller that wants to follow or stop the read must keep its own copy of the progress
// pointer.
QCoro::Task<ProductImport::Preview> DataManager::previewImport(ProductImport::ProductList list,
                                                               ProductImport::ProgressPtr progress)
{
    co_return co_await jobs().importer.previewImport(std::move(list), std::move(progress));
}

QCoro::Task<ProductImport::Result> DataManager::importProducts(
    ProductImport::Preview preview, ProductImport::ProgressPtr progress,
    std::shared_ptr<const ProductImport::RefusedRowsOut> refused)
{
    // All three arguments are given away, and nothing may read them after this line. To import
    // again, the caller needs a preview of its own.
    co_return co_await jobs().importer.importProducts(std::move(preview), std::move(progress), std::move(refused));
}

QCoro::Task<qint64> DataManager::exportProductsCsv(QString path, DataExport::CsvStyle style)
{
    co_return co_await jobs().csv.exportProductsCsv(path, style);
}

QCoro::Task<qint64> DataManager::exportSalesCsv(QString path, DataExport::Span span, DataExport::CsvStyle style)
{
    co_return co_await jobs().csv.exportSalesCsv(path, span, style);
}

QCoro::Task<qint64> DataManager::exportRepairsCsv(QString path, std::optional<bool> isCompleted,
                                                  DataExport::CsvStyle style)
{
    co_return co_await jobs().csv.exportRepairsCsv(path, isCompleted, style);
}

// The words carry two separate styles, one for each list sheet, so the headers of sales and of
// repairs must be filled in separately.
QCoro::Task<qint64> DataManager::writeReportWorkbook(QString path, DataExport::Span span,
                                                    DataExport::WorkbookWords words)
{
    co_return co_await jobs().workbook.writeReportWorkbook(path, span, words);
}

QCoro::Task<> DataManager::openDatabase()
{
    // The source itself does this work, not a job object, since the open file is shared by all of
    // them.
    co_await jobs().source.openDatabase();
}

QCoro::Task<QString> DataManager::backupTo(QString path)
{
    co_return co_await jobs().backups.backupTo(path);
}

// An empty text is a normal answer, meaning no backup was due; failures come as exceptions.
// Callers should not treat the empty text as an error.
QCoro::Task<QString> DataManager::backupIfDue()
{
    co_return co_await jobs().backups.backupIfDue();
}

QCoro::Task<QString> DataManager::newestBackup()
{
    co_return co_await jobs().backups.newestBackup();
}

QCoro::Task<SoundBackup> DataManager::newestSoundBackup(QStringList otherFolders)
{
    co_return co_await jobs().backups.newestSoundBackup(otherFolders);
}

QCoro::Task<QStringList> DataManager::allBackups(QStringList otherFolders)
{
    co_return co_await jobs().backups.allBackups(otherFolders);
}

QCoro::Task<QString> DataManager::copyBackup(QString backup, QString folder, QString fileName)
{
    co_return co_await jobs().backups.copyBackup(backup, folder, fileName);
}

QCoro::Task<DatabaseFileSummary> DataManager::inspectFile(QString path)
{
    co_return co_await jobs().backups.inspectFile(path);
}

// Only the path is handed over. The summary from inspectFile serves the caller's decision and
// plays no part here.
QCoro::Task<RestoreResult> DataManager::restoreFrom(QString path)
{
    co_return co_await jobs().backups.restoreFrom(path);
}

QCoro::Task<QString> DataManager::startAfresh()
{
    co_return co_await jobs().backups.startAfresh();
}

QCoro::Task<QList<qint64>> DataManager::addUnits(qint64 productId, QList<NewUnit> units, double purchasePrice)
{
    co_return co_await jobs().units.addUnits(productId, std::move(units), purchasePrice);
}

QCoro::Task<QList<Unit>> DataManager::getUnits(qint64 productId, bool inStockOnly)
{
    co_return co_await jobs().units.unitsOfProduct(productId, inStockOnly);
}

QCoro::Task<qint64> DataManager::recordUnitSale(Sale sale, Product product, std::optional<qint64> unitId,
                                                std::optional<qint64> customerId)
{
    co_return co_await jobs().units.recordSale(sale, product, unitId, customerId);
}

QCoro::Task<> DataManager::returnUnitToSupplier(qint64 unitId)
{
    co_await jobs().units.returnToSupplier(unitId);
}

// The default for the date is evaluated at the call, so a lookup that waits past midnight still
// judges the device by the day on which it was asked.
QCoro::Task<DeviceLookup> DataManager::lookUpDevice(QString code, QDate today)
{
    co_return co_await jobs().units.lookUp(code, today);
}

QCoro::Task<WarrantyTerms> DataManager::getWarrantyTerms()
{
    co_return co_await jobs().units.warrantyTerms();
}

QCoro::Task<> DataManager::setWarrantyTerms(WarrantyTerms terms)
{
    co_await jobs().units.setWarrantyTerms(terms);
}

QCoro::Task<bool> DataManager::isTracked(qint64 productId)
{
    co_return co_await jobs().units.isTracked(productId);
}

QCoro::Task<> DataManager::setTracked(qint64 productId, bool tracked)
{
    co_await jobs().units.setTracked(productId, tracked);
}

QCoro::Task<QList<CustomerSummary>> DataManager::findCustomers(QString query, int page)
{
    co_return co_await jobs().customers.findCustomers(query, page);
}

QCoro::Task<qint64> DataManager::countCustomers(QString query)
{
    co_return co_await jobs().customers.countCustomers(query);
}

QCoro::Task<std::optional<Customer>> DataManager::getCustomer(qint64 id)
{
    co_return co_await jobs().customers.getCustomer(id);
}

// The country code comes with each call and is not remembered here. Looking up and storing a
// number under different codes could give it two normal forms, so callers must pass the same code
// throughout.
QCoro::Task<std::optional<Customer>> DataManager::customerByPhone(QString phone, QString countryCode)
{
    co_return co_await jobs().customers.customerByPhone(phone, countryCode);
}

QCoro::Task<qint64> DataManager::addCustomer(Customer customer, QString countryCode)
{
    co_return co_await jobs().customers.addCustomer(customer, countryCode);
}

QCoro::Task<> DataManager::updateCustomer(Customer customer, QString countryCode)
{
    co_await jobs().customers.updateCustomer(customer, countryCode);
}

QCoro::Task<CustomerPage> DataManager::getCustomerPage(qint64 id)
{
    co_return co_await jobs().customers.customerPage(id);
}

QCoro::Task<qint64> DataManager::linkRepair(qint64 repairId, QString name, QString phone, QString deviceCode,
                                            bool underWarranty, QString countryCode)
{
    co_return co_await jobs().customers.linkRepair(repairId, name, phone, deviceCode, underWarranty, countryCode);
}

QCoro::Task<qint64> DataManager::linkExistingRepairs(QString countryCode)
{
    co_return co_await jobs().customers.linkExistingRepairs(countryCode);
}

// Answered by Units although the result is a customer's purchase, because the question starts from
// the sale of a device.
QCoro::Task<std::optional<CustomerPurchase>> DataManager::getSaleDevice(qint64 saleId)
{
    co_return co_await jobs().units.saleDevice(saleId);
}

QCoro::Task<double> DataManager::getCustomerBalance(qint64 customerId)
{
    co_return co_await jobs().accounts.balance(customerId);
}

QCoro::Task<AccountStatement> DataManager::getAccountStatement(qint64 customerId)
{
    co_return co_await jobs().accounts.statement(customerId);
}

QCoro::Task<double> DataManager::getTotalOwed()
{
    co_return co_await jobs().accounts.totalOwed();
}

// Yields a count of rows, like the other CSV exports, whereas writeReportWorkbook yields changed
// cells; the two numbers must not be shown under the same label.
QCoro::Task<qint64> DataManager::exportPaymentsCsv(QString path, DataExport::Span span, DataExport::CsvStyle style)
{
    co_return co_await jobs().csv.exportPaymentsCsv(path, span, style);
}

QCoro::Task<qint64> DataManager::exportClosesCsv(QString path, DataExport::Span span, DataExport::CsvStyle style)
{
    co_return co_await jobs().csv.exportClosesCsv(path, span, style);
}
