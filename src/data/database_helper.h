#pragma once

#include "chart_bucket.h"
#include "data_error.h"
#include "data_export.h"
#include "database_file_check.h"
#include "moment.h"
#include "product.h"
#include "product_import.h"
#include "repair.h"
#include "report.h"
#include "sale.h"
#include "stock_figures.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <array>
#include <memory>
#include <optional>

struct sqlite3;
class StatementCache;

// Owns the shop's database file. Every operation runs on the one database
// worker (a single-thread pool whose thread never retires, so the connection
// stays on one thread) and hands back a QFuture that the interface thread
// awaits. Failures travel in the future as DataError.
class DatabaseHelper
{
public:
    static constexpr int schemaVersion = 6;
    // How long every connection waits for another program's lock.
    static constexpr int busyTimeoutMs = 5000;

    static DatabaseHelper *instance();

    // Start-up preparation: opens an in-memory database and closes it again,
    // so that the SQLite library is loaded before any database work.
    static void prepare();

    // Tests only: closes any open handle (on the worker) and makes the next
    // open use `path`; an empty path restores the default location.
    static void useDatabasePath(const QString &path);

    // Windows: C:\TellivanData/tellivan.db; elsewhere
    // $XDG_DATA_HOME/TellivanData/tellivan.db.
    static QString defaultDatabasePath();
    // The file that the next open uses: the tests' path when one is set, the
    // default location otherwise. Interface thread.
    static QString databasePath();

    // Reading.
    // With `stockAtMost`, only products with at most that many units, the
    // fewest first.
    QFuture<QList<Product>> getProducts(QString category, int page, QString searchQuery,
                                        std::optional<qint64> stockAtMost = std::nullopt);
    QFuture<qint64> getProductsCount(QString category, QString searchQuery,
                                     std::optional<qint64> stockAtMost = std::nullopt);
    QFuture<std::optional<Product>> getProductById(qint64 id);
    // Every product whose barcode equals one of `codes` exactly (case and
    // all), by name.
    QFuture<QList<Product>> getProductsByBarcodes(QStringList codes);
    // Every product of the filter and search of getProducts, all pages.
    QFuture<QList<Product>> getAllProducts(QString category, QString searchQuery,
                                           std::optional<qint64> stockAtMost = std::nullopt);
    // An EAN-13 in-store code (first digit 2, check digit) that no product
    // carries: the one after the highest in use, or the lowest free one when
    // the range's end is taken.
    QFuture<QString> findFreeInStoreCode();
    QFuture<QList<Repair>> getRepairs(std::optional<bool> isCompleted, int page);
    QFuture<qint64> getRepairsCount(std::optional<bool> isCompleted);
    QFuture<QList<Sale>> getSalesByDate(Moment day);

    // Writing: inserts yield the new key, updates and deletes the rows changed.
    QFuture<qint64> insertProduct(Product product);
    QFuture<qint64> updateProduct(Product product);
    QFuture<qint64> deleteProduct(qint64 id);
    QFuture<qint64> insertSale(Sale sale);
    QFuture<qint64> deleteSale(qint64 id);
    QFuture<qint64> insertRepair(Repair repair);
    QFuture<qint64> updateRepair(Repair repair);
    QFuture<qint64> deleteRepair(qint64 id);

    // The two flows that write two rows, each in one transaction.
    QFuture<qint64> recordSale(Sale sale, Product product);
    QFuture<void> returnSale(Sale sale);

    // Reports.
    QFuture<Report> getCompleteDailyReport(Moment day);
    QFuture<double> getProfitByPeriod(Moment start, Moment end);
    // The daily report's seven sums over [start, end) (database_helper_figures.cpp).
    QFuture<Report> getPeriodReport(Moment start, Moment end);
    // The money of [start, end) by hour, day, month or year, in time order;
    // spans without a sale or a repair are left out.
    QFuture<QList<ChartBucket>> getChartBuckets(ChartGrouping grouping, Moment start, Moment end);
    QFuture<LowStock> getLowStock(qint64 atMost, int first);
    // Ordinary sales only; most units first, then the older product.
    QFuture<QList<BestSeller>> getBestSellers(Moment start, Moment end, int first);

    // Data in and out (database_helper_data_io.cpp, database_helper_workbook.cpp).
    // The verdict on every row of a product list, against the stored products.
    QFuture<ProductImport::Preview> previewImport(ProductImport::ProductList list);
    // Writes the accepted rows of `preview` in one transaction: all or none.
    // `progress` (may be null) counts the rows written.
    QFuture<ProductImport::Result> importProducts(ProductImport::Preview preview, ProductImport::ProgressPtr progress);
    // CSV files, streamed row by row; each yields the rows written. A file is
    // written whole or not at all (an existing one stays until the new one is
    // complete).
    QFuture<qint64> exportProductsCsv(QString path, DataExport::CsvStyle style);
    QFuture<qint64> exportSalesCsv(QString path, DataExport::Span span, DataExport::CsvStyle style);
    QFuture<qint64> exportRepairsCsv(QString path, std::optional<bool> isCompleted, DataExport::CsvStyle style);
    // The period's workbook: its figures, its sales and its repairs.
    // Yields the cells that had to change to fit a workbook cell (cut at
    // 32,767 characters, a NUL shown as U+FFFD).
    QFuture<qint64> writeReportWorkbook(QString path, DataExport::Span span, DataExport::WorkbookWords words);

