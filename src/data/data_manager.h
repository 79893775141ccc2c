#pragma once

#include "backup_results.h"
#include "chart_bucket.h"
#include "customer.h"
#include "data_error.h"
#include "data_export.h"
#include "money.h"
#include "moment.h"
#include "product.h"
#include "product_import.h"
#include "repair.h"
#include "report.h"
#include "sale.h"
#include "stock_figures.h"
#include "unit.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The one door to the data for everything above the data layer. Every
// operation hands its work to the database worker and is awaited on the
// interface thread:
//     auto n = co_await DataManager::getProductsCount(category, searchQuery);
// Code without a window (the command line) waits with waitForTask
// (future_wait.h). Failures arrive as DataError thrown at the co_await;
// nothing is caught here. Behind the door, one class per job shares the one
// worker and the one connection.
class DataManager
{
public:
    DataManager() = delete;

    // How long every connection waits for another program's lock.
    static constexpr int busyTimeoutMs = 5000;

    // The data file. Windows: C:\TellivanData/tellivan.db; elsewhere
    // $XDG_DATA_HOME/TellivanData/tellivan.db.
    static QString defaultDatabasePath();
    // The file that the next open uses: the tests' path when one is set, the
    // default location otherwise.
    static QString databasePath();
    // Tests and the benchmark only: closes the file and makes the next open
    // use `path`; an empty path restores the default location.
    static void useDatabasePath(const QString &path);
    // The shop's server instead of the file: the next operation connects with
    // `conninfo` (a libpq connection string without a password) and
    // `password` (empty: libpq's password file, or none). An empty
    // `conninfo` goes back to the file. Closes what is open.
    static void useServer(const QString &conninfo, const QString &password = {});
    // The server in use, or an empty text for the file.
    static QString serverConninfo();
    // Whether the data may live on the server of `conninfo`: it answers, takes
    // the user and `password`, and holds Tellivan's tables or none. Writes
    // nothing. Fails with the reason (ServerUnreachable, PasswordRefused,
    // DatabaseMissing, ForeignTables, ...).
    static QCoro::Task<> checkServer(QString conninfo, QString password = {});
    // Copies every row of the data file into the server's database, which
    // must hold no rows yet, in one transaction keeping the ids; commits only
    // when the counts and sums of both sides agree. The file stays as it
    // was, and the source is not switched. Yields the rows copied.
    static QCoro::Task<qint64> moveToServer(QString conninfo, QString password = {});
    // Start-up preparation: loads the database library before any data work.
    static void prepare();
    // The automatic backups: their folder beside `dataPath`, the name of a
    // backup taken at `moment`, and the moment in a backup's name (invalid
    // for any other name).
    static QString backupsFolderFor(const QString &dataPath);
    static QString backupFileName(const QDateTime &moment);
    static QDateTime backupMoment(const QString &fileName);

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
    // product or the sale no longer exists. The price paid goes back by
    // `refundMethod` (cash by default; "ticket" for the ticket's own way of
    // payment); only this sale's line of its ticket is returned.
    static QCoro::Task<> returnSale(Sale sale, QString refundMethod = {});

    // Money at the counter.
    // Writes a basket as one ticket, all or nothing (see Tickets).
    static QCoro::Task<Ticket> recordBasket(Basket basket);
    static QCoro::Task<std::optional<Ticket>> getTicketOfSale(qint64 saleId);
    static QCoro::Task<std::optional<Ticket>> getTicketByNumber(qint64 number);
    // The drawer: one session open at a time; a close stores the counted
    // amount as typed and happens once.
    static QCoro::Task<DrawerSession> openDrawer(double openingFloat, Moment when);
    static QCoro::Task<std::optional<DrawerSession>> getOpenDrawer();
    static QCoro::Task<DrawerSession> closeDrawer(qint64 sessionId, QString countedText, double counted, Moment when);
    static QCoro::Task<QList<DrawerSession>> getDrawerSessions(int first = 50);
    static QCoro::Task<DrawerFigures> getDrawerFigures(qint64 sessionId);
    static QCoro::Task<DrawerFigures> getDayMoney(Moment day);
    static QCoro::Task<> payRepair(qint64 repairId, double amount, QString method, Moment when);
    static QCoro::Task<> payOnAccount(qint64 customerId, double amount, QString method, Moment when);
    static QCoro::Task<> payout(double amount, QString note, Moment when);
    static QCoro::Task<QList<MoneyMovement>> getMoneyMovements(DataExport::Span span);
    // What a customer owes: taken on account, less paid on account, plus
    // what their repairs still owe; the statement lists it line by line.
    static QCoro::Task<double> getCustomerBalance(qint64 customerId);
    static QCoro::Task<AccountStatement> getAccountStatement(qint64 customerId);
    static QCoro::Task<double> getTotalOwed();

