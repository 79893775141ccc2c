/*
 * Checks how DataManager opens a SQLite file: creating and seeding a new one, upgrading older
 * schemas, adding indexes, and failing with a DataError when it cannot. The tests set the file up
 * through TestDatabase, then run a DataManager operation, which is what triggers the open. They
 * then read the result back through query() on a separate connection, so the checks do not depend
 * on the code under test. Expected schemas are ordered lists that name each object, column and
 * index in order of creation. BrokenDisk swaps SQLite's default file system for one that can fail
 * a single journal write, and it has to be installed before the connection it should affect is
 * opened.
 */
#include "data_error.h"
#include "data_manager.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <sqlite3.h>

namespace
{

// Reads rows from a file on a connection of the test's own, each row's
// columns joined by '|' (NULL as "NULL").
QStringList query(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    // The read-only flag keeps a check from creating a missing file or changing the one under
    // test.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    QStringList rows;
    // A failed prepare becomes a row of its own, so a failed comparison shows SQLite's message,
    // and a test for an empty result cannot pass on a misspelt table.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        rows << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList cells;
            // Values are read as SQLite's text form, in which a REAL keeps its decimal point: 1500
            // stored as REAL reads "1500.0", as INTEGER "1500". NULL is told apart from an empty
            // text.
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                cells << (sqlite3_column_type(stmt, i) == SQLITE_NULL
                              ? QStringLiteral("NULL")
                              : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i))));
            rows << cells.join(QLatin1Char('|'));
        }
    }
    // The statement goes first because sqlite3_close refuses to close a connection that still has
    // one. After a failed prepare it is null, which sqlite3_finalize accepts.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// name|type|notnull|default|pk of every column.
QStringList columns(const QString &path, const char *table)
{
    // The table name is pasted into the SQL, so it must be a plain name without quotes. "notnull"
    // is quoted because it is also an SQLite keyword. A table that does not exist gives an empty
    // list, not an error.
    return query(path,
                 QByteArray("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('") + table + "')");
}

// The order matters: the first seven columns are those of version 1, and the two amounts were
// added later. The upgrade tests cut the list with mid(0, 7) and mid(0, 8) to describe files that
// lack one or both.
const QStringList productsColumns = {
    "id|INTEGER|0|NULL|1",         "name|TEXT|1|NULL|0",         "quantity|INTEGER|1|NULL|0",
    "purchasePrice|REAL|1|NULL|0", "sellingPrice|REAL|1|NULL|0", "barcode|TEXT|0|NULL|0",
    "category|TEXT|1|NULL|0",      "paidAmount|REAL|0|0.0|0",    "remainingAmount|REAL|0|0.0|0"};
// This describes a newly created table. In an upgraded file the last column is nullable, so
// olderFilesAreUpgraded replaces that entry with one whose notnull is 0.
const QStringList repairsColumns = {
    "id|INTEGER|0|NULL|1",      "customerName|TEXT|1|NULL|0", "customerPhone|TEXT|1|NULL|0",
    "phoneType|TEXT|1|NULL|0",  "reason|TEXT|1|NULL|0",       "notes|TEXT|0|NULL|0",
    "totalPrice|REAL|1|NULL|0", "paidAmount|REAL|1|NULL|0",   "remainingAmount|REAL|1|NULL|0",
    "date|TEXT|1|NULL|0",       "isCompleted|INTEGER|1|0|0"};
// isForRepair stands last, where ALTER TABLE ADD COLUMN puts it, so created and upgraded files can
// be compared with the same list.
const QStringList salesColumns = {
    "id|INTEGER|0|NULL|1",         "productId|INTEGER|1|NULL|0", "productName|TEXT|1|NULL|0",
    "purchasePrice|REAL|1|NULL|0", "sellingPrice|REAL|1|NULL|0", "profit|REAL|1|NULL|0",
    "date|TEXT|1|NULL|0",          "quantity|INTEGER|1|NULL|0",  "isForRepair|INTEGER|0|0|0"};

// The indexes this version adds to every file beyond the file's own schema,
// after the version step; nothing else may be added.
const QStringList extraIndexes = {"index|idx_products_category_name", "index|idx_repairs_completed_date",
                                  "index|idx_repairs_date_paid", "index|idx_sales_date_figures",
                                  "index|idx_products_quantity_name"};
// Same order as extraIndexes, since both are compared with lists sorted by rowid. The order of
// columns inside the parentheses is checked too.
const QStringList extraIndexColumns = {
    "idx_products_category_name ON products(category,name)", "idx_repairs_completed_date ON repairs(isCompleted,date)",
    "idx_repairs_date_paid ON repairs(date,paidAmount)",
    "idx_sales_date_figures ON sales(date,isForRepair,quantity,sellingPrice,purchasePrice,profit,productId)",
    "idx_products_quantity_name ON products(quantity,name)"};

