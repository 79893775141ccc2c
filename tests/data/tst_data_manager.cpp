/*
 * Runs the program's data calls against a real SQLite file and compares what they return, and what
 * they leave stored, with values worked out by hand. A test opens a fresh database, fills it
 * through small builders for products, sales and repairs, runs the tasks through TestTasks and
 * reads the rows back. The money figures are checked in a second way too: a separate read-only
 * connection groups the stored rows with reference statements, and the result is compared line by
 * line with the program's own. Day boundaries follow local time, so main fixes the time zone
 * before a test runs.
 */
#include "data_error.h"
#include "data_manager.h"
#include "figure_statements.h"
#include "test_database.h"

#include <QTest>
#include <ctime>
#include <functional>

namespace
{

// Reads a moment from a literal such as "2024-03-05T23:59:59.999". The text names no zone, and the
// tests depend on it being taken as local time in the zone that main sets.
Moment at(const char *text)
{
    return Moment::fromText(QString::fromLatin1(text));
}

// A database opened and emptied of its seed rows.
struct EmptyDatabase : TestDatabase {
    EmptyDatabase()
    {
        // The count is run for its side effect: the first read makes the program open the file,
        // creating the tables and the seed rows. The DELETE below needs those tables, and seed
        // rows added after it would spoil the counts that the tests expect.
        TestTasks::run(DataManager::getProductsCount());
        exec(QStringLiteral("DELETE FROM products; DELETE FROM repairs; DELETE FROM sales;"));
    }
};

// The defaults give a product that can be sold, with five in stock and a margin of 1000. The id
// stays unset because the database assigns it, so tests read the product back before they refer to
// it.
Product product(const QString &name, const QString &category = QStringLiteral("phones"), qint64 quantity = 5)
{
    Product p;
    p.name = name;
    p.category = category;
    p.quantity = quantity;
    p.purchasePrice = 1500;
    p.sellingPrice = 2500;
    return p;
}

// Builds a sale of one unit. The profit column holds the margin of a single unit, 1000 with the
// defaults, and 0 when the unit went into a repair. A test that raises the quantity afterwards
// leaves that stored profit as it is.
Sale sale(const Moment &date, double selling = 2500, double purchase = 1500, bool forRepair = false,
          qint64 productId = 1)
{
    return Sale{std::nullopt, productId, QStringLiteral("x"),
                purchase,     selling,   forRepair ? 0.0 : selling - purchase,
                date,         1,         forRepair};
}

// The total price equals the paid amount, so the job starts with nothing owed. Tests that model a
// later payment change paidAmount on the row they read back, not on this value.
Repair repair(const Moment &date, double paid, bool completed = false)
{
    Repair r;
    r.customerName = QStringLiteral("c");
    r.customerPhone = QStringLiteral("0");
    r.phoneType = QStringLiteral("p");
    r.reason = QStringLiteral("r");
    r.totalPrice = paid;
    r.paidAmount = paid;
    r.date = date;
    r.isCompleted = completed;
    return r;
}

// Reduces products to their names in the order received, so one comparison checks both which rows
// came back and how they were sorted.
QStringList names(const QList<Product> &products)
{
    QStringList out;
    for (const Product &p : products)
        out << p.name;
    return out;
}

// Turns the dates back into text, so a mismatch prints readable moments and the order of the rows
// is compared as well.
QStringList dates(const QList<Sale> &sales)
{
    QStringList out;
    for (const Sale &s : sales)
        out << s.date.toText();
    return out;
}

// Reads the row afresh from the database, so a test sees what was written and not the copy it
// holds. The result is dereferenced without a check, so the id must belong to a product that
// exists.
Product stored(qint64 id)
{
    return *TestTasks::run(DataManager::getProductById(id));
}

// The kind of the DataError that `task` fails with.
template <typename Task> DataError::Kind failureKind(Task task)
{
    try {
        TestTasks::run(std::move(task));
    } catch (const DataError &e) {
        return e.kind();
    }
    // qFail marks the test as failed but does not leave this function. The Storage returned below
    // is there to give the caller a value, and the test still fails when Storage happens to be the
    // kind it expected.
    QTest::qFail("the operation succeeded", __FILE__, __LINE__);
    return DataError::Kind::Storage;
}

// The fixture of the grouped figures: a sale at 23:59:59.999 and one at
// midnight, a loss, a sale for repair, a job paid on a later day, and no
// sale at all in February 2024.
void addFigures()
{
    // The arguments run selling price first, then purchase price, so 100, 60 is a profit of 40 and
    // 80, 100 a loss of 20.
    auto add = [](const char *date, double selling, double purchase, bool forRepair = false) {
        TestTasks::run(DataManager::addSale(sale(at(date), selling, purchase, forRepair)));
    };
    add("2024-01-10T09:00:00.000", 100, 60);
    add("2024-03-05T23:59:59.999", 200, 150);
    add("2024-03-06T00:00:00.000", 80, 100); // sold at a loss
    // A sale for repair must add nothing to product revenue or profit. Its 500 is larger than the
    // other amounts of that day, so counting it by mistake would show at once.
    add("2024-03-06T00:30:00.000", 500, 300, true);
    add("2025-07-01T12:00:00.000", 1000, 400);
    // The last millisecond of January: a month boundary drawn too early would push these 30 into
    // February, which has to stay empty.
    TestTasks::run(DataManager::addRepair(repair(at("2024-01-31T23:59:59.999"), 30)));
    TestTasks::run(DataManager::addRepair(repair(at("2024-03-05T18:00:00.000"), 100)));
    // Paid the rest on a later day: counts on the day it was recorded.
    Repair paidLater = TestTasks::run(DataManager::getRepairs(std::nullopt, 0)).first();
    paidLater.paidAmount = 400;
    // Repairs come newest first, so the row taken is the job of 2024-03-05 and not the January
    // one. Its paid amount goes from 100 to 400, and the expected figures show 400 on the 5th at
    // hour 18.
    TestTasks::run(DataManager::updateRepair(paidLater));
}

// "bar: repair money / product revenue / product profit"
QStringList bars(const QList<ChartBucket> &buckets)
{
    QStringList out;
    for (const ChartBucket &b : buckets)
        out << QStringLiteral("%1: %2 / %3 / %4")
                   .arg(b.bucket)
                   .arg(b.repairMoney)
                   .arg(b.productRevenue)
                   .arg(b.productProfit);
    return out;
}

// Amounts to six decimals: a sum that drifts from its rows shows.
QString amounts(const QList<double> &values)
{
    QStringList out;
    for (double v : values)
        out << QString::number(v, 'f', 6);
    return out.join(QStringLiteral(" / "));
}

// A period's bars and report as lines that name the period.
QStringList figureLines(const QString &period, const QList<ChartBucket> &bars, const Report &report)
{
    QStringList out;
    for (const ChartBucket &b : bars)
        out << QStringLiteral("%1, bar %2: %3")
                   .arg(period)
                   .arg(b.bucket)
                   .arg(amounts({b.repairMoney, b.productRevenue, b.productProfit}));
    QList<double> seven;
    for (const auto &[key, value] : report.named())
        seven << value;
    return out << period + QStringLiteral(": report ") + amounts(seven);
}

// Every row of `sql` run on the file over a connection of the test's own,
// each cell as a number (NULL as 0); a statement that fails gives NaN.
QList<QList<double>> numbers(const QString &path, const QByteArray &sql, const QVariantList &args)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    QList<QList<double>> rows;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it has to be read before the close. SQLite
        // normally hands back a handle even when opening fails, which is why the close below
        // serves both failures.
        qWarning("%s", sqlite3_errmsg(db));
        sqlite3_close(db);
        return {{qQNaN()}};
    }
    // SQLite numbers its parameters from 1, so args.at(0) goes to the first placeholder.
    int i = 1;
    for (const QVariant &arg : args) {
        if (arg.typeId() == QMetaType::QString)
            sqlite3_bind_text(st, i++, arg.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(st, i++, arg.toLongLong());
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        QList<double> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row << sqlite3_column_double(st, c);
        rows << row;
    }
    // The statement has to be finalized before the connection closes, since sqlite3_close refuses
    // while a statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Where the figures come from: the program's reads, the reference statements
// that group the rows, or the daily totals read straight from the file.
enum class Source { Program, Rows, Totals };

// Each grouping over months, years and the lifetime, from `source`.
QStringList everyPeriod(const QString &path, Source source)
{
    struct Span {
        const char *name;
        ChartGrouping grouping;
        // These become the first two arguments of the bar statements, counted from 1 as in SQL
        // substr. In "2024-03-05T18:00:00.000" position 9 with length 2 gives 05, position 6 with
        // length 2 gives 03, and position 1 with length 4 gives 2024.
        qint64 from, length; // the bar's number in a moment text
        const char *start, *end;
    };
    const Span spans[] = {
        {"March 2024 by day", ChartGrouping::Day, 9, 2, "2024-03-01T00:00:00.000", "2024-04-01T00:00:00.000"},
        {"February 2024 by day", ChartGrouping::Day, 9, 2, "2024-02-01T00:00:00.000", "2024-03-01T00:00:00.000"},
        {"2024 by month", ChartGrouping::Month, 6, 2, "2024-01-01T00:00:00.000", "2025-01-01T00:00:00.000"},
        {"2025 by month", ChartGrouping::Month, 6, 2, "2025-01-01T00:00:00.000", "2026-01-01T00:00:00.000"},
        {"lifetime by year", ChartGrouping::Year, 1, 4, "0001-01-01T00:00:00.000", "2026-01-01T00:00:00.000"},
    };
    QStringList out;
    for (const Span &span : spans) {
        const QString name = QLatin1String(span.name);
        const Moment start = at(span.start), end = at(span.end);
        if (source == Source::Program) {
            // The program receives the grouping itself, while the reference statements below
            // receive the position and length that stand for the same grouping.
            out << figureLines(name, TestTasks::run(DataManager::getChartBuckets(span.grouping, start, end)),
                               TestTasks::run(DataManager::getPeriodReport(start, end)));
            continue;
        }
        const bool totals = source == Source::Totals;
        // Daily totals are kept by day, so the limits are cut to the first ten characters:
        // "2024-04-01T00:00:00.000" becomes "2024-04-01". Moments compared with bare days would
        // sort differently, since a longer text with the same beginning sorts after the shorter
        // one.
        const QString from = totals ? start.toText().left(10) : start.toText();
        const QString until = totals ? end.toText().left(10) : end.toText();
        QList<ChartBucket> bars;
        for (const QList<double> &r :
             numbers(path, totals ? FigureStatements::totalsChartBuckets : FigureStatements::rowsChartBuckets,
                     {span.from, span.length, from, until}))
            bars << ChartBucket{int(r.value(0)), r.value(1), r.value(2), r.value(3)};
        // One row of four sums is expected. Should the statement give no row, value(0) yields an
        // empty list and the reads below it yield 0, so the report is zero and nothing is read out
        // of range.
        const QList<double> sums =
            numbers(path, totals ? FigureStatements::totalsReportSums : FigureStatements::rowsReportSums, {from, until})
                .value(0);
        // The statement supplies the four product and repair sums, and fromTotals derives the
        // three overall totals from them.
        out << figureLines(name, bars, Report::fromTotals(sums.value(0), sums.value(1), sums.value(2), sums.value(3)));
    }
    return out;
}

// Adds the four basic sums and lets fromTotals derive the overall ones again, so the result keeps
// the same relation between its fields as a report the program returns.
Report plus(const Report &a, const Report &b)
{
    return Report::fromTotals(a.repairProfit + b.repairProfit, a.productProfit + b.productProfit,
                              a.productRevenue + b.productRevenue, a.productCapital + b.productCapital);
}
} // namespace

