#include "database_helper.h"

#include "statement_cache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>
#include <future>
#include <sqlite3.h>

DatabaseHelper *DatabaseHelper::_instance = nullptr;

namespace
{

const char *const createProducts = "CREATE TABLE products ("
                                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "name TEXT NOT NULL, "
                                   "quantity INTEGER NOT NULL, "
                                   "purchasePrice REAL NOT NULL, "
                                   "sellingPrice REAL NOT NULL, "
                                   "barcode TEXT, "
                                   "category TEXT NOT NULL, "
                                   "paidAmount REAL DEFAULT 0.0, "
                                   "remainingAmount REAL DEFAULT 0.0)";

const char *const createRepairs = "CREATE TABLE repairs ("
                                  "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "customerName TEXT NOT NULL, "
                                  "customerPhone TEXT NOT NULL, "
                                  "phoneType TEXT NOT NULL, "
                                  "reason TEXT NOT NULL, "
                                  "notes TEXT, "
                                  "totalPrice REAL NOT NULL, "
                                  "paidAmount REAL NOT NULL, "
                                  "remainingAmount REAL NOT NULL, "
                                  "date TEXT NOT NULL, "
                                  "isCompleted INTEGER NOT NULL DEFAULT 0)";

#define SALES_COLUMNS                                                                                                  \
    " sales ("                                                                                                         \
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "                                                                           \
    "productId INTEGER NOT NULL, "                                                                                     \
    "productName TEXT NOT NULL, "                                                                                      \
    "purchasePrice REAL NOT NULL, "                                                                                    \
    "sellingPrice REAL NOT NULL, "                                                                                     \
    "profit REAL NOT NULL, "                                                                                           \
    "date TEXT NOT NULL, "                                                                                             \
    "quantity INTEGER NOT NULL, "                                                                                      \
    "isForRepair INTEGER DEFAULT 0)"

const char *const createSales = "CREATE TABLE" SALES_COLUMNS;
const char *const createSalesIfMissing = "CREATE TABLE IF NOT EXISTS" SALES_COLUMNS;

const char *const createIndexes[] = {
    "CREATE INDEX idx_products_name ON products(name)",
    "CREATE INDEX idx_products_category ON products(category)",
    "CREATE INDEX idx_repairs_date ON repairs(date)",
    "CREATE INDEX idx_repairs_customer ON repairs(customerName)",
    "CREATE INDEX idx_repairs_completed ON repairs(isCompleted)",
    "CREATE INDEX idx_sales_date ON sales(date)",
};

struct UpgradeStep {
    int below;
    std::initializer_list<const char *> statements;
    const char *prefix;
};

const UpgradeStep upgradeSteps[] = {
    {2,
     {"ALTER TABLE products ADD COLUMN paidAmount REAL DEFAULT 0.0",
      "ALTER TABLE products ADD COLUMN remainingAmount REAL DEFAULT 0.0"},
     "Upgrade error: "},
    {3, {"ALTER TABLE repairs ADD COLUMN isCompleted INTEGER DEFAULT 0"}, "Upgrade error adding isCompleted: "},
    {4,
     {createSalesIfMissing, "CREATE INDEX IF NOT EXISTS idx_sales_date ON sales(date)"},
     "Upgrade error creating sales table: "},
    {5, {"ALTER TABLE sales ADD COLUMN isForRepair INTEGER DEFAULT 0"}, "Upgrade error adding isForRepair: "},
};

int userVersion(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) != SQLITE_OK)
        throwSqliteError(db);
    const int rc = sqlite3_step(stmt);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        throwSqliteError(db);
    return version;
}

} // namespace

DatabaseHelper::DatabaseHelper()
{
    // One thread that never retires: the connection must stay on the thread
    // that opened it, and statements run one after another.
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

DatabaseHelper *DatabaseHelper::instance()
{
    // Created on first use and kept for the life of the process, like the
    // connection it holds. Function-local static: thread-safe creation.
    static DatabaseHelper *const created = [] {
        // The file is closed when the application object goes, so that the
        // planner's statistics are brought up to date for the next run.
        qAddPostRoutine(&DatabaseHelper::closeAtExit);
        return _instance = new DatabaseHelper;
    }();
    return created;
}

void DatabaseHelper::prepare()
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_close(db);
}

QString DatabaseHelper::defaultDatabasePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\TellivanData/tellivan.db");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/TellivanData/tellivan.db");
#endif
}

namespace
{
// The interface thread's copy of the worker's m_path, for databasePath().
QString &chosenPath()
{
    static QString path;
    return path;
}
} // namespace

QString DatabaseHelper::databasePath()
{
    return chosenPath().isEmpty() ? defaultDatabasePath() : chosenPath();
}