// The per-day sums and the triggers that keep them, added after the indexes.
const QStringList dailyTotals = {"table|daily_totals",
                                 "trigger|daily_totals_sale_added",
                                 "trigger|daily_totals_sale_removed",
                                 "trigger|daily_totals_sale_changed",
                                 "trigger|daily_totals_repair_added",
                                 "trigger|daily_totals_repair_removed",
                                 "trigger|daily_totals_repair_changed"};

// The tables of devices and customers and their indexes, added last.
const QStringList deviceTables = {"table|units",
                                  "index|idx_units_imei",
                                  "index|idx_units_imei2",
                                  "index|idx_units_serial",
                                  "index|idx_units_product_state",
                                  "table|customers",
                                  "index|idx_customers_phoneKey",
                                  "index|idx_customers_name",
                                  "table|sale_links",
                                  "index|idx_sale_links_unit",
                                  "index|idx_sale_links_customer",
                                  "table|repair_links",
                                  "index|idx_repair_links_customer",
                                  "index|idx_repair_links_imei",
                                  "table|product_terms",
                                  "table|shop_terms"};
// The sqlite_autoindex entries are made by SQLite itself for UNIQUE or PRIMARY KEY constraints, as
// part of creating the table. That is why each stands before its table's named indexes, and why
// deviceTables does not list them.
const QStringList deviceIndexColumns = {"idx_units_imei ON units(imei)",
                                        "idx_units_imei2 ON units(imei2)",
                                        "idx_units_serial ON units(serial)",
                                        "idx_units_product_state ON units(productId,state)",
                                        "idx_customers_phoneKey ON customers(phoneKey)",
                                        "idx_customers_name ON customers(name)",
                                        "sqlite_autoindex_sale_links_1 ON sale_links(saleId)",
                                        "idx_sale_links_unit ON sale_links(unitId)",
                                        "idx_sale_links_customer ON sale_links(customerId)",
                                        "sqlite_autoindex_repair_links_1 ON repair_links(repairId)",
                                        "idx_repair_links_customer ON repair_links(customerId)",
                                        "idx_repair_links_imei ON repair_links(imei)",
                                        "sqlite_autoindex_product_terms_1 ON product_terms(productId)",
                                        "sqlite_autoindex_shop_terms_1 ON shop_terms(name)"};
// The tables of tickets, payments and the drawer's sessions.
const QStringList moneyTables = {"table|tickets",
                                 "table|ticket_lines",
                                 "table|payments",
                                 "table|drawer_sessions",
                                 "index|idx_ticket_lines_ticket",
                                 "index|idx_tickets_drawer",
                                 "index|idx_payments_date",
                                 "index|idx_payments_drawer",
                                 "index|idx_payments_customer"};
// The two automatic indexes lead because the tables are created before the named indexes, as
// moneyTables shows.
const QStringList moneyIndexColumns = {"sqlite_autoindex_tickets_1 ON tickets(number)",
                                       "sqlite_autoindex_ticket_lines_1 ON ticket_lines(saleId)",
                                       "idx_ticket_lines_ticket ON ticket_lines(ticketId)",
                                       "idx_tickets_drawer ON tickets(drawerId)",
                                       "idx_payments_date ON payments(date)",
                                       "idx_payments_drawer ON payments(drawerId)",
                                       "idx_payments_customer ON payments(customerId,date)"};

// "name ON table(columns)" of every index, in the order of creation.
QStringList indexColumns(const QString &path)
{
    // The inner query sorts by seqno before group_concat joins the names, so the columns come out
    // in key order: an index on date, then paidAmount reads "repairs(date,paidAmount)". Sorting by
    // the rowid of sqlite_master gives the order of creation.
    return query(path, "SELECT m.name || ' ON ' || m.tbl_name || '(' || "
                       "(SELECT group_concat(name) FROM (SELECT name FROM pragma_index_info(m.name) ORDER BY seqno)) "
                       "|| ')' FROM sqlite_master m WHERE m.type = 'index' ORDER BY m.rowid");
}

// The tables of the early versions, as those versions created them.
const char *const productsV1 = "CREATE TABLE products (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
                               "quantity INTEGER NOT NULL, purchasePrice REAL NOT NULL, sellingPrice REAL NOT NULL, "
                               "barcode TEXT, category TEXT NOT NULL);";