// Qt Test calls the private slots one after another. A slot whose name ends in _data fills the
// table for the slot of the same name, which then runs once for each row. Each test makes its own
// database, so none relies on rows left by another. Because Q_OBJECT stands in a source file, the
// generated moc code has to be included at the end.
class TestDataManager : public QObject
{
    Q_OBJECT

private slots:
    void productsArePagedByName()
    {
        EmptyDatabase db;
        // The recursion yields i from 0 to 50, which is 51 rows, one more than a page holds. Names
        // run backwards, p50 first and p00 last, so insertion order cannot pass for sorting by
        // name.
        QVERIFY(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                       "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, category) "
                                       "SELECT printf('p%02d', 50 - i), 1, 1.0, 2.0, 'phones' FROM n")));
        const QList<Product> first = TestTasks::run(DataManager::getProducts());
        QCOMPARE(first.size(), 50);
        QCOMPARE(first.first().name, QStringLiteral("p00"));
        QCOMPARE(first.last().name, QStringLiteral("p49"));
        // Pages count from 0: the first holds p00 to p49, the second just p50, and a page past the
        // end is empty and not an error. The total below does not depend on the page.
        QCOMPARE(names(TestTasks::run(DataManager::getProducts({}, 1))), QStringList{"p50"});
        QVERIFY(TestTasks::run(DataManager::getProducts({}, 2)).isEmpty());
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 51);
    }

    void productFilter_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        // The expected order is by character code: capital C sorts before the small letters, and
        // the underscore in a_b before the x in axb. Sorting without regard to case would put Case
        // 13 after axb.
        QTest::newRow("no filter") << ""
                                   << "" << QStringList{"Case 13", "a_b", "axb", "iPhone 13", "iPhone 14"};
        QTest::newRow("all") << "all"
                             << "" << QStringList{"Case 13", "a_b", "axb", "iPhone 13", "iPhone 14"};
        QTest::newRow("category") << "accessories"
                                  << "" << QStringList{"Case 13", "a_b", "axb"};
        QTest::newRow("name, then category") << "phones"
                                             << "13" << QStringList{"iPhone 13"};
        QTest::newRow("name in all") << "all"
                                     << "13" << QStringList{"Case 13", "iPhone 13"};
        QTest::newRow("ASCII case ignored") << ""
                                            << "IPHONE" << QStringList{"iPhone 13", "iPhone 14"};
        // The search text reaches the pattern as typed, so _ stands for any one character and a_b
        // finds axb as well.
        QTest::newRow("typed _ is a wildcard") << ""
                                               << "a_b" << QStringList{"a_b", "axb"};
        // Here % spans any run of characters: the e of Case and of iPhone is followed, after a
        // gap, by the 3 of 13. iPhone 14 has no 3 and drops out.
        QTest::newRow("typed % is a wildcard") << ""
                                               << "e%3" << QStringList{"Case 13", "iPhone 13"};
        QTest::newRow("nothing") << "spare_parts"
                                 << "13" << QStringList{};
    }
    void productFilter()
    {
        QFETCH(QString, category);
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        EmptyDatabase db;
        // The products go in unsorted, so the order found has to come from the query.
        for (const Product &p : {product("iPhone 14"), product("Case 13", "accessories"), product("iPhone 13"),
                                 product("axb", "accessories"), product("a_b", "accessories")})
            TestTasks::run(DataManager::addProduct(p));
        QCOMPARE(names(TestTasks::run(DataManager::getProducts(category, 0, search))), found);
        // The list and the count are separate calls, and paging is right only while both apply the
        // same filter.
        QCOMPARE(TestTasks::run(DataManager::getProductsCount(category, search)), found.size());
    }

    void productsAreWrittenWhole()
    {
        EmptyDatabase db;
        Product p = product("n");
        // The missing barcode has to come back as missing and not as an empty text, which the
        // comparison of whole products below would show.
        p.barcode = std::nullopt;
        p.paidAmount = 12.5;
        TestTasks::run(DataManager::addProduct(p));
        const QList<Product> all = TestTasks::run(DataManager::getProducts());
        QCOMPARE(all.size(), 1);
        QVERIFY(all.first().id);
        Product back = all.first();
        // The id is assigned by the database, so it is copied over before the comparison; the
        // other fields must match as they were sent.
        p.id = back.id;
        QCOMPARE(back, p);

        back.name = QStringLiteral("m");
        back.barcode = QStringLiteral("B7");
        TestTasks::run(DataManager::updateProduct(back));
        QCOMPARE(stored(*back.id), back);

        // Without an id the update matches no row.
        Product noId = back;
        noId.id.reset();
        noId.name = QStringLiteral("changed");
        // The update has to end without an error and without effect. The stored row and the count
        // of 1 show that it neither changed a product nor inserted a new one.
        TestTasks::run(DataManager::updateProduct(noId));
        QCOMPARE(stored(*back.id), back);
        QCOMPARE(TestTasks::run(DataManager::getProductsCount()), 1);

        // Deleting a product leaves its sales.
        TestTasks::run(DataManager::addSale(sale(at("2024-03-05T10:00:00.000"), 2500, 1500, false, *back.id)));
        TestTasks::run(DataManager::deleteProduct(*back.id));
        QCOMPARE(TestTasks::run(DataManager::getProductById(*back.id)), std::nullopt);
        // The sale is from 10:00 and the question is asked for 18:00: the argument picks a
        // calendar day, and its time of day does not matter.
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(at("2024-03-05T18:00:00.000"))).size(), 1);
    }

    void repairKeepsItsMicrosecondsWhenWrittenBack()
    {
        EmptyDatabase db;
        // The date carries 45 milliseconds and 120 microseconds, finer than QDateTime can hold.
        // Editing another field and saving must not cut the date down to milliseconds.
        TestTasks::run(DataManager::addRepair(repair(at("2024-03-05T09:07:02.045120"), 10)));
        Repair r = TestTasks::run(DataManager::getRepairs(std::nullopt, 0)).first();
        r.paidAmount = 20;
        r.notes = QStringLiteral("paid");
        TestTasks::run(DataManager::updateRepair(r));
        QCOMPARE(TestTasks::run(DataManager::getRepairs(std::nullopt, 0)), QList<Repair>{r});
        TestTasks::run(DataManager::deleteRepair(*r.id));
        QCOMPARE(TestTasks::run(DataManager::getRepairsCount()), 0);
    }

    void repairsFilterAndCount()
    {
        TestDatabase db;
        // A file upgraded from version 2 or older allows NULL in isCompleted.
        QVERIFY(
            db.exec(QStringLiteral("CREATE TABLE products (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
                                   "quantity INTEGER, purchasePrice REAL, sellingPrice REAL, barcode TEXT, "
                                   "category TEXT, paidAmount REAL, remainingAmount REAL);"
                                   "CREATE TABLE sales (id INTEGER PRIMARY KEY AUTOINCREMENT, productId INTEGER, "
                                   "productName TEXT, purchasePrice REAL, sellingPrice REAL, profit REAL, date TEXT, "
                                   "quantity INTEGER, isForRepair INTEGER);"
                                   "CREATE TABLE repairs (id INTEGER PRIMARY KEY AUTOINCREMENT, customerName TEXT, "
                                   "customerPhone TEXT, phoneType TEXT, reason TEXT, notes TEXT, totalPrice REAL, "
                                   "paidAmount REAL, remainingAmount REAL, date TEXT, isCompleted INTEGER);"
                                   "PRAGMA user_version = 6;")));
        // The part after the bar goes into the statement without quotes, so NULL becomes a real
        // SQL NULL and not a text. The dates are out of order to leave the sorting to the query.
        const char *rows[] = {"2024-03-01T10:00:00.000|0", "2024-03-03T10:00:00.000|1", "2024-03-02T10:00:00.000|NULL",
                              "2024-03-04T10:00:00.000|0"};
        for (const char *row : rows) {
            const QStringList parts = QString::fromLatin1(row).split(QLatin1Char('|'));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO repairs VALUES (NULL, 'c', '0', 'p', 'r', NULL, 1.0, 1.0, "
                                           "0.0, '%1', %2)")
                                .arg(parts[0], parts[1])));
        }
        // A NULL counts in the total but matches neither filter, since in SQL a comparison with
        // NULL is not true: 4 rows are 2 open, 1 completed and 1 NULL. The total of 4 also shows
        // that opening this file adds no seed rows.
        QCOMPARE(TestTasks::run(DataManager::getRepairsCount()), 4);
        QCOMPARE(TestTasks::run(DataManager::getRepairsCount(false)), 2);
        QCOMPARE(TestTasks::run(DataManager::getRepairsCount(true)), 1);

        auto days = [](const QList<Repair> &repairs) {
            QStringList out;
            for (const Repair &r : repairs)
                out << r.date.format(QStringLiteral("dd"));
            return out;
        };
        // Newest first, whatever the filter. The row of the 2nd, whose state is NULL, shows up
        // just in the unfiltered list.
        QCOMPARE(days(TestTasks::run(DataManager::getRepairs(std::nullopt, 0))), QStringList({"04", "03", "02", "01"}));
        QCOMPARE(days(TestTasks::run(DataManager::getRepairs(false, 0))), QStringList({"04", "01"}));
        QCOMPARE(days(TestTasks::run(DataManager::getRepairs(true, 0))), QStringList{"03"});
        QVERIFY(TestTasks::run(DataManager::getRepairs(std::nullopt, 1)).isEmpty());
    }

    void salesOfADay_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("found");
        // Newest first; the next midnight belongs to the next day.
        QTest::newRow("ordinary day") << "2024-03-05T15:00:00.000"
                                      << QStringList{"2024-03-05T23:59:59.999", "2024-03-05T12:00:00.000",
                                                     "2024-03-05T00:00:00.000"};
        QTest::newRow("the next day starts at midnight")
            << "2024-03-06T00:00:00.000" << QStringList{"2024-03-06T00:00:00.000"};
        // The day the clocks go forward has 23 hours; the one they go back, 25.
        QTest::newRow("23-hour day") << "2024-03-31T12:00:00.000" << QStringList{"2024-03-31T23:30:00.000"};
        // A day taken as 24 hours from midnight would end at 23:00 on this date and miss the sale
        // at 23:30.
        QTest::newRow("25-hour day") << "2024-10-27T12:00:00.000" << QStringList{"2024-10-27T23:30:00.000"};
    }
    void salesOfADay()
    {
        QFETCH(QString, day);
        QFETCH(QStringList, found);
        EmptyDatabase db;
        // The sale of 4 March lies one microsecond before midnight, so it also catches a lower
        // limit that is rounded to milliseconds.
        for (const char *text : {"2024-03-05T00:00:00.000", "2024-03-05T12:00:00.000", "2024-03-05T23:59:59.999",
                                 "2024-03-04T23:59:59.999999", "2024-03-06T00:00:00.000", "2024-03-31T23:30:00.000",
                                 "2024-04-01T00:30:00.000", "2024-10-27T23:30:00.000"})
            TestTasks::run(DataManager::addSale(sale(at(text))));
        QCOMPARE(dates(TestTasks::run(DataManager::getSalesByDate(Moment::fromText(day)))), found);
    }

    void saleLowersTheStoredStock()
    {
        EmptyDatabase db;
        TestTasks::run(DataManager::addProduct(product("p", "phones", 2)));
        Product card = TestTasks::run(DataManager::getProducts()).first();
        card.paidAmount = 2500;
        // Two sales from the same card, loaded before either.
        TestTasks::run(DataManager::recordSale(sale(Moment::now(), 2500, 1500, false, *card.id), card));
        TestTasks::run(DataManager::recordSale(sale(Moment::now(), 2500, 1500, false, *card.id), card));
        QCOMPARE(stored(*card.id).quantity, 0);
        QCOMPARE(stored(*card.id).paidAmount, 2500.0);
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(Moment::now())).size(), 2);

        // No stock left: refused, nothing written.
        QCOMPARE(failureKind(DataManager::recordSale(sale(Moment::now(), 2500, 1500, false, *card.id), card)),
                 DataError::Kind::OutOfStock);
        QCOMPARE(stored(*card.id).quantity, 0);
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(Moment::now())).size(), 2);
    }

    // A sale begun from a card loaded before an edit keeps the edit: only
    // the stock and the payment columns are the sale's to write.
    void saleKeepsAnEditSavedAfterTheCardWasLoaded()
    {
        EmptyDatabase db;
        TestTasks::run(DataManager::addProduct(product("old name", "phones", 3)));
        Product card = TestTasks::run(DataManager::getProducts()).first();
        Product edited = card;
        edited.name = QStringLiteral("new name");
        edited.sellingPrice = 2999;
        edited.barcode = QStringLiteral("4006381333931");
        edited.category = QStringLiteral("accessories");
        TestTasks::run(DataManager::updateProduct(edited));
        // The card goes to the sale with its old name, price, barcode and category. Writing it
        // back whole would undo the edit saved just above.
        card.paidAmount = card.sellingPrice;
        TestTasks::run(DataManager::recordSale(sale(Moment::now(), 2500, 1500, false, *card.id), card));
        const Product now = stored(*card.id);
        QCOMPARE(now.name, QStringLiteral("new name"));
        QCOMPARE(now.sellingPrice, 2999.0);
        QCOMPARE(now.barcode, std::optional<QString>(QStringLiteral("4006381333931")));
        QCOMPARE(now.category, QStringLiteral("accessories"));
        // 3 in stock less the unit sold. The payment below is 2500, taken from the card's old
        // price, while the edited price of 2999 stays.
        QCOMPARE(now.quantity, 2);
        QCOMPARE(now.paidAmount, card.sellingPrice);
    }

    void failedSaleChangesNeitherTable()
    {
        EmptyDatabase db;
        TestTasks::run(DataManager::addProduct(product("p", "phones", 3)));
        const Product card = TestTasks::run(DataManager::getProducts()).first();
        // The trigger makes the stock update fail while the sale itself could still be inserted.
        // Both writes therefore have to succeed or be undone together.
        QVERIFY(db.exec(QStringLiteral(
            "CREATE TRIGGER t BEFORE UPDATE ON products BEGIN SELECT RAISE(ABORT, 'disk says no'); END;")));
        try {
            TestTasks::run(DataManager::recordSale(sale(Moment::now(), 2500, 1500, false, *card.id), card));
            QFAIL("the sale went through");
        } catch (const DataError &e) {
            // The detail carries SQLite's own message, here the text given to RAISE.
            QCOMPARE(e.detail(), QStringLiteral("disk says no"));
        }
        QCOMPARE(stored(*card.id).quantity, 3);
        QVERIFY(TestTasks::run(DataManager::getSalesByDate(Moment::now())).isEmpty());
    }

    void returnRaisesTheStoredStockOnce()
    {
        EmptyDatabase db;
        // With a stock of 0, the quantity read after the return is exactly what the return added.
        TestTasks::run(DataManager::addProduct(product("p", "phones", 0)));
        const qint64 id = *TestTasks::run(DataManager::getProducts()).first().id;
        Sale two = sale(Moment::now(), 2500, 1500, false, id);
        two.quantity = 2;
        // addSale records the sale and leaves the stock alone, unlike recordSale, so the product
        // still stands at 0 before the return.
        TestTasks::run(DataManager::addSale(two));
        const Sale sold = TestTasks::run(DataManager::getSalesByDate(Moment::now())).first();

        TestTasks::run(DataManager::returnSale(sold));
        // The whole quantity of the sale comes back, 0 + 2, and not a single unit.
        QCOMPARE(stored(id).quantity, 2);
        QVERIFY(TestTasks::run(DataManager::getSalesByDate(Moment::now())).isEmpty());

        // A second press on the same return: the sale is gone, the stock stays.
        QCOMPARE(failureKind(DataManager::returnSale(sold)), DataError::Kind::SaleNotFound);
        QCOMPARE(stored(id).quantity, 2);
    }

    void failedReturnChangesNeitherTable_data()
    {
        QTest::addColumn<QString>("injection");
        QTest::addColumn<int>("kind"); // a DataError::Kind
        // The sale outlives its product, so the return finds nothing to restock. It must fail and
        // keep the sale, or the record of it would be lost.
        QTest::newRow("product deleted") << "DELETE FROM products" << int(DataError::Kind::ProductNotFound);
        QTest::newRow("stock update fails")
            << "CREATE TRIGGER t BEFORE UPDATE ON products BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"
            << int(DataError::Kind::Storage);
        // Here the stock could be raised but the sale cannot be removed. Unless both are undone
        // together, the product would gain a unit with its sale still on file.
        QTest::newRow("sale delete fails")
            << "CREATE TRIGGER t BEFORE DELETE ON sales BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"
            << int(DataError::Kind::Storage);
    }
    void failedReturnChangesNeitherTable()
    {
        QFETCH(QString, injection);
        QFETCH(int, kind);
        EmptyDatabase db;
        TestTasks::run(DataManager::addProduct(product("p", "phones", 4)));
        const qint64 id = *TestTasks::run(DataManager::getProducts()).first().id;
        TestTasks::run(DataManager::addSale(sale(Moment::now(), 2500, 1500, false, id)));
        const Sale sold = TestTasks::run(DataManager::getSalesByDate(Moment::now())).first();
        const QList<Product> before = TestTasks::run(DataManager::getProducts());

        // The change is made after the sale and the products are read, so the rows compared below
        // date from before it.
        QVERIFY(db.exec(injection));
        QCOMPARE(int(failureKind(DataManager::returnSale(sold))), kind);
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(Moment::now())), QList<Sale>{sold});
        // Products are compared unless the injected statement deleted them itself, in which case
        // there is nothing left to match.
        if (!injection.startsWith(QLatin1String("DELETE")))
            QCOMPARE(TestTasks::run(DataManager::getProducts()), before);
    }

    void seedRepairCountsYesterday()
    {
        // TestDatabase keeps the seed rows that EmptyDatabase removes, and these are what the test
        // is about.
        TestDatabase db;
        // The seed repair is dated relative to today, so the report is asked for yesterday and not
        // for a fixed date.
        const Report yesterday = TestTasks::run(DataManager::getCompleteDailyReport(Moment::now().addDays(-1)));
        QCOMPARE(yesterday.repairProfit, 3000.0);
        QCOMPARE(yesterday.productProfit, 0.0);
        const Report today = TestTasks::run(DataManager::getCompleteDailyReport(Moment::now()));
        for (const auto &[key, value] : today.named())
            QCOMPARE(value, 0.0);
    }

    void dailyReport_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QList<double>>("values");
        // repairProfit, productProfit, productRevenue, productCapital, totalProfit, totalRevenue, totalCapital
        QTest::newRow("empty day") << "2024-03-01T12:00:00.000" << QList<double>{0, 0, 0, 0, 0, 0, 0};
        // Sales at 00:00:00.000 and 23:59:59.999, one for repair; a job recorded that day and paid later.
        QTest::newRow("busy day") << "2024-03-05T08:00:00.000"
                                  << QList<double>{700, 1000 + 600, 2500 + 1800, 1500 + 1200, 2300, 5000, 2700};
        // The 50 is the job recorded on the 6th. The 300 paid later on the job of the 5th must not
        // appear here.
        QTest::newRow("next day") << "2024-03-06T23:00:00.000" << QList<double>{50, 0, 0, 0, 50, 50, 0};
        QTest::newRow("23-hour day") << "2024-03-31T12:00:00.000" << QList<double>{0, 100, 200, 100, 100, 200, 100};
    }
    void dailyReport()
    {
        QFETCH(QString, day);
        QFETCH(QList<double>, values);
        EmptyDatabase db;
        TestTasks::run(DataManager::addSale(sale(at("2024-03-05T00:00:00.000"))));
        TestTasks::run(DataManager::addSale(sale(at("2024-03-05T23:59:59.999"), 1800, 1200)));
        TestTasks::run(DataManager::addSale(sale(at("2024-03-05T12:00:00.000"), 900, 900, true)));
        // One microsecond before the busy day. Letting it in would make revenue and capital 1 too
        // high.
        TestTasks::run(DataManager::addSale(sale(at("2024-03-04T23:59:59.999999"), 1, 1)));
        TestTasks::run(DataManager::addSale(sale(at("2024-03-31T23:30:00.000"), 200, 100)));
        TestTasks::run(DataManager::addSale(sale(at("2024-04-01T00:30:00.000"), 7, 3)));
        TestTasks::run(DataManager::addRepair(repair(at("2024-03-05T10:00:00.000"), 300)));
        TestTasks::run(DataManager::addRepair(repair(at("2024-03-06T09:00:00.000"), 50)));
        // Paid in full on the 6th: counts on the day it was recorded.
        Repair paidLater = repair(at("2024-03-05T18:00:00.000"), 100);
        TestTasks::run(DataManager::addRepair(paidLater));
        // Read back to get its id. Newest first, the open jobs are the 6th at 09:00, the 5th at
        // 18:00 and the 5th at 10:00, so index 1 is the job at 18:00.
        paidLater = TestTasks::run(DataManager::getRepairs(false, 0)).at(1);
        paidLater.paidAmount = 400;
        TestTasks::run(DataManager::updateRepair(paidLater));

        const Report report = TestTasks::run(DataManager::getCompleteDailyReport(Moment::fromText(day)));
        QStringList keys;
        QList<double> got;
        for (const auto &[key, value] : report.named()) {
            keys << QLatin1String(key);
            got << value;
        }
        // The names are checked along with the values, because named() fixes the order in which
        // the expected numbers are listed.
        QCOMPARE(keys, QStringList({"repairProfit", "productProfit", "productRevenue", "productCapital", "totalProfit",
                                    "totalRevenue", "totalCapital"}));
        QCOMPARE(got, values);
    }

    void chartBarsGroupTheDayReportsMoney_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a day by hour: 23:59:59.999 is the day's last hour")
            << int(ChartGrouping::Hour) << "2024-03-05T00:00:00.000"
            << "2024-03-06T00:00:00.000" << QStringList{"18: 400 / 0 / 0", "23: 0 / 200 / 50"};
        QTest::newRow("midnight opens the next day; a loss; no sale for repair")
            << int(ChartGrouping::Hour) << "2024-03-06T00:00:00.000"
            << "2024-03-07T00:00:00.000" << QStringList{"0: 0 / 80 / -20"};
        QTest::newRow("a month by day") << int(ChartGrouping::Day) << "2024-03-01T00:00:00.000"
                                        << "2024-04-01T00:00:00.000"
                                        << QStringList{"5: 400 / 200 / 50", "6: 0 / 80 / -20"};
        // March joins both days: revenue 200 + 80 = 280 and profit 50 - 20 = 30. February has no
        // bar at all, not one with zeros.
        QTest::newRow("a year by month, February without a bar")
            << int(ChartGrouping::Month) << "2024-01-01T00:00:00.000"
            << "2025-01-01T00:00:00.000" << QStringList{"1: 30 / 100 / 40", "3: 400 / 280 / 30"};
        // For 2024 the repairs are 30 + 400 = 430, the revenue 100 + 200 + 80 = 380 and the profit
        // 40 + 50 - 20 = 70. The sale for repair would have raised the revenue by 500.
        QTest::newRow("lifetime by year")
            << int(ChartGrouping::Year) << "0001-01-01T00:00:00.000"
            << "2026-01-01T00:00:00.000" << QStringList{"2024: 430 / 380 / 70", "2025: 0 / 1000 / 600"};
        QTest::newRow("an empty month") << int(ChartGrouping::Day) << "2024-02-01T00:00:00.000"
                                        << "2024-03-01T00:00:00.000" << QStringList{};
    }
    void chartBarsGroupTheDayReportsMoney()
    {
        QFETCH(int, grouping);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, expected);
        EmptyDatabase db;
        addFigures();
        QCOMPARE(bars(TestTasks::run(DataManager::getChartBuckets(ChartGrouping(grouping), Moment::fromText(start),
                                                                  Moment::fromText(end)))),
                 expected);
    }

    void periodReportIsTheSumOfItsDays_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("March 2024") << QDate(2024, 3, 1) << QDate(2024, 3, 31);
        QTest::newRow("February 2024, nothing sold") << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("2024") << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("lifetime") << QDate(2023, 12, 1) << QDate(2025, 12, 31);
    }
    void periodReportIsTheSumOfItsDays()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        EmptyDatabase db;
        addFigures();
        Report days;
        // One report for each calendar day, both ends included. Stepping by date and taking the
        // start of each day keeps the steps right across days of 23 and 25 hours.
        for (QDate d = first; d <= last; d = d.addDays(1))
            days = plus(days, TestTasks::run(DataManager::getCompleteDailyReport(Moment(d.startOfDay()))));
        // The period's end is excluded, so it is given as the start of the day after the last one.
        const Report period = TestTasks::run(
            DataManager::getPeriodReport(Moment(first.startOfDay()), Moment(last.addDays(1).startOfDay())));
        for (qsizetype i = 0; i < 7; ++i)
            QCOMPARE(period.named().at(i).second, days.named().at(i).second);
        // A fixed value for one row, so the test does not rest on two sums that could both be
        // wrong: 400 from the repair, 50 earned on the 5th and 20 lost on the 6th.
        if (first == QDate(2024, 3, 1))
            QCOMPARE(period.totalProfit, 400.0 + 50 - 20);
    }

    // Each kind of write in turn on the figures' fixture; after each, every
    // period read by the program and the daily totals in the file equal the
    // rows grouped by the reference statements.
    void dailyTotalsFollowEveryWrite()
    {
        EmptyDatabase db;
        TestTasks::run(DataManager::addProduct(product("p")));
        const qint64 productId = *TestTasks::run(DataManager::getProducts()).first().id;
        // Reads the job anew for each step, so an edit starts from what the step before has
        // stored. Index 0 is the newest job.
        auto job = [](int index) { return TestTasks::run(DataManager::getRepairs(std::nullopt, 0)).at(index); };
        auto soldOn = [](const char *day) { return TestTasks::run(DataManager::getSalesByDate(at(day))); };
        // The writes run in this order and build on each other; a step moved or removed changes
        // which rows the later ones find.
        const QList<std::pair<const char *, std::function<void()>>> writes = {
            {"the fixture", [] { addFigures(); }},
            {"three units with cents beside a sale for a repair",
             [&] {
                 // Prices with cents have no exact binary form, and the quantity of 3 shows
                 // whether the totals weigh units in the same way as the grouped rows.
                 Sale three = sale(at("2024-03-06T10:00:00.000"), 12.35, 7.1, false, productId);
                 three.quantity = 3;
                 TestTasks::run(DataManager::addSale(three));
             }},
            {"a payment on a later day",
             [&] {
                 Repair r = job(0); // the job of 2024-03-05
                 r.paidAmount += 50.25;
                 TestTasks::run(DataManager::updateRepair(r));
             }},
            {"a refund",
             [&] {
                 Repair r = job(0);
                 // The paid amount falls from 450.25 to 329.75, so the total of the day has to go
                 // down as well as up.
                 r.paidAmount -= 120.5;
                 TestTasks::run(DataManager::updateRepair(r));
             }},
            {"the job completed, its notes edited",
             [&] {
                 Repair r = job(0);
                 r.isCompleted = true;
                 r.notes = QStringLiteral("done");
                 TestTasks::run(DataManager::updateRepair(r));
             }},
            {"a job moved into the empty month",
             [&] {
                 Repair r = job(1); // the job of 2024-01-31
                 // January loses its 30 and February gains it, so one update has to correct two
                 // days. The job stays older than the one of 5 March and keeps index 1, which the
                 // deletion further down relies on.
                 r.date = at("2024-02-10T09:00:00.000");
                 TestTasks::run(DataManager::updateRepair(r));
             }},
            {"a return empties its year",
             [&] {
                 Sale only = soldOn("2025-07-01T12:00:00.000").first();
                 // The fixture's sales carry product id 1, which need not be the id of the product
                 // added here, and a return fails when its product does not exist.
                 only.productId = productId;
                 TestTasks::run(DataManager::returnSale(only));
             }},
            {"a sale for a repair deleted",
             [&] {
                 for (const Sale &s : soldOn("2024-03-06T12:00:00.000"))
                     if (s.isForRepair)
                         TestTasks::run(DataManager::deleteSale(*s.id));
             }},
            {"a job deleted", [&] { TestTasks::run(DataManager::deleteRepair(*job(1).id)); }},
            // The program never edits a sale; another program may.
            {"a sale repriced and moved to another day by another program",
             [&] {
                 QVERIFY(
                     db.exec(QStringLiteral("UPDATE sales SET sellingPrice = sellingPrice + 1, profit = profit + 1, "
                                            "date = '2024-03-07T08:00:00.000' "
                                            "WHERE date = '2024-03-05T23:59:59.999'")));
             }},
        };
        for (const auto &[name, write] : writes) {
            write();
            const QStringList rows = everyPeriod(db.path(), Source::Rows);
            // Each of the five periods gives a report line even without data, so more than five
            // lines means that at least one bar was read. Without this check, empty lists could
            // match each other.
            QVERIFY2(rows.size() > 5, name);
            QCOMPARE(everyPeriod(db.path(), Source::Program), rows);
            QCOMPARE(everyPeriod(db.path(), Source::Totals), rows);
        }
    }

    // A file whose totals are missing or incomplete has them made anew from
    // its rows on open; where they cannot be made the rows are grouped.
    void filesWithoutDailyTotalsGiveTheSameFigures_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("warning");
        QTest::newRow("an older version's file")
            << "DROP TABLE daily_totals; DROP TRIGGER daily_totals_sale_added; DROP TRIGGER daily_totals_sale_removed; "
               "DROP TRIGGER daily_totals_sale_changed; DROP TRIGGER daily_totals_repair_added; "
               "DROP TRIGGER daily_totals_repair_removed; DROP TRIGGER daily_totals_repair_changed; "
               "PRAGMA user_version = 5;"
            << "";
        // The table and the version number stay as they were, and just one trigger is missing. The
        // sale added without it leaves the totals short, so keeping them on open would give wrong
        // figures for March.
        QTest::newRow("a trigger dropped, then a sale it missed")
            << "DROP TRIGGER daily_totals_sale_added; INSERT INTO sales (productId, productName, purchasePrice, "
               "sellingPrice, profit, date, quantity, isForRepair) VALUES (1, 'x', 5, 9, 4, '2024-03-20T10:00:00.000', "
               "2, 0);"
            << "";
        // A view holding the name keeps a table of that name from being created. The program is
        // expected to warn and to answer from the rows.
        QTest::newRow("totals that cannot be made") << "DROP TABLE daily_totals; CREATE VIEW daily_totals AS SELECT 1;"
                                                    << "^Could not add the daily totals: ";
    }
    void filesWithoutDailyTotalsGiveTheSameFigures()
    {
        QFETCH(QString, change);
        QFETCH(QString, warning);
        EmptyDatabase db;
        addFigures();
        QVERIFY(db.exec(change));
        // The next read by the program has to open the file again, which is when the totals are
        // checked.
        db.reopen();
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        // The program has to read first: its opening of the file remakes the totals, which are
        // read straight from the file further down.
        const QStringList program = everyPeriod(db.path(), Source::Program);
        const QStringList rows = everyPeriod(db.path(), Source::Rows);
        QCOMPARE(program, rows);
        if (warning.isEmpty())
            QCOMPARE(everyPeriod(db.path(), Source::Totals), rows);
    }

    void lowStockCountsAndNamesTheMostUrgentFirst_data()
    {
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("out of stock only") << 0 << 2 << QStringList{"a", "b"};
        // The limit itself counts as low. Quantities 0, 0, 1, 1, 2 and 2 make six; lowest stock
        // comes first and names settle ties, so f is the sixth and is not named.
        QTest::newRow("at most 2, five named of six") << 2 << 6 << QStringList{"a", "b", "d", "h", "c"};
        // No quantity here lies below 0, so a limit of -1 finds nothing.
        QTest::newRow("none") << -1 << 0 << QStringList{};
    }
    void lowStockCountsAndNamesTheMostUrgentFirst()
    {
        QFETCH(int, threshold);
        QFETCH(int, count);
        QFETCH(QStringList, first);
        EmptyDatabase db;
        for (const auto &[name, quantity] : std::initializer_list<std::pair<const char *, qint64>>{
                 {"g", 5}, {"c", 2}, {"b", 0}, {"e", 3}, {"d", 1}, {"a", 0}, {"f", 2}, {"h", 1}})
            TestTasks::run(DataManager::addProduct(product(QLatin1String(name), QStringLiteral("phones"), quantity)));
        const LowStock low = TestTasks::run(DataManager::getLowStock(threshold));
        QCOMPARE(low.count, count);
        QCOMPARE(names(low.first), first);
        // The products screen's filter: the same products, the same order.
        QCOMPARE(TestTasks::run(DataManager::getProductsCount({}, {}, threshold)), count);
        // A page has room for all six products while the summary names five, so just the first
        // five are compared.
        QCOMPARE(names(TestTasks::run(DataManager::getProducts({}, 0, {}, threshold))).mid(0, 5), first);
    }

    void bestSellersCountUnitsSoldToCustomers()
    {
        EmptyDatabase db;
        for (const char *name : {"one", "two", "repair part", "old month"})
            TestTasks::run(DataManager::addProduct(product(QLatin1String(name))));
        QHash<QString, qint64> id;
        for (const Product &p : TestTasks::run(DataManager::getProducts()))
            id.insert(p.name, *p.id);
        auto sell = [](const char *date, qint64 productId, qint64 units, bool forRepair = false,
                       const char *name = "x") {
            Sale s = sale(at(date), 2500, 1500, forRepair, productId);
            s.quantity = units;
            s.productName = QLatin1String(name);
            TestTasks::run(DataManager::addSale(s));
        };
        // Exactly at the start of the range and therefore counted, while the sale at midnight on 1
        // April lies on the excluded end.
        sell("2024-03-01T00:00:00.000", id["two"], 2);
        sell("2024-03-20T10:00:00.000", id["one"], 1);
        sell("2024-03-31T23:59:59.999", id["one"], 2);
        sell("2024-03-15T10:00:00.000", id["two"], 1);
        // Nine units would put this product at the top, so counting units used for repairs would
        // show in the first place of the list.
        sell("2024-03-10T10:00:00.000", id["repair part"], 9, true);
        sell("2024-02-29T23:59:59.999", id["old month"], 9);
        sell("2024-04-01T00:00:00.000", id["old month"], 9);
        // A product deleted since keeps the name of its last sale.
        sell("2024-03-02T10:00:00.000", 999, 1, false, "older name");
        sell("2024-03-03T10:00:00.000", 999, 1, false, "gone");

        const QList<BestSeller> best =
            TestTasks::run(DataManager::getBestSellers(at("2024-03-01T00:00:00.000"), at("2024-04-01T00:00:00.000")));
        // Units and revenue are summed over the sales: "one" has 1 + 2 units at 2500, which is
        // 7500, and 999 has two sales of one unit, 5000.
        QCOMPARE(best,
                 (QList<BestSeller>{{id["one"], "one", 3, 7500}, {id["two"], "two", 3, 7500}, {999, "gone", 2, 5000}}));
        QCOMPARE(
            TestTasks::run(DataManager::getBestSellers(at("2024-03-01T00:00:00.000"), at("2024-04-01T00:00:00.000"), 1))
                .size(),
            1);
    }

    void profitByPeriod_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("total");
        // The end is moved on by one calendar day, so equal limits cover 10:00 on the 5th up to
        // 10:00 on the 6th: 1 + 2 = 3. The 4 lies one millisecond before the start and the 8
        // exactly on the excluded end.
        QTest::newRow("10:00 to 10:00 the next day") << "2024-03-05T10:00:00.000"
                                                     << "2024-03-05T10:00:00.000" << 3.0;
        // The 6th is included as a whole day, so the four amounts of both days add up: 4 + 1 + 2 +
        // 8 = 15.
        QTest::newRow("whole days") << "2024-03-05T00:00:00.000"
                                    << "2024-03-06T00:00:00.000" << 15.0;
        QTest::newRow("nothing") << "2024-02-01T00:00:00.000"
                                 << "2024-02-02T00:00:00.000" << 0.0;
        // Over the change to summer time the end still moves one calendar day.
        QTest::newRow("23-hour day") << "2024-03-31T00:00:00.000"
                                     << "2024-03-31T00:00:00.000" << 100.0;
    }
    void profitByPeriod()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, total);
        EmptyDatabase db;
        // No two sets of these amounts have the same sum, so a wrong total tells which rows were
        // taken in or left out.
        for (const auto &[text, paid] :
             std::initializer_list<std::pair<const char *, double>>{{"2024-03-05T09:59:59.999", 4},
                                                                    {"2024-03-05T10:00:00.000", 1},
                                                                    {"2024-03-06T09:59:59.999", 2},
                                                                    {"2024-03-06T10:00:00.000", 8},
                                                                    {"2024-03-31T23:30:00.000", 100},
                                                                    {"2024-04-01T00:30:00.000", 1000}})
            TestTasks::run(DataManager::addRepair(repair(at(text), paid)));
        QCOMPARE(TestTasks::run(DataManager::getProfitByPeriod(Moment::fromText(start), Moment::fromText(end))), total);
    }
};

int main(int argc, char *argv[])
{
    // A zone with summer time, so the days of 23 and 25 hours are real.
    qputenv("TZ", "Europe/Paris");
    // Makes the C library take up the new zone. It has to happen before local times are worked
    // out, or the clock changes of 31 March and 27 October 2024 would depend on the machine.
    tzset();
    QCoreApplication app(argc, argv);
    TestDataManager test;
    // The exit code is 0 when the tests pass and nonzero when some fail, which is what a test
    // runner looks at.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_data_manager.moc"
