/*
 * Measures device and customer reads twice on one filled file: through DataManager and as bare
 * SQLite statements. The run copies original.db, lets DataManager open the copy so that its tables
 * exist, fills them through a Raw connection, then times a list of Timed entries and prints a row
 * for each. The statements' arguments rest on the numbering that fill uses, so the two must change
 * together. Adding IMEIs comes last, because it changes the data the reads are timed on.
 */
#include "device_timings.h"

#include "data_manager.h"
#include "imei.h"
#include "run_task.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>

namespace
{

template <typename T> T await(QCoro::Task<T> task)
{
    return TestTasks::run(std::move(task));
}

// The i-th IMEI of the file: "35" and twelve digits, then the check digit.
QString imeiOf(int i)
{
    // Padding to twelve digits keeps the length fixed: 12345 gives 35000000012345, and the check
    // digit is worked out over those fourteen digits.
    const QString body = QStringLiteral("35%1").arg(i, 12, 10, QLatin1Char('0'));
    return body + QString::number(Imei::checkDigit(body));
}

QString phoneOf(int i)
{
    return QStringLiteral("0555%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Keeps its prepared statements by their SQL text, so repeated rounds time binding and stepping
// but not parsing. It owns the connection and those statements.
class Raw
{
public:
    explicit Raw(const QString &path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~Raw()
    {
        // Statements go first, since sqlite3_close refuses to close a connection that still has
        // some.
        for (sqlite3_stmt *st : std::as_const(m_statements))
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    void exec(const char *sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(text);
        }
    }
    // Runs `sql` with text or integer arguments, reading every cell.
    void run(const QByteArray &sql, const QVariantList &args)
    {
        // A reference into the hash: a new text gets a null entry, which the prepare below fills
        // in place. Later calls with the same text skip the prepare.
        sqlite3_stmt *&st = m_statements[sql];
        if (!st && sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                      nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        int i = 1;
        for (const QVariant &arg : args) {
            if (arg.typeId() == QMetaType::QString) {
                const QByteArray utf8 = arg.toString().toUtf8();
                sqlite3_bind_text(st, i++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                // An invalid QVariant also lands here and is bound as 0, not as NULL; the search
                // by name below passes one.
                sqlite3_bind_int64(st, i++, arg.toLongLong());
            }
        }
        const int columns = sqlite3_column_count(st);
        // Asking for the text of each cell makes the bare side fetch its values too, instead of
        // merely stepping over the rows.
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                sqlite3_column_text(st, c);
        // A stepped statement must be reset before it can be bound again in the next round.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    sqlite3 *db() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    QHash<QByteArray, sqlite3_stmt *> m_statements;
};

// Writes customers, units with their sale links, and repair links in one transaction. The links
// take customer i to have id i, which needs a customers table that is empty at the start.
void fill(Raw &raw)
{
    raw.exec("BEGIN");
    sqlite3_stmt *customer = nullptr;
    sqlite3_prepare_v2(raw.db(), "INSERT INTO customers (name, phone, phoneKey, notes) VALUES (?, ?, ?, '')", -1,
                       &customer, nullptr);
    for (int i = 1; i <= DeviceTimings::customers; ++i) {
        const QByteArray name = QStringLiteral("Customer %1").arg(i).toUtf8();
        const QByteArray phone = phoneOf(i).toUtf8();
        // The key replaces the leading 0 with 213: 0555001234 becomes 213555001234.
        const QByteArray key = ("213" + phoneOf(i).mid(1)).toUtf8();
        sqlite3_bind_text(customer, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 2, phone.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 3, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(customer);
        sqlite3_reset(customer);
    }
    sqlite3_finalize(customer);

    QList<qint64> phones;
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw.db(), "SELECT id FROM products WHERE category = 'phones' ORDER BY id LIMIT 2000", -1,
                           &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            phones.append(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
    }
    // An empty list would make the remainder by phones.size() below a division by zero.
    if (phones.isEmpty())
        throw std::runtime_error("no phones in the file");
    sqlite3_stmt *unit = nullptr;
    sqlite3_prepare_v2(raw.db(),
                       "INSERT INTO units (productId, imei, state, receivedAt, purchasePrice) "
                       "VALUES (?, ?, ?, '2025-01-01T10:00:00.000', 30000)",
                       -1, &unit, nullptr);
    sqlite3_stmt *link = nullptr;
    sqlite3_prepare_v2(raw.db(),
                       "INSERT INTO sale_links (saleId, unitId, customerId, warrantyEnd) VALUES (?, ?, ?, '2026-06-01')",
                       -1, &link, nullptr);
    for (int i = 1; i <= DeviceTimings::units; ++i) {
        const bool sold = i <= DeviceTimings::units * 6 / 10;
        const QByteArray imei = imeiOf(i).toUtf8();
        sqlite3_bind_int64(unit, 1, phones.at(i % phones.size()));
        sqlite3_bind_text(unit, 2, imei.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(unit, 3, sold ? "sold" : "in_stock", -1, SQLITE_STATIC);
        sqlite3_step(unit);
        sqlite3_reset(unit);
        if (sold) {
            // Unit 12345 is linked to sale 123450 and to customer 12346, as 12345 % 20000 + 1 is
            // 12346.
            sqlite3_bind_int64(link, 1, i * 10);
            // The unit's id has to be read before the link's own insert moves the last rowid on.
            sqlite3_bind_int64(link, 2, sqlite3_last_insert_rowid(raw.db()));
            sqlite3_bind_int64(link, 3, i % DeviceTimings::customers + 1);
            sqlite3_step(link);
            sqlite3_reset(link);
        }
    }
    sqlite3_finalize(unit);
    sqlite3_finalize(link);
    // The 20000 is DeviceTimings::customers written out; with a smaller constant, links would name
    // customers that do not exist. Repair 776 goes to customer 777.
    raw.exec("INSERT INTO repair_links (repairId, customerId, imei) SELECT id, id % 20000 + 1, NULL FROM repairs");
    sqlite3_stmt *device = nullptr;
    sqlite3_prepare_v2(raw.db(), "UPDATE repair_links SET imei = ? WHERE repairId = ?", -1, &device, nullptr);
    // Repair 10 gets the IMEI of unit 1, repair 20 that of unit 2, and so on up to repair 100000
    // with unit 10000.
    for (int r = 10; r <= 100000; r += 10) {
        const QByteArray imei = imeiOf(r / 10).toUtf8();
        sqlite3_bind_text(device, 1, imei.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(device, 2, r);
        sqlite3_step(device);
        sqlite3_reset(device);
    }
    sqlite3_finalize(device);
    raw.exec("INSERT INTO shop_terms (name, value) VALUES ('customersLinked', 1)");
    raw.exec("COMMIT");
    // Gathers statistics on the filled tables, so that connections opened afterwards plan their
    // queries by the real sizes.
    raw.exec("ANALYZE");
}

// The untimed first call warms the caches and, on the raw side, prepares the statements. The
// smallest timed run is kept, since outside disturbance only makes a run slower. With rounds at 0
// the starting value 1e300 comes back.
template <typename F> double bestOf(int rounds, F work)
{
    work();
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

struct Timed {
    QString name;
    std::function<void()> viaDataManager;
    QList<std::pair<QByteArray, QVariantList>> statements;
};

} // namespace

int DeviceTimings::run(const QString &dir, int rounds)
{
    QTextStream out(stdout);
    const QString path = dir + QStringLiteral("/devices.db");
    QFile::remove(path);
    if (!QFile::copy(dir + QStringLiteral("/original.db"), path))
        throw std::runtime_error("run generate first: no original.db");
    DataManager::useDatabasePath(path);
    await(DataManager::getRepairsCount()); // adds the indexes and the tables
    {
        Raw raw(path);
        QElapsedTimer timer;
        timer.start();
        fill(raw);
        out << "Filled " << units << " units and " << customers << " customers in "
            << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    }
    DataManager::useDatabasePath(path);
    Raw raw(path);

    // Unit 12345 is one of the sold ones, so the look-up has a sale and a customer to find. The
    // ids 12345 and 12346 below follow from this choice.
    const QString sold = imeiOf(12345);
    const QVariantList code{sold};
    const QByteArray unitSql = "SELECT u.id, u.productId, u.imei, u.imei2, u.serial, u.state, u.receivedAt, "
                               "u.purchasePrice, COALESCE(p.name, '') FROM units u LEFT JOIN products p ON p.id = "
                               "u.productId WHERE u.imei = ?1 OR u.imei2 = ?1 OR u.serial = ?1 ORDER BY u.id DESC LIMIT 1";
    const QList<Timed> ops = {
        {QStringLiteral("device look-up by IMEI"),
         [&] { await(DataManager::lookUpDevice(sold)); },
         {{unitSql, code},
          {"SELECT * FROM products WHERE id = ?", {qlonglong(1)}},
          {"SELECT s.*, l.customerId AS linkCustomer, l.warrantyEnd AS linkEnd FROM sale_links l JOIN sales s ON "
           "s.id = l.saleId WHERE l.unitId = ? ORDER BY s.id DESC LIMIT 1",
           {qlonglong(12345)}},
          {"SELECT r.*, l.customerId AS linkCustomer, l.underWarranty AS claim FROM repair_links l JOIN repairs r ON "
           "r.id = l.repairId WHERE l.imei IN (?) ORDER BY r.date DESC, r.id DESC",
           code},
          {"SELECT name, value FROM shop_terms", {}},
          {"SELECT id, name, phone, phoneKey, notes, creditLimit FROM customers WHERE id = ?", {qlonglong(12346)}}}},
    };
    const QByteArray search =
        "SELECT c.id, c.name, c.phone, c.phoneKey, c.notes, c.creditLimit, (SELECT COUNT(*) FROM repair_links r "
        "WHERE r.customerId = c.id), (SELECT COUNT(*) FROM sale_links s WHERE s.customerId = c.id) FROM customers c "
        "WHERE (lower(c.name) LIKE lower(?) ESCAPE '\\' OR c.phoneKey LIKE ?) ORDER BY c.name ASC, c.id ASC LIMIT ? "
        "OFFSET ?";
    const QByteArray count =
        "SELECT COUNT(*) FROM customers c WHERE (lower(c.name) LIKE lower(?) ESCAPE '\\' OR c.phoneKey LIKE ?)";
    QList<Timed> all = ops;
    for (const QString &query : {QStringLiteral("12 34"), QStringLiteral("omer 1234")}) {
        // Phone keys hold digits without spaces, so "12 34" is searched as %1234% and finds keys
        // such as 213555001234. For the other query the second argument is bound as 0, which
        // matches none of the filled keys; its name pattern finds customers 1234 and 12340 to
        // 12349.
        const QString digits = query == QLatin1String("12 34") ? QStringLiteral("%1234%") : QString();
        const QVariantList args{QStringLiteral("%") + query + QStringLiteral("%"), digits.isEmpty() ? QVariant() : digits};
        // The lambda takes a copy of query, because it runs in the timing loop after this loop has
        // ended.
        all.append({QStringLiteral("customer search \"%1\"").arg(query),
                    [=] {
                        await(DataManager::findCustomers(query, 0));
                        await(DataManager::countCustomers(query));
                    },
                    {{search, args + QVariantList{qlonglong(50), qlonglong(0)}}, {count, args}}});
    }
    // Customer 777 is linked to three sold units, 776, 20776 and 40776, whose remainder by 20000
    // is 776.
    all.append({QStringLiteral("customer page"),
                [] { await(DataManager::getCustomerPage(777)); },
                {{"SELECT c.id, c.name, c.phone, c.phoneKey, c.notes, c.creditLimit FROM customers c WHERE c.id = ?",
                  {qlonglong(777)}},
                 {"SELECT r.* FROM repair_links l JOIN repairs r ON r.id = l.repairId WHERE l.customerId = ? ORDER BY "
                  "r.date DESC, r.id DESC",
                  {qlonglong(777)}},
                 {"SELECT s.*, u.imei AS unitImei, u.imei2 AS unitImei2, u.serial AS unitSerial, l.warrantyEnd AS "
                  "warrantyEnd FROM sale_links l JOIN sales s ON s.id = l.saleId LEFT JOIN units u ON u.id = l.unitId "
                  "WHERE l.customerId = ? ORDER BY s.date DESC, s.id DESC",
                  {qlonglong(777)}}}});

    out << "\n| operation | DataManager ms | raw ms | DataManager / raw |\n|---|---|---|---|\n";
    for (const Timed &t : std::as_const(all)) {
        // Both sides get the same number of rounds. A printed ratio of 2.00 means that DataManager
        // took twice as long as the bare statements.
        const double ours = bestOf(rounds, t.viaDataManager);
        const double bare = bestOf(rounds, [&] {
            for (const auto &[sql, args] : t.statements)
                raw.run(sql, args);
        });
        out << "| " << t.name << " | " << QString::number(ours, 'f', 3) << " | " << QString::number(bare, 'f', 3)
            << " | " << QString::number(ours / bare, 'f', 2) << " |\n";
    }

    // Numbers from 100,001 on continue after the filled units, so the batch repeats none of their
    // IMEIs.
    QList<NewUnit> batch;
    for (int i = 0; i < 1000; ++i)
        batch.append(NewUnit{imeiOf(units + 1 + i), {}, {}});
    // Timed once and without a warm-up, as a second run would offer the same IMEIs again.
    QElapsedTimer timer;
    timer.start();
    await(DataManager::addUnits(1, batch, 30000));
    out << "\nAdding 1,000 IMEIs to one product: " << QString::number(timer.nsecsElapsed() / 1e6, 'f', 1) << " ms\n";
    out.flush();
    return 0;
}