// Besides the table this script adds one job with NULL notes. It shows what an existing row gets
// when a column is added, and that NULL notes can still be read. The scripts end in semicolons so
// that the tests can join them.
const char *const repairsV1 = "CREATE TABLE repairs (id INTEGER PRIMARY KEY AUTOINCREMENT, customerName TEXT NOT NULL, "
                              "customerPhone TEXT NOT NULL, phoneType TEXT NOT NULL, reason TEXT NOT NULL, notes TEXT, "
                              "totalPrice REAL NOT NULL, paidAmount REAL NOT NULL, remainingAmount REAL NOT NULL, "
                              "date TEXT NOT NULL);"
                              "INSERT INTO repairs (customerName, customerPhone, phoneType, reason, notes, totalPrice, "
                              "paidAmount, remainingAmount, date) VALUES ('a', '1', 'p', 'r', NULL, 10.0, 5.0, 5.0, "
                              "'2024-03-05T10:00:00.000');";
// Has no isForRepair column, so adding it succeeds here. The script brings its own idx_sales_date,
// which the upgrade test looks for afterwards.
const char *const salesV4 = "CREATE TABLE sales (id INTEGER PRIMARY KEY AUTOINCREMENT, productId INTEGER NOT NULL, "
                            "productName TEXT NOT NULL, purchasePrice REAL NOT NULL, sellingPrice REAL NOT NULL, "
                            "profit REAL NOT NULL, date TEXT NOT NULL, quantity INTEGER NOT NULL);"
                            "CREATE INDEX idx_sales_date ON sales(date);";

} // namespace

// A file system whose next write to a rollback journal fails once `failing`
// is set, as on a full or broken disk; later writes succeed again. SQLite answers such an I/O error by
// ending the transaction itself.
namespace BrokenDisk
{

std::atomic<bool> failing = false; // set by the test, read on the database worker
// The file system that was the default before Installed replaced it; xOpen hands each open on to
// it.
sqlite3_vfs *real = nullptr;
// Has static storage because SQLite keeps the pointer it is given at registration and does not
// copy the structure.
sqlite3_vfs vfs;

// The wrapper SQLite sees as its file handle. SQLite allocates szOsFile bytes for it, and the real
// file system's own handle lies directly behind it in the same block. base must stay the first
// member, because SQLite passes a pointer to it and file() casts that back to File.
struct File {
    sqlite3_file base;
    bool journal;
    // Points at the first byte after the wrapper: with 8-byte pointers File takes 16 bytes, so the
    // real handle starts at byte 16. This holds only because Installed adds sizeof(File) to
    // szOsFile.
    sqlite3_file *inner() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
// Valid only for handles that xOpen filled in, since the cast relies on base being at offset 0.
File *file(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f);
}

// Closes the real handle and frees nothing, as the memory of both handles belongs to SQLite.
int xClose(sqlite3_file *f)
{
    return file(f)->inner()->pMethods->xClose(file(f)->inner());
}
// The result code is passed on unchanged; SQLite needs to tell a short read, past the end of the
// file, from a real failure.
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    return file(f)->inner()->pMethods->xRead(file(f)->inner(), b, n, o);
}
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    // The flag is cleared before the error is returned, so exactly one write fails and the next
    // open can succeed. In rollback mode the journal is written before the database pages it
    // protects, so the failure comes before the transaction has changed the database file.
    if (failing && file(f)->journal) {
        failing = false;
        return SQLITE_IOERR_WRITE;
    }
    return file(f)->inner()->pMethods->xWrite(file(f)->inner(), b, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 s)
{
    return file(f)->inner()->pMethods->xTruncate(file(f)->inner(), s);
}
int xSync(sqlite3_file *f, int flags)
{
    return file(f)->inner()->pMethods->xSync(file(f)->inner(), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *s)
{
    return file(f)->inner()->pMethods->xFileSize(file(f)->inner(), s);
}
// Locks are taken on the real file, so separate connections to it still see one another.
int xLock(sqlite3_file *f, int l)
{
    return file(f)->inner()->pMethods->xLock(file(f)->inner(), l);
}
int xUnlock(sqlite3_file *f, int l)
{
    return file(f)->inner()->pMethods->xUnlock(file(f)->inner(), l);
}
// SQLite asks this when it finds a journal, to tell one left behind by a broken transaction from
// one still in use.
int xCheckReservedLock(sqlite3_file *f, int *r)
{
    return file(f)->inner()->pMethods->xCheckReservedLock(file(f)->inner(), r);
}
// A request the real file system does not know comes back as its own SQLITE_NOTFOUND, which SQLite
// expects for such requests.
int xFileControl(sqlite3_file *f, int op, void *a)
{
    return file(f)->inner()->pMethods->xFileControl(file(f)->inner(), op, a);
}
int xSectorSize(sqlite3_file *f)
{
    return file(f)->inner()->pMethods->xSectorSize(file(f)->inner());
}
// SQLite orders its writes and syncs by these flags, so the real ones are reported.
int xDeviceCharacteristics(sqlite3_file *f)
{
    return file(f)->inner()->pMethods->xDeviceCharacteristics(file(f)->inner());
}

// The leading 1 is the version of the table: SQLite then uses no method past
// xDeviceCharacteristics. Without the shared-memory methods of version 2, ordinary write-ahead
// logging is not available and changes go through the rollback journal, which is what xWrite
// watches. The entries must keep the order of the structure's members.
const sqlite3_io_methods methods = {1,
                                    xClose,
                                    xRead,
                                    xWrite,
                                    xTruncate,
                                    xSync,
                                    xFileSize,
                                    xLock,
                                    xUnlock,
                                    xCheckReservedLock,
                                    xFileControl,
                                    xSectorSize,
                                    xDeviceCharacteristics};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    File *mine = file(f);
    // SQLite calls xClose after a failed open if pMethods is set. Null tells it that there is
    // nothing to close.
    mine->base.pMethods = nullptr;
    // The real file system gets its own sqlite3_vfs, not the wrapper, because its functions may
    // read data from it.
    const int rc = real->xOpen(real, name, mine->inner(), flags, outFlags);
    if (rc == SQLITE_OK && mine->inner()->pMethods) {
        // Marks the rollback journal of the main database alone; database and temporary files keep
        // writing normally while failing is set.
        mine->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
        mine->base.pMethods = &methods;
    }
    return rc;
}

