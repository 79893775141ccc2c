#include "crashed_files.h"
#include "data_error.h"
#include "data_manager.h"
#include "database_backup.h"
#include "database_file_check.h"
#include "future_wait.h"
#include "older_files.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif
#include <sqlite3.h>
#include <thread>

namespace
{

// A plain connection of the test's own.
struct Connection {
    sqlite3 *db = nullptr;
    explicit Connection(const QString &path) { sqlite3_open(path.toUtf8().constData(), &db); }
    ~Connection() { sqlite3_close(db); }
    bool exec(const char *sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    qint64 number(const char *sql) const
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    }
    QString text(const char *sql) const
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        QString value;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return value;
    }
};

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Stock of product 1 plus the units sold of it: the seed's 50 at every moment.
qint64 unitsOfProductOne(const Connection &c)
{
    return c.number("SELECT (SELECT quantity FROM products WHERE id = 1) + "
                    "(SELECT IFNULL(SUM(quantity), 0) FROM sales WHERE productId = 1)");
}

// A file of an older or foreign shape, written with plain SQL.
QString makeFile(const QString &path, const char *sql)
{
    QFile::remove(path);
    Connection c(path);
    if (!c.exec(sql))
        qWarning("makeFile: %s", sqlite3_errmsg(c.db));
    return path;
}