void DatabaseHelper::closeAtExit()
{
    DatabaseHelper *self = _instance;
    std::promise<void> done;
    self->m_worker.start([self, &done] {
        self->close();
        done.set_value();
    });
    done.get_future().wait();
}

void DatabaseHelper::useDatabasePath(const QString &path)
{
    chosenPath() = path;
    DatabaseHelper *self = instance();
    // Wait on a plain promise: QFuture::waitForFinished() runs a task that has
    // not started yet on the calling thread, which would close the connection
    // beside a statement still running on the worker.
    std::promise<void> done;
    self->m_worker.start([self, path, &done] {
        self->close();
        self->m_path = path;
        self->m_refused.reset();
        done.set_value();
    });
    done.get_future().wait();
}

QString DatabaseHelper::currentPath() const
{
    return m_path.isEmpty() ? defaultDatabasePath() : m_path;
}

void DatabaseHelper::close()
{
    m_statements.reset();
    if (m_db) {
        // Statistics are written only into a file known to be sound.
        if (!m_checkPending)
            _optimize(m_db);
        sqlite3_close_v2(m_db);
    }
    m_db = nullptr;
    m_checkPending = false;
    m_readOnly = false;
    m_totals = false;
}

void DatabaseHelper::refuse(const DataError &error)
{
    m_statements.reset();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_checkPending = false;
    m_readOnly = false;
    m_refused = error;
}

bool DatabaseHelper::readOnlyFile() const
{
    const QString path = currentPath();
    return QFileInfo::exists(path) &&
           (!QFileInfo(path).isWritable() || !QFileInfo(QFileInfo(path).absolutePath()).isWritable());
}

sqlite3 *DatabaseHelper::database()
{
    // Runs on the worker only, so a second operation that arrives during the
    // first open simply waits its turn and finds the handle set.
    if (m_refused) {
        // Why was said when the file was refused; every screen now says only
        // that the file cannot be used, never what a read of it found.
        throw DataError(DataError::Kind::Unusable, m_refused->detail(), currentPath());
    }
    if (!m_db) {
        sqlite3 *db = nullptr;
        try {
            db = _initDatabase();
        } catch (const DataError &error) {
            if (error.makesFileUnusable())
                refuse(error);
            throw;
        }
        if (!m_readOnly)
            _ensureIndexes(db);
        m_totals = m_readOnly ? _hasTotals(db) : _ensureTotals(db);
        m_statements = std::make_unique<StatementCache>(db);
        m_db = db;
    }
    return m_db;
}

sqlite3 *DatabaseHelper::checkedDatabase()
{
    sqlite3 *db = database();
    if (m_checkPending) {
        try {
            checkIntegrity(db);
        } catch (const DataError &error) {
            if (error.makesFileUnusable())
                refuse(error);
            throw;
        }
        m_checkPending = false;
    }
    return db;
}

StatementCache &DatabaseHelper::statements()
{
    database();
    return *m_statements;
}

StatementCache &DatabaseHelper::writeStatements()
{
    checkedDatabase();
    if (m_readOnly)
        throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Opened for reading only"), currentPath());
    return *m_statements;
}

sqlite3 *DatabaseHelper::_initDatabase()
{
    const QString path = currentPath();
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir(dir).exists() && !QDir().mkpath(dir))
        throw DataError(DataError::Kind::ReadOnly,
                        QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(dir)));
    // SQLite writes its journal beside the file: a file or folder that cannot
    // be written is opened for reading only, so that the figures still show
    // and every write is refused before it starts.
    const bool readOnly = readOnlyFile();
    if (!readOnly && !QFileInfo(dir).isWritable())
        throw DataError(DataError::Kind::ReadOnly,
                        QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path)), dir);

    sqlite3 *db = nullptr;
    // No mutex per call: only the worker thread ever uses the connection.
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        rc != SQLITE_OK) {
        const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Out of memory");
        sqlite3_close_v2(db);
        throwSqliteCode(rc, detail);
    }
    // Another program (a backup tool, a virus scanner, the command line) may
    // hold a lock for a moment: wait for it rather than fail at once.
    sqlite3_busy_timeout(db, busyTimeoutMs);

    try {
        const int version = userVersion(db);
        // A file with our tables' names and not their columns would read as
        // empty: refused like a damaged one. A new file has no tables yet.
        if (version != 0)
            checkColumns(db, std::min(version, schemaVersion));
        if (readOnly) {
            // Nothing can be brought up to date: only a current file reads.
            if (version != schemaVersion)
                throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Version %1 needs an upgrade").arg(version),
                                path);
            m_checkPending = true;
            m_readOnly = true;
            return db;
        }
        // Reading a large file whole takes seconds. When this open writes
        // nothing, the first screen is shown first and openDatabase() reads
        // the file whole right after; an open that writes (a new or older
        // file, missing indexes) reads it whole before it writes.
        const bool writes = version != schemaVersion || _missingIndexes(db) > 0 || !_hasTotals(db);
        if (writes)
            checkIntegrity(db);
        m_checkPending = !writes;
        if (version != schemaVersion) {
            execSql(db, "BEGIN EXCLUSIVE");
            // Read again under the lock: another program may have upgraded it.
            const int locked = userVersion(db);
            if (locked == 0)
                _onCreate(db, schemaVersion);
            else if (locked < schemaVersion)
                _onUpgrade(db, locked, schemaVersion);
            if (locked != schemaVersion)
                execSql(db, "PRAGMA user_version = " + QByteArray::number(schemaVersion));
            execSql(db, "COMMIT");
        }
    } catch (...) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