// Makes this the default file system for the life of the object.
struct Installed {
    Installed()
    {
        // Looked up before the registration below; afterwards the default would be the wrapper
        // itself, and xOpen would call itself without end.
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        // Starts as a copy of the real file system, so everything but opening is inherited.
        // Version 1 keeps SQLite from using the newer optional members.
        vfs.iVersion = 1;
        vfs.zName = "broken-disk";
        // Room for both handles in one block. Without the addition, the real file system would
        // write past the end of SQLite's allocation.
        vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        vfs.xOpen = xOpen;
        // The 1 makes it the default, so connections opened from now on without naming a file
        // system use it. Connections opened earlier keep theirs.
        sqlite3_vfs_register(&vfs, 1);
    }
    // Connections that use the wrapper should be closed by now. The flag is cleared so that an
    // unused failure does not reach a later test, and the former default is put back explicitly,
    // as unregistering the default leaves the choice of the next one to SQLite.
    ~Installed()
    {
        failing = false;
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }
};

} // namespace BrokenDisk

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the slot of the same name without the ending.
class TestDataSource : public QObject
{
    Q_OBJECT

private slots:
    void newFileHasTheSchemaAndSeedRows()
    {
        TestDatabase db(QStringLiteral("missing/folder/tellivan.db"));
        // The two moments enclose the first operation, which creates the file, and so bound the
        // dates of the seed jobs checked below.
        const Moment before = Moment::now();
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
        const Moment after = Moment::now();

        QCOMPARE(query(db.path(), "PRAGMA user_version"), QStringList{"6"});
        // The lists are joined in the order of creation: base tables and their indexes, extra
        // indexes, daily sums, then the device and money tables. The same objects made in another
        // order would fail the comparison.
        const QStringList objects = QStringList{"table|products",
                                                "table|repairs",
                                                "table|sales",
                                                "index|idx_products_name",
                                                "index|idx_products_category",
                                                "index|idx_repairs_date",
                                                "index|idx_repairs_customer",
                                                "index|idx_repairs_completed",
                                                "index|idx_sales_date"} +
                                    extraIndexes + dailyTotals + deviceTables + moneyTables;
        // The filter drops SQLite's own objects, such as the sqlite_sequence table behind
        // AUTOINCREMENT and the automatic indexes. The latter are checked by indexColumns instead.
        QCOMPARE(query(db.path(), "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY rowid"),
                 objects);
        const QStringList indexes = QStringList{"idx_products_name ON products(name)",
                                                "idx_products_category ON products(category)",
                                                "idx_repairs_date ON repairs(date)",
                                                "idx_repairs_customer ON repairs(customerName)",
                                                "idx_repairs_completed ON repairs(isCompleted)",
                                                "idx_sales_date ON sales(date)"} +
                                    extraIndexColumns + deviceIndexColumns + moneyIndexColumns;
        QCOMPARE(indexColumns(db.path()), indexes);
        QCOMPARE(columns(db.path(), "products"), productsColumns);
        QCOMPARE(columns(db.path(), "repairs"), repairsColumns);
        QCOMPARE(columns(db.path(), "sales"), salesColumns);

        // typeof shows the storage class itself, so a price stored as text or integer would be
        // noticed.
        QCOMPARE(query(db.path(), "SELECT id, name, quantity, typeof(purchasePrice), purchasePrice, sellingPrice, "
                                  "barcode, category, paidAmount, remainingAmount FROM products ORDER BY id"),
                 QStringList({"1|بطارية ايفون 13|50|real|1500.0|2500.0|BAR100001|spare_parts|0.0|0.0",
                              "2|شاحن سريع 20W|100|real|800.0|1500.0|BAR100002|accessories|0.0|0.0",
                              "3|سماعة بلوتوث|75|real|1200.0|2200.0|BAR100003|accessories|0.0|0.0",
                              "4|شاشة ايفون 13|30|real|8000.0|12000.0|BAR100004|spare_parts|0.0|0.0",
                              "5|ايفون 13 برو|10|real|45000.0|55000.0|BAR100005|phones|0.0|0.0"}));
        QCOMPARE(query(db.path(), "SELECT id, phoneType, reason, notes, totalPrice, paidAmount, remainingAmount, "
                                  "isCompleted FROM repairs ORDER BY id"),
                 QStringList({"1|iPhone 13|شاشة مكسورة|يحتاج تغيير الشاشة|15000.0|10000.0|5000.0|0",
                              "2|Samsung S22|بطارية تالفة|البطارية لا تشحن|8000.0|8000.0|0.0|1",
                              "3|Xiaomi 12|سماعة لا تعمل|السماعة السفلية معطلة|5000.0|3000.0|2000.0|0"}));
        // An error would come back as a row, so an empty result also proves that the table exists.
        QVERIFY(query(db.path(), "SELECT * FROM sales").isEmpty());

        // Each seed job is dated its span before the moment of creation, to the microsecond.
        const QStringList people = query(db.path(), "SELECT customerName, customerPhone FROM repairs ORDER BY id");
        // Indexed by id minus 1: job 1 is 48 hours old, job 2 is 120 and job 3 is 24. Going by id
        // leaves the order of getRepairs out of the check.
        const QList<int> hoursBack = {48, 120, 24};
        const QList<Repair> repairs = TestTasks::run(DataManager::getRepairs(std::nullopt, 0));
        QCOMPARE(repairs.size(), 3);
        for (const Repair &repair : repairs) {
            const int hours = hoursBack.at(int(*repair.id) - 1);
            // Tests before - hours <= date <= after - hours using only the < operator. For job 1,
            // the date must lie between before minus 48 hours and after minus 48 hours.
            QVERIFY(!(repair.date < before.addHours(-hours)) && !(after.addHours(-hours) < repair.date));
            // Name and phone are checked by shape alone: two words parted by one space, and
            // exactly ten digits.
            QCOMPARE(repair.customerName.split(QLatin1Char(' ')).size(), 2);
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{10}$")).match(repair.customerPhone).hasMatch());
        }
    }