    // Devices by IMEI or serial. Tracked products (every phone, and any
    // other product marked so) have units; their stock is their units in
    // stock. IMEIs are checked (Imei::check) and stored cleaned.
    // Adds one unit per entry, all or none; BadImei or UnitTaken name the
    // code at fault. Yields the new units' ids.
    static QCoro::Task<QList<qint64>> addUnits(qint64 productId, QList<NewUnit> units, double purchasePrice);
    static QCoro::Task<QList<Unit>> getUnits(qint64 productId, bool inStockOnly = true);
    // A sale of `unitId` (or of no unit, for a product without units in
    // stock) to `customerId` (or to nobody), in one transaction, with its
    // warranty. UnitSold names the sale of a unit no longer in stock.
    // Yields the new sale's id.
    static QCoro::Task<qint64> recordUnitSale(Sale sale, Product product, std::optional<qint64> unitId,
                                              std::optional<qint64> customerId);
    static QCoro::Task<> returnUnitToSupplier(qint64 unitId);
    // The unit and customer of a sale, with its warranty's end; none for a
    // sale without either.
    static QCoro::Task<std::optional<CustomerPurchase>> getSaleDevice(qint64 saleId);
    // What the shop knows of the device with this IMEI or serial on `today`.
    static QCoro::Task<DeviceLookup> lookUpDevice(QString code, QDate today = QDate::currentDate());
    static QCoro::Task<WarrantyTerms> getWarrantyTerms();
    static QCoro::Task<> setWarrantyTerms(WarrantyTerms terms);
    static QCoro::Task<bool> isTracked(qint64 productId);
    static QCoro::Task<> setTracked(qint64 productId, bool tracked);

    // Customers. Numbers are compared in their normal form under the shop's
    // country code (Customer::normalPhone).
    // By any part of the name or of the number; an empty query lists all.
    static QCoro::Task<QList<CustomerSummary>> findCustomers(QString query, int page = 0);
    static QCoro::Task<qint64> countCustomers(QString query);
    static QCoro::Task<std::optional<Customer>> getCustomer(qint64 id);
    static QCoro::Task<std::optional<Customer>> customerByPhone(QString phone, QString countryCode);
    // CustomerTaken when another customer has the number. Yields the id.
    static QCoro::Task<qint64> addCustomer(Customer customer, QString countryCode);
    static QCoro::Task<> updateCustomer(Customer customer, QString countryCode);
    static QCoro::Task<CustomerPage> getCustomerPage(qint64 id);
    // Links a repair to the customer with that number (made when new) and
    // to its device; yields the customer's id, 0 without a number.
    static QCoro::Task<qint64> linkRepair(qint64 repairId, QString name, QString phone, QString deviceCode,
                                          bool underWarranty, QString countryCode);
    // Once per file: every repair to a customer, one per normal number, named
    // as on their newest repair. Yields the repairs linked.
    static QCoro::Task<qint64> linkExistingRepairs(QString countryCode);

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

    // Data in and out.
    // The verdict on every row of a product list, against the stored
    // products, read from the file as a stream; `progress` (may be null)
    // counts the bytes read and can stop the read.
    static QCoro::Task<ProductImport::Preview> previewImport(ProductImport::ProductList list,
                                                             ProductImport::ProgressPtr progress = nullptr);
    // Reads the list of `preview` again and writes its accepted rows in one
    // transaction: all or none. `progress` (may be null) counts the bytes
    // read; `refused` (may be null) receives the rows refused.
    static QCoro::Task<ProductImport::Result> importProducts(
        ProductImport::Preview preview, ProductImport::ProgressPtr progress,
        std::shared_ptr<const ProductImport::RefusedRowsOut> refused = nullptr);
    // CSV files, streamed row by row; each yields the rows written. A file is
    // written whole or not at all (an existing one stays until the new one is
    // complete).
    static QCoro::Task<qint64> exportProductsCsv(QString path, DataExport::CsvStyle style);
    static QCoro::Task<qint64> exportSalesCsv(QString path, DataExport::Span span, DataExport::CsvStyle style);
    static QCoro::Task<qint64> exportRepairsCsv(QString path, std::optional<bool> isCompleted,
                                                DataExport::CsvStyle style);
    // The movements of money and the drawer's closes over a span.
    static QCoro::Task<qint64> exportPaymentsCsv(QString path, DataExport::Span span, DataExport::CsvStyle style);
    static QCoro::Task<qint64> exportClosesCsv(QString path, DataExport::Span span, DataExport::CsvStyle style);
    // The period's workbook: its figures, its sales and its repairs.
    // Yields the cells that had to change to fit the workbook (see WorkbookExporter).
    static QCoro::Task<qint64> writeReportWorkbook(QString path, DataExport::Span span, DataExport::WorkbookWords words);

    // Keeping the file safe.
    // Opens the file now and reads it whole, so that a file that cannot be
    // used is found at start; throws why it cannot be used. A file that fails
    // is refused (every later operation throws Unusable) until it is set aside.
    static QCoro::Task<> openDatabase();
    // Writes a consistent copy of the data file to `path` and yields `path`;
    // replaces only a Tellivan data file there (NotADatabase otherwise).
    static QCoro::Task<QString> backupTo(QString path);
    // The automatic backup when one is due: yields its path, or an empty text.
    static QCoro::Task<QString> backupIfDue();
    // The newest automatic backup, or an empty text.
    static QCoro::Task<QString> newestBackup();
    // The newest automatic backup, beside the data or in `otherFolders`, that
    // passes the file's checks.
    static QCoro::Task<SoundBackup> newestSoundBackup(QStringList otherFolders);
    // The automatic backups beside the data and in `otherFolders`, newest first.
    static QCoro::Task<QStringList> allBackups(QStringList otherFolders);
    // Copies `backup` into `folder` as `fileName` and keeps the newest 30 there.
    static QCoro::Task<QString> copyBackup(QString backup, QString folder, QString fileName);
    // Checks a file that may replace the data.
    static QCoro::Task<DatabaseFileSummary> inspectFile(QString path);
    // Replaces the data with the checked file `path`, keeping a backup of what
    // it replaces (or setting an unusable file aside).
    static QCoro::Task<RestoreResult> restoreFrom(QString path);
    // Sets an unusable data file aside and starts a new one; yields where the
    // old file went.
    static QCoro::Task<QString> startAfresh();
};
