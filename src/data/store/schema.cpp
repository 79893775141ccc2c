// The schema job: the three tables, the upgrade steps of every older
// version and the rows a new file starts with.
#include "schema.h"

#include "db_connection.h"
#include "moment.h"

#include <QDebug>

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

// Kept as one macro so that the two statements below cannot drift apart in their columns. The
// compiler joins neighbouring string literals with nothing between them, so the leading space
// matters: without it the text would read "CREATE TABLEsales (".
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

// Plain CREATE INDEX, so each statement fails when its index already exists. They are meant for a
// file whose three tables have just been made.
const char *const createIndexes[] = {
    "CREATE INDEX idx_products_name ON products(name)",
    "CREATE INDEX idx_products_category ON products(category)",
    "CREATE INDEX idx_repairs_date ON repairs(date)",
    "CREATE INDEX idx_repairs_customer ON repairs(customerName)",
    "CREATE INDEX idx_repairs_completed ON repairs(isCompleted)",
    "CREATE INDEX idx_sales_date ON sales(date)",
};

// One step of the upgrade: its statements run in order and stop at the first that fails.
struct UpgradeStep {
    // The step runs for a stored version lower than this, so 3 means versions 1 and 2.
    int below;
    // An initializer_list does not own its strings' array. The arrays live as long as the program
    // here because upgradeSteps is a namespace-scope aggregate initialised in place; a step
    // returned from a function would be left pointing at a dead array.
    std::initializer_list<const char *> statements;
    const char *prefix;
};

// Ordered from the oldest step to the newest, since a later step may alter what an earlier one
// made. A file at version 3 skips the first two steps, gets the sales table from the step below 4,
// then reaches the step below 5. A file at version 5 matches no step and just has its version
// number raised.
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

} // namespace

// Works on any DbConnection, so the server copy asks a PostgreSQL database the same question.
int Schema::storedVersion(DbConnection &db)
{
    return db.userVersion();
}

void Schema::bringUpToDate(DbConnection &db, bool sampleRows)
{
    // The lock comes before the version is read. Read the other way round, two programs could both
    // see 0 and both try to create the tables.
    db.begin(DbConnection::Lock::Exclusive);
    const int locked = storedVersion(db);
    if (locked == 0)
        create(db, sampleRows);
    else if (locked < version)
        upgrade(db, locked);
    // Written last and inside the same transaction, so the new number is stored together with the
    // tables it describes. When the version already matches, the commit closes a transaction that
    // wrote nothing.
    if (locked != version)
        db.setUserVersion(version);
    db.commit();
}

void Schema::create(DbConnection &db, bool sampleRows)
{
    // The tables come before the indexes, which name them. Any failure here leaves by exception,
    // unlike in upgrade(), where a failed statement can be logged and passed over.
    db.execute(createProducts);
    db.execute(createRepairs);
    db.execute(createSales);
    for (const char *sql : createIndexes)
        db.execute(sql);
    if (sampleRows)
        addInitialData(db);
}

void Schema::upgrade(DbConnection &db, int oldVersion)
{
    for (const UpgradeStep &step : upgradeSteps) {
        // The test uses the version found at the start, not one that rises step by step, so a file
        // at version 2 runs the steps below 3, 4 and 5 in one pass.
        if (oldVersion >= step.below)
            continue;
        for (const char *sql : step.statements) {
            // A failed statement does not have to stop the upgrade. The sales table made by the
            // step below 4 already has isForRepair, so for a file older than version 4 that lacked
            // the table, adding the column in the next step fails as a duplicate; it is logged and
            // the upgrade goes on.
            try {
                db.execute(sql);
            } catch (const DataError &error) {
                qWarning().noquote() << QString::fromUtf8(step.prefix) + error.detail();
                // Some errors (a full disk, an I/O error) end the transaction
                // by themselves; going on would upgrade half a file outside it.
                if (!db.inTransaction())
                    throw;
                // Leaves this step's remaining statements out; the outer loop still goes on to the
                // later steps.
                break;
            }
        }
    }
}

void Schema::addInitialData(DbConnection &db)
{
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
    // The binds follow the order of the columns in the INSERT, so a column added to one must be
    // added at the same place in the other.
    for (const auto &p : products) {
        Statement(db, "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, barcode, category, "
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
        // In each row total is paid plus remaining, as in 15000 = 10000 + 5000. Nothing here
        // computes it, so a changed row must be kept in balance by hand.
        double total, paid, remaining;
        // How long before now the job is dated: 48 puts it two days back, 120 five days. The
        // sample jobs are therefore recent whenever the file is made.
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
        Statement(db, "INSERT INTO repairs (customerName, customerPhone, phoneType, reason, notes, totalPrice, "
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