    void secondStartChangesNothing()
    {
        TestDatabase db;
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
        // Emptying the table makes a second seeding visible: the count after the reopen would be 5
        // again instead of 0.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM products")));
        db.reopen();
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 0);
        QCOMPARE(query(db.path(), "PRAGMA user_version"), QStringList{"6"});
    }

    void olderFilesAreUpgraded_data()
    {
        QTest::addColumn<QString>("setup");
        // The warnings the upgrade must print, in order. An empty list stands for an upgrade for
        // which none is expected.
        QTest::addColumn<QStringList>("console");
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<QStringList>("repairs");
        QTest::addColumn<QStringList>("sales");

        // The upgrade adds isCompleted without NOT NULL, so its notnull is 0 where a new file has
        // 1. The ten columns before it are unchanged.
        const QStringList repairsUpgraded = repairsColumns.mid(0, 10) + QStringList{"isCompleted|INTEGER|0|0|0"};
        // The warning is part of a normal upgrade from here. The sales table the upgrade creates
        // already has isForRepair, so the later step that adds this column finds a duplicate,
        // prints it and goes on.
        QTest::newRow("version 1 runs every step")
            << QString::fromLatin1(productsV1) + repairsV1 + "PRAGMA user_version = 1;"
            << QStringList{"Upgrade error adding isForRepair: duplicate column name: isForRepair"} << productsColumns
            << repairsUpgraded << salesColumns;
        // The duplicate paidAmount ends the first step before it reaches remainingAmount, so
        // products keeps eight columns. The later steps still run, as the full repairs and sales
        // lists show.
        QTest::newRow("version 1 whose first column exists stops step 1")
            << QString::fromLatin1(productsV1) + repairsV1 +
                   "ALTER TABLE products ADD COLUMN paidAmount REAL DEFAULT 0.0; PRAGMA user_version = 1;"
            << QStringList{"Upgrade error: duplicate column name: paidAmount",
                           "Upgrade error adding isForRepair: duplicate column name: isForRepair"}
            << productsColumns.mid(0, 8) << repairsUpgraded << salesColumns;
        // products and repairs already have their added columns here, so only the missing sales
        // table and the duplicate isForRepair are left.
        QTest::newRow("version 3 gets a sales table")
            << QString::fromLatin1(productsV1) +
                   "ALTER TABLE products ADD COLUMN paidAmount REAL DEFAULT 0.0;"
                   "ALTER TABLE products ADD COLUMN remainingAmount REAL DEFAULT 0.0;" +
                   repairsV1 + "ALTER TABLE repairs ADD COLUMN isCompleted INTEGER DEFAULT 0; PRAGMA user_version = 3;"
            << QStringList{"Upgrade error adding isForRepair: duplicate column name: isForRepair"} << productsColumns
            << repairsUpgraded << salesColumns;
        // This sales table really lacks isForRepair, so the column is added and no warning is
        // expected.
        QTest::newRow("version 4 gets isForRepair")
            << QString::fromLatin1(productsV1) +
                   "ALTER TABLE products ADD COLUMN paidAmount REAL DEFAULT 0.0;"
                   "ALTER TABLE products ADD COLUMN remainingAmount REAL DEFAULT 0.0;" +
                   repairsV1 + "ALTER TABLE repairs ADD COLUMN isCompleted INTEGER DEFAULT 0;" + salesV4 +
                   "PRAGMA user_version = 4;"
            << QStringList{} << productsColumns << repairsUpgraded << salesColumns;
        // A file of version 5 or later, with the columns of version 5.
        const QString version5 = QString::fromLatin1(productsV1) +
                                 "ALTER TABLE products ADD COLUMN paidAmount REAL DEFAULT 0.0;"
                                 "ALTER TABLE products ADD COLUMN remainingAmount REAL DEFAULT 0.0;" +
                                 repairsV1 + "ALTER TABLE repairs ADD COLUMN isCompleted INTEGER DEFAULT 0;" + salesV4 +
                                 "ALTER TABLE sales ADD COLUMN isForRepair INTEGER DEFAULT 0;";
        // The columns are complete, so no table changes and the version alone moves from 5 to 6.
        QTest::newRow("version 5 only changes its version") << version5 + "PRAGMA user_version = 5;" << QStringList{}
                                                            << productsColumns << repairsUpgraded << salesColumns;
        // A number above the current one changes no column, but the shared check still expects
        // user_version to read 6 after the open.
        QTest::newRow("version 7 is left as it is") << version5 + "PRAGMA user_version = 7;" << QStringList{}
                                                    << productsColumns << repairsUpgraded << salesColumns;
    }
    void olderFilesAreUpgraded()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, console);
        QFETCH(QStringList, products);
        QFETCH(QStringList, repairs);
        QFETCH(QStringList, sales);

        TestDatabase db;
        QVERIFY(db.exec(setup));
        // The messages must be announced before the operation that prints them. Qt Test also fails
        // the test if an announced message never comes, so this checks that the warnings do
        // appear.
        for (const QString &line : console)
            QTest::ignoreMessage(QtWarningMsg, line.toUtf8().constData());
        // The first operation opens and upgrades the file. The count stays 0 because an upgraded
        // file gets no seed products.
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 0);

        QCOMPARE(query(db.path(), "PRAGMA user_version"), QStringList{"6"});
        QCOMPARE(columns(db.path(), "products"), products);
        QCOMPARE(columns(db.path(), "repairs"), repairs);
        QCOMPARE(columns(db.path(), "sales"), sales);
        if (!sales.isEmpty())
            QCOMPARE(query(db.path(), "SELECT name FROM sqlite_master WHERE name = 'idx_sales_date'"),
                     QStringList{"idx_sales_date"});
        // Existing jobs take the default of the added column.
        if (repairs.size() == 11)
            QCOMPARE(query(db.path(), "SELECT isCompleted FROM repairs"), QStringList{"0"});
    }

    // A duplicate column is passed over because the transaction goes on. An I/O error ends the
    // transaction, and any later step would then be committed on its own, leaving a half-upgraded
    // file, so the open has to fail.
    void upgradeErrorThatEndsTheTransactionFailsTheOpen()
    {
        // Declared before the database so that it is in place for every connection of this test
        // and is destroyed after the TestDatabase.
        BrokenDisk::Installed brokenDisk;
        TestDatabase db;
        QVERIFY(db.exec(QString::fromLatin1(productsV1) + repairsV1 + "PRAGMA user_version = 1;"));
        // Set only after the setup, whose own journal writes must succeed, so the first write to
        // fail belongs to the upgrade.
        BrokenDisk::failing = true;
        QTest::ignoreMessage(QtWarningMsg, "Upgrade error: disk I/O error");
        try {
            TestTasks::run(DataManager::getProductsCount());
            QFAIL("the open succeeded");
        } catch (const DataError &e) {
            QCOMPARE(e.detail(), QStringLiteral("disk I/O error"));
            QCOMPARE(e.kind(), DataError::Kind::Storage);
        }
        // Nothing of the upgrade stayed; the next open runs it whole.
        QCOMPARE(query(db.path(), "PRAGMA user_version"), QStringList{"1"});
        // Seven columns are those of version 1: even paidAmount, the first one added, is gone
        // again.
        QCOMPARE(columns(db.path(), "products"), productsColumns.mid(0, 7));
        // The failure was used up by the first attempt, so this open meets only the usual
        // duplicate column.
        QTest::ignoreMessage(QtWarningMsg, "Upgrade error adding isForRepair: duplicate column name: isForRepair");
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 0);
        QCOMPARE(columns(db.path(), "products"), productsColumns);
        QCOMPARE(query(db.path(), "PRAGMA user_version"), QStringList{"6"});
    }

    void fileWithoutTheExtraIndexesGetsThemOnOpen()
    {
        TestDatabase db;
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
        // As a file written by an older version of the program.
        QVERIFY(db.exec(QStringLiteral("DROP INDEX idx_products_category_name; DROP INDEX idx_repairs_completed_date; "
                                       "DROP INDEX idx_repairs_date_paid; DROP INDEX idx_sales_date_figures; "
                                       "DROP INDEX idx_products_quantity_name")));
        // The file already has the current version number, so no version step is due. The indexes
        // must therefore be added whatever the version says.
        db.reopen();
        // Seed jobs 1 and 3 are not completed, hence 2. Any operation would do here, as it is the
        // open that adds the indexes.
        QCOMPARE(TestTasks::run(DataManager::getRepairsCount(false)), 2);
        QCOMPARE(query(db.path(), "SELECT 'index|' || name FROM sqlite_master WHERE name IN "
                                  "('idx_products_category_name', 'idx_repairs_completed_date', "
                                  "'idx_repairs_date_paid', 'idx_sales_date_figures', 'idx_products_quantity_name') "
                                  "ORDER BY rowid"),
                 extraIndexes);
    }

    void indexesThatCannotBeMadeAreSkipped()
    {
        TestDatabase db;
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
        // A name taken by another object makes the second index fail: the
        // first is rolled back with it, the failure is printed, and every
        // operation still works.
        QVERIFY(
            db.exec(QStringLiteral("DROP INDEX idx_products_category_name; DROP INDEX idx_repairs_completed_date; "
                                   "DROP INDEX idx_repairs_date_paid; CREATE TABLE idx_repairs_completed_date (x)")));
        // Tables and indexes share one set of names in SQLite, so the new table blocks the index
        // of the same name.
        db.reopen();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Could not add the indexes: .*idx_repairs_completed_date"));
        QCOMPARE(TestTasks::run(DataManager::getRepairsCount(false)), 2);
        // The two accessories among the seed products are numbers 2 and 3.
        QCOMPARE(TestTasks::run(DataManager::getProducts(QStringLiteral("accessories"))).size(), 2);
        // The seed jobs are 1, 2 and 5 days old, so all lie within the ten days, and there are no
        // sales. The result is what was paid for them: 10000 + 8000 + 3000 = 21000.
        QCOMPARE(TestTasks::run(DataManager::getProfitByPeriod(Moment::now().addDays(-10), Moment::now())), 21000.0);
        // The first index was made and then rolled back, and the third is missing although nothing
        // blocks its name: the set is added whole or not at all.
        QCOMPARE(query(db.path(), "SELECT name FROM sqlite_master WHERE name IN ('idx_products_category_name', "
                                  "'idx_repairs_date_paid')"),
                 QStringList());
    }

    void upgradedFileIsUsable()
    {
        TestDatabase db;
        QVERIFY(db.exec(QString::fromLatin1(productsV1) + repairsV1 + "PRAGMA user_version = 1;"));
        QTest::ignoreMessage(QtWarningMsg, "Upgrade error adding isForRepair: duplicate column name: isForRepair");
        // The old job has NULL notes; it still reads.
        const QList<Repair> repairs = TestTasks::run(DataManager::getRepairs(std::nullopt, 0));
        QCOMPARE(repairs.size(), 1);
        // QString compares null and empty as equal, so this accepts either form for the NULL
        // notes.
        QCOMPARE(repairs.first().notes, QString());
        // The products table is empty, so product 1 does not exist; the sale is still stored and
        // found by its day.
        Sale sale{std::nullopt, 1, "x", 1.0, 2.0, 1.0, Moment::fromText("2024-03-05T10:00:00.000"), 1, false};
        TestTasks::run(DataManager::addSale(sale));
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(sale.date)).size(), 1);
    }

    void failedCreationRollsBackAndIsRetried()
    {
        TestDatabase db;
        // A stray table in a file of version 0 makes the creation fail midway.
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE sales (x)")));
        try {
            TestTasks::run(DataManager::getProductsCount());
            QFAIL("the open succeeded");
        } catch (const DataError &e) {
            // SQLite's own message reaches the caller as the detail, which shows that the creation
            // failed at the third table, after products and repairs.
            QCOMPARE(e.detail(), QStringLiteral("table sales already exists"));
        }
        QCOMPARE(query(db.path(), "PRAGMA user_version"), QStringList{"0"});
        // The query has no filter, so it also shows that products, repairs and sqlite_sequence
        // were rolled back, leaving just the stray table.
        QCOMPARE(query(db.path(), "SELECT name FROM sqlite_master"), QStringList{"sales"});

        // The handle stayed empty: the next operation opens the file again.
        QVERIFY(db.exec(QStringLiteral("DROP TABLE sales")));
        // There is no reopen before this call: a failed open must not be remembered. The 5 seed
        // products show that the creation ran to its end.
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
    }

    void unusableFileFailsTheOperationWithItsKind_data()
    {
        QTest::addColumn<QString>("path"); // under the test's folder, where "file" holds text
        QTest::addColumn<int>("kind");     // a DataError::Kind
        // The parent of "sub" is an ordinary file, so no folder can be created there, whatever the
        // rights of the user.
        QTest::newRow("folder cannot be made") << "/file/sub/tellivan.db" << int(DataError::Kind::ReadOnly);
        // The path is the text file itself, which exists and can be opened but has no SQLite
        // header.
        QTest::newRow("not a database") << "/file" << int(DataError::Kind::NotADatabase);
    }
    void unusableFileFailsTheOperationWithItsKind()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        TestDatabase db;
        QFile blocker(db.dir() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // The content matters: SQLite takes an empty file for a new database, and the open would
        // succeed.
        blocker.write(QByteArray(4096, 'x'));
        blocker.close();
        // Replaces the path after the blocking file is written, so the first operation already
        // meets it.
        DataManager::useDatabasePath(db.dir() + path);
        try {
            TestTasks::run(DataManager::getProductsCount());
            QFAIL("the open succeeded");
        } catch (const DataError &e) {
            QCOMPARE(int(e.kind()), kind);
        }
    }

    void operationsStartedTogetherShareOneOpen()
    {
        TestDatabase db;
        // Neither is awaited before both are started.
        QCoro::Task<qint64> products = DataManager::getProductsCount();
        // A QCoro task starts running when it is called, not when it is awaited, so both
        // operations are under way before the first run below.
        QCoro::Task<qint64> repairs = DataManager::getRepairsCount();
        // The task started second is awaited first, so neither result may depend on the order of
        // waiting.
        QCOMPARE(TestTasks::run(std::move(repairs)), 3);
        QCOMPARE(TestTasks::run(std::move(products)), 5);
        // Read from the file itself: two separate opens that both seeded it would leave 10
        // products, or one of them would have failed.
        QCOMPARE(query(db.path(), "SELECT COUNT(*) FROM products"), QStringList{"5"});
    }

    void futuresCarryDataErrors()
    {
        // co_await of a QFuture, void or not, rethrows what the worker threw.
        TestDatabase db;
        // No sale has the id 999, as the new file has none at all, so returning it must fail on
        // the worker.
        Sale gone{999, 1, "x", 1.0, 2.0, 1.0, Moment::now(), 1, false};
        QVERIFY_THROWS_EXCEPTION(DataError, TestTasks::run(DataManager::returnSale(gone)));
        // The row carries today's date, so getSalesByDate selects it, but its time has no seconds,
        // unlike the full form "2024-03-05T10:00:00.000" used elsewhere. The failure thus comes
        // from reading a row, not from the SQL.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO sales VALUES (NULL, 1, 'x', 1.0, 2.0, 1.0, '"
                                       "%1T12:00', 1, 0)")
                            .arg(Moment::now().format("yyyy-MM-dd"))));
        QVERIFY_THROWS_EXCEPTION(DataError, TestTasks::run(DataManager::getSalesByDate(Moment::now())));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestDataSource)
#include "tst_data_source.moc"