void DatabaseHelper::_onCreate(sqlite3 *db, int)
{
    execSql(db, createProducts);
    execSql(db, createRepairs);
    execSql(db, createSales);
    for (const char *sql : createIndexes)
        execSql(db, sql);
    _addInitialData(db);
}

void DatabaseHelper::_onUpgrade(sqlite3 *db, int oldVersion, int)
{
    for (const UpgradeStep &step : upgradeSteps) {
        if (oldVersion >= step.below)
            continue;
        for (const char *sql : step.statements) {
            if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
                continue;
            const QString error = QString::fromUtf8(sqlite3_errmsg(db));
            qWarning().noquote() << QString::fromUtf8(step.prefix) + error;
            // Some errors (a full disk, an I/O error) end the transaction by
            // themselves; going on would upgrade half a file outside it.
            if (sqlite3_get_autocommit(db))
                throw sqliteError(db);
            break;
        }
    }
}

void DatabaseHelper::_addInitialData(sqlite3 *db)
{
    StatementCache once(db);
    struct SeedProduct {
        const char *name;
        qint64 quantity;
        double purchase, selling;
        const char *barcode, *category;
    };
    const SeedProduct products[] = {
        {"بطارية ايفون 13", 50, 1500, 2500, "BAR100001", "spare_parts"},
        {"شاحن سريع 20W", 100, 800, 1500, "BAR100002", "accessories"},
        {"سماعة بلوتوث", 75, 1200, 2200, "BAR100003", "accessories"},
        {"شاشة ايفون 13", 30, 8000, 12000, "BAR100004", "spare_parts"},
        {"ايفون 13 برو", 10, 45000, 55000, "BAR100005", "phones"},
    };
    for (const auto &p : products) {
        Statement(once, "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, barcode, category, "
                        "paidAmount, remainingAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(QString::fromUtf8(p.name))
            .bind(p.quantity)
            .bind(p.purchase)
            .bind(p.selling)
            .bind(QString::fromUtf8(p.barcode))
            .bind(QString::fromUtf8(p.category))
            .bind(0.0)
            .bind(0.0)
            .run();
    }

    struct SeedRepair {
        const char *customerName, *customerPhone, *phoneType, *reason, *notes;
        double total, paid, remaining;
        qint64 hoursBack;
        qint64 completed;
    };
    const SeedRepair repairs[] = {
        {"أحمد بلقاسم", "0551234567", "iPhone 13", "شاشة مكسورة", "يحتاج تغيير الشاشة", 15000, 10000, 5000, 48, 0},
        {"محمد العربي", "0661234567", "Samsung S22", "بطارية تالفة", "البطارية لا تشحن", 8000, 8000, 0, 120, 1},
        {"كريم سعيدي", "0771234567", "Xiaomi 12", "سماعة لا تعمل", "السماعة السفلية معطلة", 5000, 3000, 2000, 24, 0},
    };
    for (const auto &r : repairs) {
        // The clock is read anew for each job, just before its row is built.
        const Moment date = Moment::now().addHours(-r.hoursBack);
        Statement(once, "INSERT INTO repairs (customerName, customerPhone, phoneType, reason, notes, totalPrice, "
                        "paidAmount, remainingAmount, date, isCompleted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(QString::fromUtf8(r.customerName))
            .bind(QString::fromUtf8(r.customerPhone))
            .bind(QString::fromUtf8(r.phoneType))
            .bind(QString::fromUtf8(r.reason))
            .bind(QString::fromUtf8(r.notes))
            .bind(r.total)
            .bind(r.paid)
            .bind(r.remaining)
            .bind(date.toText())
            .bind(r.completed)
            .run();
    }
}