// The index of names no longer matches its rows: reads still work, the
// whole-file check fails.
void damageIndexOfNames(const QString &path)
{
    Connection(path).exec("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                          "'CREATE INDEX idx_products_name ON products(category)' WHERE name = 'idx_products_name'");
}

// The right table names and version, without their columns.
const char *const hollowFile = "CREATE TABLE products (id INTEGER PRIMARY KEY, name TEXT);"
                               "CREATE TABLE repairs (id INTEGER PRIMARY KEY, date TEXT);"
                               "CREATE TABLE sales (id INTEGER PRIMARY KEY, date TEXT);"
                               "PRAGMA user_version = 6;";

// A file of the current version, made by the program, with that damage.
void makeCurrentFileWithADamagedIndex(const TestDatabase &data)
{
    QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
    data.reopen();
    damageIndexOfNames(data.path());
    data.reopen();
}

// Makes a file or folder immutable (Linux's chattr +i) until the end of the
// scope: as root, plain modes do not stop a write, this does. False where
// the file system or the user's rights do not allow it.
class Immutable
{
public:
    explicit Immutable(const QString &path) : m_path(path) { m_set = flag(true); }
    ~Immutable()
    {
        if (m_set)
            flag(false);
    }
    bool isSet() const { return m_set; }

private:
    bool flag(bool on) const
    {
#ifdef Q_OS_LINUX
        const int fd = ::open(m_path.toUtf8().constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
#else
        Q_UNUSED(on);
        return false;
#endif
    }
    QString m_path;
    bool m_set = false;
};

// Runs `work` on a thread of its own until the end of the scope, however the
// test leaves it.
struct Background {
    std::atomic<bool> stop = false;
    std::thread thread;
    template <typename F> explicit Background(F work) : thread([this, work] { work(stop); }) {}
    ~Background()
    {
        stop = true;
        thread.join();
    }
};

} // namespace

Q_DECLARE_METATYPE(DataError::Kind)

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void backupWhileAnotherConnectionWritesIsOfOneMoment()
    {
        TestDatabase data;
        TestTasks::run(DataManager::getProductsCount());

        // Another connection sells and returns product 1 in transactions
        // while the copies are taken.
        Background writer([&](std::atomic<bool> &stop) {
            Connection c(data.path());
            sqlite3_busy_timeout(c.db, 5000);
            for (int i = 0; !stop; ++i) {
                c.exec("BEGIN IMMEDIATE");
                if (i % 2 == 0) {
                    c.exec("INSERT INTO sales (productId, productName, purchasePrice, sellingPrice, profit, date, "
                           "quantity) VALUES (1, 'x', 1, 2, 1, '2025-01-01T00:00:00.000', 1)");
                    c.exec("UPDATE products SET quantity = quantity - 1 WHERE id = 1");
                } else {
                    c.exec("DELETE FROM sales WHERE id = (SELECT MAX(id) FROM sales)");
                    c.exec("UPDATE products SET quantity = quantity + 1 WHERE id = 1");
                }
                c.exec("COMMIT");
                // A shop writes in bursts, not without a pause.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        for (int i = 0; i < 20; ++i) {
            const QString copy = data.dir() + QStringLiteral("/copy-%1.db").arg(i);
            QCOMPARE(waitForTask(DataManager::backupTo(copy)), copy);
            const DatabaseFileSummary summary = checkDatabaseFile(copy);
            QCOMPARE(summary.version, 6);
            QCOMPARE(unitsOfProductOne(Connection(copy)), 50);
        }
        QVERIFY(!QFileInfo::exists(data.dir() + QStringLiteral("/copy-0.db.part")));
    }

    void automaticBackupsAreDueDailyAndKeepTheNewest30()
    {
        TestDatabase data;
        const QString folder = data.dir() + QStringLiteral("/backups");
        QVERIFY(QDir().mkpath(folder));
        const QDateTime now = QDateTime::currentDateTime();
        // 35 older backups, two days apart at the newest, and files of other names.
        for (int day = 2; day < 37; ++day)
            writeBytes(folder + u'/' + DatabaseBackup::fileNameFor(now.addDays(-day)), "old");
        writeBytes(folder + QStringLiteral("/notes.txt"), "keep");
        writeBytes(folder + QStringLiteral("/tellivan-mine.db"), "keep");

        // Nothing is written before the file is open.
        QCOMPARE(waitForTask(DataManager::backupIfDue()), QString());
        TestTasks::run(DataManager::getProductsCount());
        const QString made = waitForTask(DataManager::backupIfDue());
        QVERIFY(!made.isEmpty());
        QCOMPARE(checkDatabaseFile(made).products, 5);

        const QStringList kept = DatabaseBackup::list(folder);
        QCOMPARE(kept.size(), 30);
        QCOMPARE(kept.first(), made);
        QCOMPARE(QFileInfo(kept.last()).fileName(), DatabaseBackup::fileNameFor(now.addDays(-30)));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/notes.txt")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/tellivan-mine.db")));
        QCOMPARE(waitForTask(DataManager::newestBackup()), made);

        // The newest is now fresh: the next check writes nothing.
        QCOMPARE(waitForTask(DataManager::backupIfDue()), QString());
        QCOMPARE(DatabaseBackup::list(folder).size(), 30);
    }

    void restoreRefusesABadFileAndChangesNothing_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<DataError::Kind>("kind");
        QTest::newRow("not SQLite") << "text" << DataError::Kind::NotADatabase;
        QTest::newRow("empty") << "empty" << DataError::Kind::NotADatabase;
        QTest::newRow("truncated") << "truncated" << DataError::Kind::Damaged;
        QTest::newRow("integrity failure") << "index" << DataError::Kind::Damaged;
        QTest::newRow("version 7") << "v7" << DataError::Kind::UnsupportedVersion;
        QTest::newRow("another program's file, version 0") << "v0" << DataError::Kind::NotADatabase;
        QTest::newRow("missing table") << "nosales" << DataError::Kind::MissingTable;
        QTest::newRow("right tables, wrong columns") << "hollow" << DataError::Kind::MissingTable;
        QTest::newRow("version 4, sales without its columns") << "hollowsales" << DataError::Kind::MissingTable;
        QTest::newRow("another program's file") << "foreign" << DataError::Kind::NotADatabase;
        QTest::newRow("no such file") << "missing" << DataError::Kind::Storage;
    }

    void restoreRefusesABadFileAndChangesNothing()
    {
        QFETCH(QString, shape);
        QFETCH(DataError::Kind, kind);
        TestDatabase data;
        TestTasks::run(DataManager::getProductsCount());
        const QByteArray before = bytesOf(data.path());

        const QString bad = data.dir() + QStringLiteral("/chosen.db");
        if (shape == u"text") {
            writeBytes(bad, "Name;Quantity\nCharger;4\n");
        } else if (shape == u"empty") {
            writeBytes(bad, {});
        } else if (shape == u"truncated") {
            // A valid file with many pages, cut in the middle.
            makeFile(bad, version3File);
            Connection(bad).exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                 "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, category) "
                                 "SELECT printf('%0200d', i), i, 1, 2, 'phones' FROM n");
            QFile file(bad);
            QVERIFY(file.resize(file.size() / 2));
        } else if (shape == u"index") {
            // The index no longer matches its rows.
            makeFile(bad, version3File);
            damageIndexOfNames(bad);
        } else if (shape == u"v7") {
            makeFile(bad, version3File);
            Connection(bad).exec("PRAGMA user_version = 7");
        } else if (shape == u"v0") {
            makeFile(bad, "CREATE TABLE notes (text TEXT)");
        } else if (shape == u"nosales") {
            makeFile(bad, version3File);
            Connection(bad).exec("PRAGMA user_version = 6");
        } else if (shape == u"hollow") {
            makeFile(bad, hollowFile);
        } else if (shape == u"hollowsales") {
            makeFile(bad, version3File);
            Connection(bad).exec("CREATE TABLE sales (id INTEGER PRIMARY KEY, date TEXT); PRAGMA user_version = 4");
        } else if (shape == u"foreign") {
            makeFile(bad, "CREATE TABLE notes (text TEXT); PRAGMA user_version = 3");
        }
        const QByteArray chosen = bytesOf(bad);

        try {
            waitForTask(DataManager::restoreFrom(bad));
            QFAIL("the file was restored");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), kind);
            QVERIFY(!error.detail().isEmpty());
        }
        try {
            waitForTask(DataManager::inspectFile(bad));
            QFAIL("the file passed the check");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), kind);
        }
        QCOMPARE(bytesOf(data.path()), before);
        QCOMPARE(bytesOf(bad), chosen);
        QVERIFY(!QFileInfo::exists(data.dir() + QStringLiteral("/backups")));
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
    }

    void restoreKeepsTheCurrentDataThenUpgradesTheChosenFile()
    {
        TestDatabase data;
        TestTasks::run(DataManager::getProductsCount());
        const QString chosen = makeFile(data.dir() + QStringLiteral("/old.db"), version3File);
        // Written by another program in WAL mode: the data file keeps its rollback journal.
        QCOMPARE(Connection(chosen).text("PRAGMA journal_mode = WAL"), QStringLiteral("wal"));
        const QByteArray chosenBytes = bytesOf(chosen);

        const DatabaseFileSummary summary = waitForTask(DataManager::inspectFile(chosen));
        QCOMPARE(summary.version, 3);
        QCOMPARE(summary.products, 3);
        QCOMPARE(summary.repairs, 2);
        QCOMPARE(summary.sales, 0);
        QCOMPARE(summary.newestRecord(), QStringLiteral("2025-04-02T11:30:00.000"));

        const auto result = waitForTask(DataManager::restoreFrom(chosen));
        QVERIFY(result.setAside.isEmpty());
        // The data replaced is kept; the newest backup holds the restored data,
        // so that restoring the newest after a later failure brings it back.
        QCOMPARE(checkDatabaseFile(result.safetyBackup).products, 5);
        const QString newest = waitForTask(DataManager::newestBackup());
        QVERIFY(newest != result.safetyBackup);
        QCOMPARE(checkDatabaseFile(newest).products, 3);
        QCOMPARE(waitForTask(DataManager::backupIfDue()), QString());
        QCOMPARE(Connection(data.path()).text("PRAGMA journal_mode"), QStringLiteral("delete"));
        QVERIFY(!QFileInfo::exists(data.path() + QStringLiteral("-wal")));

        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 3);
        QCOMPARE(TestTasks::run(DataManager::getRepairsCount()), 2);
        QVERIFY(TestTasks::run(DataManager::getSalesByDate(Moment::now())).isEmpty());
        QCOMPARE(Connection(data.path()).number("PRAGMA user_version"), 6);
        QCOMPARE(bytesOf(chosen), chosenBytes);
        // A file that reopens as it was written.
        data.reopen();
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 3);
    }

    void saleWaitsForAnotherProgramsLock()
    {
        TestDatabase data;
        const Product product = *TestTasks::run(DataManager::getProductById(1));

        std::atomic<bool> locked = false;
        Background other([&](std::atomic<bool> &) {
            Connection c(data.path());
            c.exec("BEGIN IMMEDIATE");
            locked = true;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            c.exec("COMMIT");
        });
        while (!locked)
            std::this_thread::yield();
        const Sale sale{std::nullopt,
                        1,
                        product.name,
                        product.purchasePrice,
                        product.sellingPrice,
                        product.sellingPrice - product.purchasePrice,
                        Moment::now(),
                        1,
                        false};
        TestTasks::run(DataManager::recordSale(sale, product));
        QCOMPARE(TestTasks::run(DataManager::getProductById(1))->quantity, product.quantity - 1);
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(Moment::now())).size(), 1);
    }

    void unusableFileIsSetAsideBeforeANewOne_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<DataError::Kind>("kind");
        QTest::addColumn<bool>("fromBackup");
        QTest::newRow("not SQLite, new file") << "text" << DataError::Kind::NotADatabase << false;
        QTest::newRow("damaged, new file") << "index" << DataError::Kind::Damaged << false;
        QTest::newRow("damaged, newest backup") << "index" << DataError::Kind::Damaged << true;
        // A file of the current version opens without being read whole, so
        // that the first page shows at once; the check right after finds it.
        QTest::newRow("found after the first read, new file") << "late" << DataError::Kind::Damaged << false;
        QTest::newRow("found after the first read, newest backup") << "late" << DataError::Kind::Damaged << true;
    }

    void unusableFileIsSetAsideBeforeANewOne()
    {
        QFETCH(QString, shape);
        QFETCH(DataError::Kind, kind);
        QFETCH(bool, fromBackup);
        TestDatabase data;
        if (shape == u"text") {
            writeBytes(data.path(), QByteArray(5000, 'x'));
        } else {
            if (shape == u"late") {
                QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
                data.reopen();
            } else {
                makeFile(data.path(), version3File);
            }
            damageIndexOfNames(data.path());
            data.reopen();
        }
        const QByteArray damaged = bytesOf(data.path());
        if (shape == u"late")
            QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
        QString backup;
        if (fromBackup) {
            QVERIFY(QDir().mkpath(data.dir() + QStringLiteral("/backups")));
            backup = makeFile(data.dir() + QStringLiteral("/backups/") +
                                  DatabaseBackup::fileNameFor(QDateTime::currentDateTime().addDays(-1)),
                              version3File);
        }

        try {
            waitForTask(DataManager::openDatabase());
            QFAIL("an unusable file opened");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), kind);
        }
        // Refused from then on: no read, no write, no automatic backup of it.
        for (bool write : {false, true}) {
            try {
                if (write)
                    TestTasks::run(DataManager::deleteProduct(1));
                else
                    TestTasks::run(DataManager::getProductsCount());
                QFAIL("an unusable file was used");
            } catch (const DataError &error) {
                QCOMPARE(error.kind(), DataError::Kind::Unusable);
            }
        }
        QCOMPARE(waitForTask(DataManager::backupIfDue()), QString());
        QCOMPARE(bytesOf(data.path()), damaged);

        QString setAside;
        if (fromBackup) {
            QCOMPARE(waitForTask(DataManager::newestBackup()), backup);
            const auto result = waitForTask(DataManager::restoreFrom(backup));
            QVERIFY(result.safetyBackup.isEmpty());
            setAside = result.setAside;
            QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 3);
        } else {
            setAside = waitForTask(DataManager::startAfresh());
            QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
        }
        static const QRegularExpression name(QStringLiteral("^tellivan\\.db\\.damaged-\\d{8}-\\d{6}$"));
        QVERIFY2(name.match(QFileInfo(setAside).fileName()).hasMatch(), qPrintable(setAside));
        QCOMPARE(bytesOf(setAside), damaged);
    }

    // The owner goes back a month: the oldest of the kept backups is chosen.
    // The backup of the data it replaces must not push the chosen file out.
    void restoringTheOldestKeptBackupKeepsIt()
    {
        TestDatabase data;
        TestTasks::run(DataManager::getProductsCount());
        const QString folder = data.dir() + QStringLiteral("/backups");
        QVERIFY(QDir().mkpath(folder));
        const QDateTime now = QDateTime::currentDateTime();
        for (int day = 1; day <= DatabaseBackup::keptBackups; ++day)
            makeFile(folder + u'/' + DatabaseBackup::fileNameFor(now.addDays(-day)), version3File);
        const QString oldest = DatabaseBackup::list(folder).last();
        const QByteArray oldestBytes = bytesOf(oldest);

        waitForTask(DataManager::restoreFrom(oldest));
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 3);
        QVERIFY(QFileInfo::exists(oldest));
        QCOMPARE(bytesOf(oldest), oldestBytes);
    }

    // A write that comes before the whole-file check of the start must not
    // reach a file that the check then refuses.
    void writeBeforeTheStartCheckLeavesADamagedFileUntouched()
    {
        TestDatabase data;
        makeCurrentFileWithADamagedIndex(data);
        const QByteArray damaged = bytesOf(data.path());
        // The first page reads, then the owner adds a product at once.
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
        Product product = *TestTasks::run(DataManager::getProductById(1));
        product.id.reset();
        try {
            TestTasks::run(DataManager::addProduct(product));
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), DataError::Kind::Damaged);
        }
        try {
            waitForTask(DataManager::openDatabase());
            QFAIL("a damaged file opened");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), DataError::Kind::Damaged);
        }
        QCOMPARE(bytesOf(data.path()), damaged);
    }

    // The window says the file is damaged; someone moves it away by hand,
    // then the owner restores the newest backup.
    void refusedFileMovedAwayByHand_data()
    {
        QTest::addColumn<bool>("fromBackup");
        QTest::newRow("restore") << true;
        QTest::newRow("new file") << false;
    }

    void refusedFileMovedAwayByHand()
    {
        QFETCH(bool, fromBackup);
        TestDatabase data;
        makeCurrentFileWithADamagedIndex(data);
        try {
            waitForTask(DataManager::openDatabase());
            QFAIL("a damaged file opened");
        } catch (const DataError &) {
        }
        QVERIFY(QFile::rename(data.path(), data.dir() + QStringLiteral("/moved.db")));
        const QString chosen = makeFile(data.dir() + QStringLiteral("/old.db"), version3File);

        try {
            if (fromBackup)
                waitForTask(DataManager::restoreFrom(chosen));
            else
                QCOMPARE(waitForTask(DataManager::startAfresh()), QString());
        } catch (const DataError &error) {
            QFAIL(qPrintable(QStringLiteral("the file was not replaced: ") + error.detail()));
        }
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), fromBackup ? 3 : 5);
    }

    // The computer's clock was a month ahead for a day, then put right: the
    // backup of that day must not stop the daily ones for a month.
    void backupNamedInTheFutureDoesNotStopTheDailyOnes()
    {
        TestDatabase data;
        const QString folder = data.dir() + QStringLiteral("/backups");
        QVERIFY(QDir().mkpath(folder));
        const QDateTime now = QDateTime::currentDateTime();
        writeBytes(folder + u'/' + DatabaseBackup::fileNameFor(now.addDays(-3)), "old");
        writeBytes(folder + u'/' + DatabaseBackup::fileNameFor(now.addDays(30)), "ahead");
        QVERIFY(DatabaseBackup::isDue(folder, now));
        // Nor is it offered as the newest copy of a damaged file.
        QCOMPARE(waitForTask(DataManager::newestBackup()),
                 folder + u'/' + DatabaseBackup::fileNameFor(now.addDays(-3)));
    }

    // Thirty names ahead of the clock must not push out the backups taken
    // since: they are neither counted nor removed.
    void backupsNamedInTheFutureNeverPushOutNewOnes()
    {
        TestDatabase data;
        const QString folder = data.dir() + QStringLiteral("/backups");
        QVERIFY(QDir().mkpath(folder));
        const QDateTime now = QDateTime::currentDateTime();
        QStringList ahead, past;
        for (int day = 1; day <= 30; ++day)
            writeBytes(ahead.emplace_back(folder + u'/' + DatabaseBackup::fileNameFor(now.addDays(day))), "ahead");
        for (int day = 2; day < 40; ++day)
            writeBytes(past.emplace_back(folder + u'/' + DatabaseBackup::fileNameFor(now.addDays(-day))), "old");
        TestTasks::run(DataManager::getProductsCount());

        const QString made = waitForTask(DataManager::backupIfDue());
        QVERIFY(!made.isEmpty());
        const QStringList kept = DatabaseBackup::list(folder);
        for (const QString &file : std::as_const(ahead))
            QVERIFY2(kept.contains(file), qPrintable(file));
        QVERIFY(kept.contains(made));
        // The newest 30 up to now: the new one and the 29 before it.
        for (int i = 0; i < past.size(); ++i)
            QCOMPARE(kept.contains(past.at(i)), i < 29);
        QCOMPARE(waitForTask(DataManager::newestBackup()), made);
    }

    // A writer killed mid-transaction leaves a hot journal: the copy is of the
    // file as SQLite reads it, the interrupted change rolled back.
    void backupAfterACrashRollsTheInterruptedWriteBack()
    {
        TestDatabase data;
        TestTasks::run(DataManager::getProductsCount());
        data.reopen();
        QVERIFY(leaveHotJournal(data.path()));
        const QString copy = data.dir() + QStringLiteral("/copy.db");
        QCOMPARE(waitForTask(DataManager::backupTo(copy)), copy);
        QCOMPARE(checkDatabaseFile(copy).products, 5);
        QCOMPARE(Connection(copy).number("SELECT quantity FROM products WHERE id = 1"), 50);
        QCOMPARE(Connection(copy).number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'filler'"), 0);
    }

    // "Back up now" and --backup replace a file only when it is a backup.
    void backupReplacesOnlyATellivanFile()
    {
        TestDatabase data;
        TestTasks::run(DataManager::getProductsCount());
        const QString target = data.dir() + QStringLiteral("/notes.txt");
        writeBytes(target, "the shop's notes\n");
        try {
            waitForTask(DataManager::backupTo(target));
            QFAIL("another file was replaced");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), DataError::Kind::NotADatabase);
            QCOMPARE(error.path(), target);
        }
        QCOMPARE(bytesOf(target), QByteArray("the shop's notes\n"));

        // The same path every day: yesterday's copy is replaced.
        const QString daily = data.dir() + QStringLiteral("/daily.db");
        waitForTask(DataManager::backupTo(daily));
        TestTasks::run(DataManager::deleteProduct(1));
        waitForTask(DataManager::backupTo(daily));
        QCOMPARE(checkDatabaseFile(daily).products, 4);
    }

    // Every backup also goes to a second folder (a USB stick): checked,
    // named and rotated as in backups; a missing stick is said with its path.
    void secondFolderGetsTheSameBackupsRotated()
    {
        TestDatabase data;
        TestTasks::run(DataManager::getProductsCount());
        const QString stick = data.dir() + QStringLiteral("/stick");
        const QString backup = waitForTask(DataManager::backupIfDue());
        const QString name = QFileInfo(backup).fileName();
        try {
            waitForTask(DataManager::copyBackup(backup, stick, name));
            QFAIL("copied into a folder that is not there");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), DataError::Kind::FolderMissing);
            QCOMPARE(error.path(), stick);
        }
        QVERIFY(QDir().mkpath(stick));
        const QDateTime now = QDateTime::currentDateTime();
        for (int day = 1; day <= 31; ++day)
            writeBytes(stick + u'/' + DatabaseBackup::fileNameFor(now.addDays(-day)), "old");
        const QString ahead = stick + u'/' + DatabaseBackup::fileNameFor(now.addDays(3));
        writeBytes(ahead, "ahead");
        QCOMPARE(waitForTask(DataManager::copyBackup(backup, stick, name)), stick + u'/' + name);
        QCOMPARE(checkDatabaseFile(stick + u'/' + name).products, 5);
        const QStringList kept = DatabaseBackup::list(stick);
        QCOMPARE(kept.size(), 31);
        QVERIFY(kept.contains(ahead));
        QVERIFY(!QFileInfo::exists(stick + u'/' + name + QStringLiteral(".part")));
        // Both folders are offered, newest first.
        const QStringList offered = waitForTask(DataManager::allBackups({stick}));
        QCOMPARE(offered.size(), 31);
        QVERIFY(!offered.contains(ahead));
        QCOMPARE(QFileInfo(offered.at(0)).fileName(), name);
        QCOMPARE(QFileInfo(offered.at(1)).fileName(), name);
    }

    // The owner's damaged file finds the newest backup that passes its check,
    // in either folder.
    void newestSoundBackupPassesOverADamagedOne()
    {
        TestDatabase data;
        const QString folder = data.dir() + QStringLiteral("/backups");
        const QString stick = data.dir() + QStringLiteral("/stick");
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(stick));
        const QDateTime now = QDateTime::currentDateTime();
        writeBytes(folder + u'/' + DatabaseBackup::fileNameFor(now.addDays(-1)), QByteArray(5000, 'x'));
        const QString sound = makeFile(stick + u'/' + DatabaseBackup::fileNameFor(now.addDays(-2)), version3File);
        makeFile(folder + u'/' + DatabaseBackup::fileNameFor(now.addDays(-3)), version3File);
        const auto newest = waitForTask(DataManager::newestSoundBackup({stick}));
        QCOMPARE(newest.path, sound);
        QCOMPARE(newest.summary.products, 3);
    }

    // A data file that cannot be written (as root only an immutable file is)
    // still shows its figures; every write says read-only; a folder that
    // cannot be written is named as the folder.
    void readOnlyFileReadsAndRefusesWrites()
    {
        TestDatabase data;
        TestTasks::run(DataManager::getProductsCount());
        data.reopen();
        const QByteArray before = bytesOf(data.path());
        {
            const Immutable locked(data.path());
            if (!locked.isSet())
                QSKIP("This file system does not make files immutable for this user");
            waitForTask(DataManager::openDatabase());
            QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 5);
            QCOMPARE(TestTasks::run(DataManager::getRepairsCount(false)), 2);
            try {
                TestTasks::run(DataManager::deleteProduct(1));
                QFAIL("a read-only file was written");
            } catch (const DataError &error) {
                QCOMPARE(error.kind(), DataError::Kind::ReadOnly);
            }
            // Its backup still works.
            QVERIFY(!waitForTask(DataManager::backupIfDue()).isEmpty());
            data.reopen();
        }
        QCOMPARE(bytesOf(data.path()), before);

        const QString folder = data.dir() + QStringLiteral("/backups");
        const Immutable lockedFolder(folder);
        QVERIFY(lockedFolder.isSet());
        try {
            waitForTask(DataManager::backupTo(folder + QStringLiteral("/x.db")));
            QFAIL("wrote into a folder that cannot be written");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), DataError::Kind::FolderNotWritable);
            QCOMPARE(error.path(), folder);
        }
    }

    // A data file with the right names and the wrong columns is refused at
    // start without a write, like a damaged one.
    void dataFileWithWrongColumnsIsRefusedAtStart()
    {
        TestDatabase data;
        makeFile(data.path(), hollowFile);
        const QByteArray before = bytesOf(data.path());
        try {
            waitForTask(DataManager::openDatabase());
            QFAIL("a file without its columns opened");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), DataError::Kind::MissingTable);
            QVERIFY(error.makesFileUnusable());
        }
        try {
            TestTasks::run(DataManager::getProductsCount());
            QFAIL("a refused file was read");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), DataError::Kind::Unusable);
        }
        QCOMPARE(bytesOf(data.path()), before);
    }

    void killedWriterLeavesAConsistentFile()
    {
        TestDatabase data;
        TestTasks::run(DataManager::getProductsCount());
        data.reopen();
        for (int round = 0; round < 6; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(SALE_WRITER), {data.path()});
            QVERIFY(writer.waitForStarted());
            QVERIFY(writer.waitForReadyRead(10000));
            QTest::qWait(QRandomGenerator::global()->bounded(20, 300));
            writer.kill(); // SIGKILL: no clean-up of any kind
            QVERIFY(writer.waitForFinished());

            // A read-write connection rolls back what the killed one left.
            Connection c(data.path());
            QCOMPARE(c.text("PRAGMA integrity_check"), QStringLiteral("ok"));
            QCOMPARE(unitsOfProductOne(c), 50);
        }
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