    // Keeping the file safe (database_helper_backup.cpp).
    struct RestoreResult {
        QString safetyBackup; // the backup of the data replaced; empty when there was none to keep
        QString setAside;     // where an unusable data file was moved; empty when none was
        QString newBackup;    // the backup of the restored data; empty when it must wait for the next check
    };
    // Opens the file now and reads it whole (PRAGMA integrity_check), so that
    // a file that cannot be used is found at start; throws why it cannot be
    // used (later reads and writes of a refused file throw Unusable). The first read of a
    // screen may come before it: an open that writes nothing checks only what
    // it reads and leaves the whole-file check to this call. A file that
    // fails it is closed untouched and refused until it is set aside.
    QFuture<void> openDatabase();
    // Writes a consistent copy of the data file to `path` and yields `path`.
    // Works whether or not this process has the file open; never creates it.
    // Replaces only a Tellivan data file at `path` (NotADatabase otherwise).
    QFuture<QString> backupTo(QString path);
    // The automatic backup: when the file is open and the newest backup in
    // `backups` beside it is a day old or missing, writes a new one and keeps
    // the newest 30. Yields the new backup's path, or an empty text.
    QFuture<QString> backupIfDue();
    // The newest automatic backup, or an empty text.
    QFuture<QString> newestBackup();
    // The newest automatic backup in `backups` or in `otherFolders` that
    // passes checkDatabaseFile, with what it holds; an empty path when none.
    struct SoundBackup {
        QString path;
        DatabaseFileSummary summary;
    };
    QFuture<SoundBackup> newestSoundBackup(QStringList otherFolders);
    // The automatic backups of `backups` and `otherFolders` not named later
    // than now, newest first.
    QFuture<QStringList> allBackups(QStringList otherFolders);
    // Copies the backup `backup` into `folder` as `fileName`, through the
    // same check and .part-then-rename, and keeps the newest 30 there.
    // Errors name the folder.
    QFuture<QString> copyBackup(QString backup, QString folder, QString fileName);
    // Checks a file that may replace the data (see checkDatabaseFile).
    QFuture<DatabaseFileSummary> inspectFile(QString path);
    // Checks `path`, backs up the current data (or sets an unusable file
    // aside), copies `path` in through the backup API and opens the result,
    // upgrading it like any older file. A failed check changes nothing.
    QFuture<RestoreResult> restoreFrom(QString path);
    // Sets an unusable data file aside and opens a new one in its place.
    // Yields where the old file went.
    QFuture<QString> startAfresh();

    // Worker thread only: the open handle, opened on first use.
    sqlite3 *database();
    // The open handle of a file that has been read whole.
    sqlite3 *checkedDatabase();
    sqlite3 *_initDatabase();
    void _onCreate(sqlite3 *db, int version);
    void _onUpgrade(sqlite3 *db, int oldVersion, int newVersion);
    void _addInitialData(sqlite3 *db);
    // After the version step of every open: the indexes beyond the file's own
    // schema, in a transaction of their own; a failure is only printed.
    void _ensureIndexes(sqlite3 *db);
    static int _missingIndexes(sqlite3 *db);
    // After the indexes: the per-day sums that the period reports and charts
    // read, kept by triggers and built once from the rows. False when they
    // could not be made (only printed): the reads then group the rows.
    bool _ensureTotals(sqlite3 *db);
    static bool _hasTotals(sqlite3 *db);
    // PRAGMA optimize; a failure is only printed.
    void _optimize(sqlite3 *db);

    struct ExtraIndex {
        const char *name;
        const char *sql;
    };
    static const std::array<ExtraIndex, 5> extraIndexes;

private:
    DatabaseHelper();
    static DatabaseHelper *_instance;
    static void closeAtExit();

    template <typename F> auto onWorker(F work) -> QFuture<decltype(work())>;
    StatementCache &statements(); // opens the database if needed
    // For writing: also reads the file whole first when the open left that
    // to openDatabase(), so that nothing is written to a file it will refuse.
    StatementCache &writeStatements();
    void close();
    // Refuses the file from now on because of `error`, without writing to it.
    void refuse(const DataError &error);
    // A file that only this process's reading may touch: opened read-only.
    bool readOnlyFile() const;
    QString currentPath() const;
    // Worker thread, with the file open; `prune` keeps only the newest 30.
    QString makeBackup(bool prune = true);

    QThreadPool m_worker;
    QString m_path; // empty: the default location
    sqlite3 *m_db = nullptr;
    std::unique_ptr<StatementCache> m_statements;
    // The open file has not yet been read whole.
    bool m_checkPending = false;
    // Why the file at the current path is refused; set by a failed check.
    std::optional<DataError> m_refused;
    // The file or its folder cannot be written: it is read, never written.
    bool m_readOnly = false;
    // The open file keeps its daily totals.
    bool m_totals = false;
    // The restored data has no backup yet: the next check writes one.
    bool m_backupOwed = false;
    // Backups named later than now were reported on the console.
    bool m_aheadReported = false;
};

// Anything thrown on the worker reaches the awaiting coroutine as DataError:
// QFuture carries QException subclasses across threads, and only those.
template <typename F> auto DatabaseHelper::onWorker(F work) -> QFuture<decltype(work())>
{
    return QtConcurrent::run(&m_worker, [work = std::move(work)]() mutable {
        try {
            return work();
        } catch (const DataError &) {
            throw;
        } catch (const std::exception &e) {
            throw DataError(DataError::Kind::Storage, QString::fromUtf8(e.what()));
        } catch (...) {
            throw DataError(DataError::Kind::Storage, QStringLiteral("Unknown failure in the database worker"));
        }
    });
}
