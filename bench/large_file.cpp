/*
 * Builds a large SQLite shop file with products, sales and repairs spread over three years. The
 * tables are created first, then filled in one transaction: products before sales, because a sale
 * copies its product's name and prices, and repairs last. The values come from one Random with a
 * fixed seed, so adding, removing or moving a draw changes what is drawn after it. Insert carries
 * the rows to SQLite, and a failing SQL step throws and leaves the file incomplete.
 */
#include "large_file.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// splitmix64: small, fast and the same everywhere.
class Random
{
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        // The state moves on by an odd constant, so it passes through all 2^64 values before
        // repeating. The steps below scramble a copy and leave m_state alone.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be above zero, or the remainder has no divisor.
    int below(int n) { return int(next() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    quint64 m_state;
};

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(text + " in " + sql);
    }
}

// A prepared insert filled from left to right: a value call binds the next ? and returns the
// object for chaining, and run writes the row and goes back to the first ?. The calls must follow
// the column order of the SQL, and the connection must outlive the object.
class Insert
{
public:
    Insert(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert &text(const QByteArray &v)
    {
        sqlite3_bind_text(m_stmt, m_next++, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // An empty column needs this call: leaving it out would shift the later values one place to
    // the left.
    Insert &null()
    {
        sqlite3_bind_null(m_stmt, m_next++);
        return *this;
    }
    Insert &integer(qint64 v)
    {
        sqlite3_bind_int64(m_stmt, m_next++, v);
        return *this;
    }
    Insert &real(double v)
    {
        sqlite3_bind_double(m_stmt, m_next++, v);
        return *this;
    }
    void run()
    {
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        // A reset keeps the bound values, so a row that binds too few would take the rest from the
        // row before.
        sqlite3_reset(m_stmt);
        m_next = 1;
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    int m_next = 1;
};

// The original schema, as the program writes it in a new file.
const char *const schema[] = {
    "CREATE TABLE products (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, quantity INTEGER NOT NULL, "
    "purchasePrice REAL NOT NULL, sellingPrice REAL NOT NULL, barcode TEXT, category TEXT NOT NULL, "
    "paidAmount REAL DEFAULT 0.0, remainingAmount REAL DEFAULT 0.0)",
    "CREATE TABLE repairs (id INTEGER PRIMARY KEY AUTOINCREMENT, customerName TEXT NOT NULL, "
    "customerPhone TEXT NOT NULL, phoneType TEXT NOT NULL, reason TEXT NOT NULL, notes TEXT, "
    "totalPrice REAL NOT NULL, paidAmount REAL NOT NULL, remainingAmount REAL NOT NULL, date TEXT NOT NULL, "
    "isCompleted INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE sales (id INTEGER PRIMARY KEY AUTOINCREMENT, productId INTEGER NOT NULL, "
    "productName TEXT NOT NULL, purchasePrice REAL NOT NULL, sellingPrice REAL NOT NULL, profit REAL NOT NULL, "
    "date TEXT NOT NULL, quantity INTEGER NOT NULL, isForRepair INTEGER DEFAULT 0)",
};
// Kept apart from the tables because they are created after the rows: building an index once costs
// less than updating it with each insert.
const char *const indexes[] = {
    "CREATE INDEX idx_products_name ON products(name)",
    "CREATE INDEX idx_products_category ON products(category)",
    "CREATE INDEX idx_repairs_date ON repairs(date)",
    "CREATE INDEX idx_repairs_customer ON repairs(customerName)",
    "CREATE INDEX idx_repairs_completed ON repairs(isCompleted)",
    "CREATE INDEX idx_sales_date ON sales(date)",
};

const QList<QByteArray> parts = {"شاشة",     "بطارية",     "غطاء خلفي", "كاميرا",  "سماعة",   "شاحن", "كابل", "Écran",
                                 "Batterie", "Connecteur", "Screen",    "Battery", "Charger", "Case", "Glass"};
const QList<QByteArray> models = {"ايفون 11",   "ايفون 12",   "ايفون 13",      "ايفون 14 برو", "iPhone 15",
                                  "Galaxy S22", "Galaxy A13", "Redmi Note 12", "Xiaomi 13",    "Oppo A57",
                                  "Huawei P30", "Nokia G21",  "Realme C35",    "Pixel 7",      "Honor X8"};
const QList<QByteArray> customers = {"أحمد",  "محمد",  "كريم",  "سعيد",    "ياسين",
                                     "فاطمة", "خديجة", "Amine", "Sofiane", "Lina"};
const QList<QByteArray> families = {"بلقاسم", "العربي", "سعيدي", "بن علي", "Haddad", "Meziane", "Kaci", "Boudiaf"};
const QList<QByteArray> faults = {"شاشة مكسورة", "بطارية تالفة", "سماعة لا تعمل",
                                  "لا يشحن",     "Écran cassé",  "Water damage"};

// Both end days count, which makes 366 + 365 + 365 = 1096 days.
const QDate firstDay(2024, 1, 1);
const QDate lastDay(2026, 12, 31);

// Moment text; one moment in ten carries microseconds, as the clock gives them.
QByteArray momentText(const QDate &day, qint64 msOfDay, int micro)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(msOfDay));
    QByteArray text =
        day.toString(Qt::ISODate).toLatin1() + 'T' + t.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    // Padding keeps the digits in place: .123 with a micro of 7 becomes .123007. Moments of one
    // day already differ in their milliseconds, so these digits do not change their order as text.
    if (micro)
        text += QByteArray::number(micro).rightJustified(3, '0');
    return text;
}

// `count` distinct moments of one day between 08:00 and 20:00, in order, so
// that "newest first" has exactly one answer.
std::vector<qint64> momentsOfDay(Random &random, int count)
{
    std::vector<qint64> ms(count);
    for (auto &m : ms)
        m = 8 * 3600000 + random.below(12 * 3600000);
    std::sort(ms.begin(), ms.end());
    // Needs the sorted order: a moment is lifted to at least one millisecond after the one before
    // it, so 100, 100, 100 becomes 100, 101, 102.
    for (size_t i = 1; i < ms.size(); ++i)
        ms[i] = std::max(ms[i], ms[i - 1] + 1);
    return ms;
}

struct ProductRow {
    QByteArray name;
    double purchase;
    double selling;
};

} // namespace

void LargeFile::generate(const QString &path)
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + path.toStdString());
    // Closes the database on a normal return and on a throw. The Insert objects live in inner
    // blocks, so their statements are finalized before that.
    struct Closer {
        sqlite3 *db;
        ~Closer() { sqlite3_close(db); }
    } closer{db};

    // Without a journal and without waiting for the disk the fill is faster, but a failed run
    // cannot be rolled back and has to start anew. Both settings must come before BEGIN, as they
    // cannot change inside a transaction.
    exec(db, "PRAGMA journal_mode = OFF");
    exec(db, "PRAGMA synchronous = OFF");
    exec(db, "PRAGMA cache_size = -200000");
    exec(db, "BEGIN");
    for (const char *sql : schema)
        exec(db, sql);

    Random random(20240101);
    const int dayCount = int(firstDay.daysTo(lastDay)) + 1;

    std::vector<ProductRow> products;
    products.reserve(LargeFile::products);
    {
        Insert insert(db, "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, barcode, category, "
                          "paidAmount, remainingAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < LargeFile::products; ++i) {
            // 0 to 49 is a spare part, 50 to 84 an accessory and 85 to 99 a phone, hence shares of
            // 50, 35 and 15 percent.
            const int roll = random.below(100);
            const QByteArray category = roll < 50 ? "spare_parts" : roll < 85 ? "accessories" : "phones";
            const QByteArray model = models[random.below(int(models.size()))];
            // A serial keeps names unique, so the order by name has one answer.
            const QByteArray name = category == "phones" ? model + " #" + QByteArray::number(i + 1)
                                                         : parts[random.below(int(parts.size()))] + ' ' + model + " #" +
                                                               QByteArray::number(i + 1);
            // Phones cost 20000 to 99000 in steps of 1000, the rest 200 to 10150 in steps of 50.
            const double purchase =
                category == "phones" ? 20000 + 1000 * random.below(80) : 200 + 50 * random.below(200);
            const double selling = purchase + 100 * (1 + random.below(50));
            insert.text(name)
                .integer(random.below(120))
                .real(purchase)
                .real(selling)
                .text("BAR" + QByteArray::number(100000 + i))
                .text(category)
                .real(0)
                .real(0)
                .run();
            // Position i holds the product with id i + 1, since a new table numbers its rows from
            // 1. The sales rely on this when they write id + 1.
            products.push_back({name, purchase, selling});
        }
    }

    {
        Insert insert(db, "INSERT INTO sales (productId, productName, purchasePrice, sellingPrice, profit, date, "
                          "quantity, isForRepair) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        int written = 0;
        for (int d = 0; d < dayCount; ++d) {
            const int remainingDays = dayCount - d;
            // The average is worked out anew from what is left, so the deviations of earlier days
            // even out: with 5000 sales left for 10 days, base is 500 and the day gets 400 to 600.
            const int base = (LargeFile::sales - written) / remainingDays;
            // The last day takes the exact rest, so the total comes out right. On other days base
            // must be at least 100, or count could turn negative.
            const int count = d + 1 == dayCount ? LargeFile::sales - written : base - 100 + random.below(201);
            const QDate day = firstDay.addDays(d);
            for (qint64 ms : momentsOfDay(random, count)) {
                const int id = random.below(LargeFile::products);
                const ProductRow &p = products[id];
                const bool forRepair = random.chance(5);
                const int quantity = random.chance(85) ? 1 : 2 + random.below(3);
                // The stored profit is the margin of one piece whatever the quantity, and 0 when
                // forRepair is set.
                insert.integer(id + 1)
                    .text(p.name)
                    .real(p.purchase)
                    .real(p.selling)
                    .real(forRepair ? 0.0 : p.selling - p.purchase)
                    .text(momentText(day, ms, random.chance(10) ? 1 + random.below(999) : 0))
                    .integer(quantity)
                    .integer(forRepair ? 1 : 0)
                    .run();
            }
            written += count;
        }
    }

    {
        Insert insert(db, "INSERT INTO repairs (customerName, customerPhone, phoneType, reason, notes, totalPrice, "
                          "paidAmount, remainingAmount, date, isCompleted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Raised with each row, because it also numbers the notes. The day's count is fixed before
        // its rows are written, so this does not disturb it.
        int written = 0;
        for (int d = 0; d < dayCount; ++d) {
            const int remainingDays = dayCount - d;
            const int base = (LargeFile::repairs - written) / remainingDays;
            // The same scheme as for the sales with a spread of 20 either way, so base must be at
            // least 20.
            const int count = d + 1 == dayCount ? LargeFile::repairs - written : base - 20 + random.below(41);
            const QDate day = firstDay.addDays(d);
            for (qint64 ms : momentsOfDay(random, count)) {
                const double total = 1000 + 500 * random.below(40);
                // 60 percent are paid in full. Otherwise a total of 3000 draws below(6), so 0 to
                // 2500 is paid and at least 500 remains.
                const double paid = random.chance(60) ? total : 500 * random.below(int(total / 500));
                // With 1096 days, d above 1066 means the last 29 days: 30 percent of their repairs
                // are completed, against 88 percent before, so recent repairs are mostly open.
                const bool completed = random.chance(d > dayCount - 30 ? 30 : 88);
                insert
                    .text(customers[random.below(int(customers.size()))] + ' ' +
                          families[random.below(int(families.size()))])
                    .text("0" + QByteArray::number(550000000 + random.below(250000000)))
                    .text(models[random.below(int(models.size()))])
                    .text(faults[random.below(int(faults.size()))]);
                // The chain breaks here because the notes are either null or text; both branches
                // must bind exactly one value to keep the later columns in place.
                if (random.chance(20))
                    insert.null();
                else
                    insert.text("ملاحظة " + QByteArray::number(written));
                insert.real(total)
                    .real(paid)
                    .real(total - paid)
                    .text(momentText(day, ms, random.chance(10) ? 1 + random.below(999) : 0))
                    .integer(completed ? 1 : 0)
                    .run();
                ++written;
            }
        }
    }

    for (const char *sql : indexes)
        exec(db, sql);
    exec(db, "PRAGMA user_version = 6");
    exec(db, "COMMIT");
}
