// What every list screen shares, over a real data file: its pages follow the
// stored rows, a failed load keeps the list and says why, a write finishes
// when the page is left midway, and loads still waiting outlive the page.
// Each case runs on every screen it applies to; the page arithmetic itself
// is tst_paged_list_model's table.
#include "data_manager.h"
#include "error_texts.h"
#include "messages.h"
#include "model_contract.h"
#include "products_screen_state.h"
#include "repairs_screen_state.h"
#include "sold_products_screen_state.h"
#include "test_database.h"
#include "translations.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace
{
// An amount as the formatter shows it: figures and currency in one isolate.
QString shown(const QString &figures)
{
    return QChar(0x2066) + figures + QStringLiteral(" د.ج") + QChar(0x2069);
}

// The day the sold-products page shows.
Moment onTheFifth(int minute)
{
    return Moment(QDateTime(QDate(2024, 3, 5), QTime(9, 0).addSecs(60 * minute)));
}

// A fresh data file without its seed rows.
class EmptyFile : public TestDatabase
{
public:
    EmptyFile()
    {
        TestTasks::run(DataManager::getProductsCount()); // creates the file with its seed rows
        exec(QStringLiteral("DELETE FROM products; DELETE FROM sales; DELETE FROM repairs;"));
    }
};

// Inserts one row for each id from `first` on, its values made by `values`.
void insertRows(const TestDatabase &db, const QString &insert, int first, int count,
                const std::function<QString(int)> &values)
{
    QStringList rows;
    for (int id = first; id < first + count; ++id)
        rows << values(id);
    QVERIFY(db.exec(insert + QStringLiteral(" VALUES ") + rows.join(QLatin1Char(','))));
}

QCoro::Task<> both(QCoro::Task<> first, QCoro::Task<> second)
{
    co_await std::move(first);
    co_await std::move(second);
}

// One list screen as the shared cases drive it.
class ListScreen
{
public:
    virtual ~ListScreen() = default;
    // Stores `count` rows the screen lists, numbered from `first`.
    virtual void store(const TestDatabase &db, int first, int count) const = 0;
    // A page as the window builds it: its first load has started.
    virtual std::unique_ptr<PagedListModel> open() const = 0;
    virtual QCoro::Task<> reload(PagedListModel &page) const = 0;
    // SQL after which the page's read fails, and SQL that mends it.
    virtual QString breakLoad() const = 0;
    virtual QString mendLoad() const = 0;
    // A write flow on the first row of a page holding row 1 alone, what it
    // leaves in the file, and the messages it shows.
    virtual QCoro::Task<> write(PagedListModel &page) const = 0;
    virtual void checkWritten() const = 0;
    virtual QStringList writtenMessages() const = 0;
    // Deletes the first row on display through the page's own flow (paged
    // screens only), setting `closed` once its dialog may close; the
    // messages the deletion shows.
    virtual QCoro::Task<> deleteFirstRow(PagedListModel &, bool &) const { co_return; }
    virtual QStringList deletedMessages() const { return {}; }
    virtual qint64 storedCount() const = 0;
};

class Products : public ListScreen
{
public:
    void store(const TestDatabase &db, int first, int count) const override
    {
        insertRows(
            db, QStringLiteral("INSERT INTO products (id, name, quantity, purchasePrice, sellingPrice, category)"),
            first, count, [](int id) {
                return QStringLiteral("(%1, 'P%2', 5, 10, 20, 'spare_parts')").arg(id).arg(id, 3, 10, QLatin1Char('0'));
            });
    }
    std::unique_ptr<PagedListModel> open() const override { return std::make_unique<ProductsScreenState>(); }
    QCoro::Task<> reload(PagedListModel &page) const override { return products(page).loadData(); }
    QString breakLoad() const override { return QStringLiteral("ALTER TABLE products RENAME TO gone"); }
    QString mendLoad() const override { return QStringLiteral("ALTER TABLE gone RENAME TO products"); }
    // A sale and then an edit of the same card, both under way.
    QCoro::Task<> write(PagedListModel &page) const override
    {
        ProductsScreenState &state = products(page);
        const Product card = state.products().first();
        QCoro::Task<> sale = state.sell(card, false);
        QCoro::Task<> edit = state.save(card, QStringLiteral("b"), QStringLiteral("4"), QStringLiteral("10"),
                                        QStringLiteral("20"), QString());
        return both(std::move(sale), std::move(edit));
    }
    void checkWritten() const override
    {
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(Moment::now())).size(), qsizetype(1));
        QCOMPARE(TestTasks::run(DataManager::getProductById(1))->name, QStringLiteral("b"));
    }
    QStringList writtenMessages() const override
    {
        return {QStringLiteral("تم تعديل المنتج بنجاح"),
                QStringLiteral("تمت عملية البيع بنجاح\nالربح الصافي: ") + shown(QStringLiteral("10.0"))};
    }
    QCoro::Task<> deleteFirstRow(PagedListModel &page, bool &closed) const override
    {
        ProductsScreenState &state = products(page);
        QObject::connect(&state, &ProductsScreenState::dialogDone, &state,
                         [&closed](int kind) { closed = kind == ProductsScreenState::DeleteDialog; });
        return state.remove(*state.products().first().id);
    }
    qint64 storedCount() const override { return TestTasks::run(DataManager::getProductsCount()); }

private:
    static ProductsScreenState &products(PagedListModel &page) { return static_cast<ProductsScreenState &>(page); }
};

class SoldProducts : public ListScreen
{
public:
    // Sales of product 1, of which none is left in stock.
    void store(const TestDatabase &db, int first, int count) const override
    {
        QVERIFY(db.exec(QStringLiteral("INSERT OR IGNORE INTO products (id, name, quantity, purchasePrice, "
                                       "sellingPrice, category) VALUES (1, 'a', 0, 10, 20, 'spare_parts')")));
        insertRows(
            db,
            QStringLiteral("INSERT INTO sales (id, productId, productName, purchasePrice, sellingPrice, "
                           "profit, date, quantity, isForRepair)"),
            first, count, [](int id) {
                return QStringLiteral("(%1, 1, 'S%1', 10, 20, 10, '%2', 1, 0)").arg(id).arg(onTheFifth(id).toText());
            });
    }
    std::unique_ptr<PagedListModel> open() const override
    {
        auto page = std::make_unique<SoldProductsScreenState>();
        page->setSelectedDate(onTheFifth(0));
        return page;
    }
    QCoro::Task<> reload(PagedListModel &page) const override { return sold(page).loadSales(); }
    // A row the day's query cannot read.
    QString breakLoad() const override
    {
        return QStringLiteral("INSERT INTO sales (id, productId, productName, purchasePrice, sellingPrice, profit, "
                              "date, quantity, isForRepair) VALUES (999, 1, 'x', 1, 2, 1, "
                              "'2024-03-05T11:00:00.000x', 1, 0)");
    }
    QString mendLoad() const override { return QStringLiteral("DELETE FROM sales WHERE id = 999"); }
    QCoro::Task<> write(PagedListModel &page) const override
    {
        return sold(page).returnSale(sold(page).sales().first());
    }
    void checkWritten() const override
    {
        QCOMPARE(TestTasks::run(DataManager::getProductById(1))->quantity, qint64(1));
        QVERIFY(TestTasks::run(DataManager::getSalesByDate(onTheFifth(0))).isEmpty());
    }
    QStringList writtenMessages() const override { return {QStringLiteral("تم إرجاع المنتج بنجاح")}; }
    qint64 storedCount() const override { return TestTasks::run(DataManager::getSalesByDate(onTheFifth(0))).size(); }

private:
    static SoldProductsScreenState &sold(PagedListModel &page) { return static_cast<SoldProductsScreenState &>(page); }
};

class Repairs : public ListScreen
{
public:
    // Open jobs of 10 with nothing paid.
    void store(const TestDatabase &db, int first, int count) const override
    {
        insertRows(db,
                   QStringLiteral("INSERT INTO repairs (id, customerName, customerPhone, phoneType, reason, notes, "
                                  "totalPrice, paidAmount, remainingAmount, date, isCompleted)"),
                   first, count, [](int id) {
                       return QStringLiteral("(%1, 'C%1', '0555123456', 'A52', 'screen', NULL, 10, 0, 10, '%2', 0)")
                           .arg(id)
                           .arg(onTheFifth(id).toText());
                   });
    }
    std::unique_ptr<PagedListModel> open() const override { return std::make_unique<RepairsScreenState>(); }
    QCoro::Task<> reload(PagedListModel &page) const override { return repairs(page).loadData(); }
    // Rows that cannot be read as jobs: the count works, the page fails.
    QString breakLoad() const override { return QStringLiteral("UPDATE repairs SET date = 'last week'"); }
    QString mendLoad() const override
    {
        return QStringLiteral("UPDATE repairs SET date = '%1'").arg(onTheFifth(0).toText());
    }
    QCoro::Task<> write(PagedListModel &page) const override
    {
        repairs(page)._addPayment(0);
        return repairs(page).confirmPayment(QStringLiteral("5"));
    }
    void checkWritten() const override
    {
        QCOMPARE(TestTasks::run(DataManager::getRepairs(std::nullopt, 0)).first().paidAmount, 5.0);
    }
    QStringList writtenMessages() const override
    {
        return {QStringLiteral("تم إضافة دفعة بقيمة ") + shown(QStringLiteral("5.0"))};
    }
    // The confirmation names what it deletes before it closes.
    QCoro::Task<> deleteFirstRow(PagedListModel &page, bool &closed) const override
    {
        RepairsScreenState &state = repairs(page);
        state._deleteRepair(0);
        const bool asked =
            state.deleteTexts().body == QStringLiteral("هل أنت متأكد من حذف هذا التصليح؟");
        QObject::connect(&state, &RepairsScreenState::dialogChanged, &state, [&closed, &state, asked] {
            closed = asked && state.dialog() == RepairsScreenState::NoDialog;
        });
        return state.confirmDelete();
    }
    QStringList deletedMessages() const override { return {QStringLiteral("تم حذف التصليح بنجاح")}; }
    qint64 storedCount() const override { return TestTasks::run(DataManager::getRepairsCount()); }

private:
    static RepairsScreenState &repairs(PagedListModel &page) { return static_cast<RepairsScreenState &>(page); }
};

const ListScreen &screen(const QString &name)
{
    static const Products products;
    static const SoldProducts sold;
    static const Repairs repairs;
    if (name == QLatin1String("products"))
        return products;
    if (name == QLatin1String("sold products"))
        return sold;
    return repairs;
}

const QStringList allScreens{QStringLiteral("products"), QStringLiteral("sold products"), QStringLiteral("repairs")};
// The sold-products page lists one day on one page.
const QStringList pagedScreens{QStringLiteral("products"), QStringLiteral("repairs")};

// A page loaded and under the model checker for its whole life.
std::unique_ptr<PagedListModel> loaded(const ListScreen &screen)
{
    auto page = screen.open();
    checkModelContract(page.get());
    TestTasks::run(screen.reload(*page));
    return page;
}

QStringList texts(const QSignalSpy &messages)
{
    QStringList all;
    for (const QList<QVariant> &message : messages)
        all << message.at(0).toString();
    return all;
}
} // namespace

class TestListScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmptyFile> m_db;

    // The screen of the row under test.
    static const ListScreen &screen()
    {
        QFETCH(QString, screen);
        return ::screen(screen);
    }

    // One row per screen, named after it.
    static void screenRows(const QStringList &names)
    {
        QTest::addColumn<QString>("screen");
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

private slots:
    void init() { m_db = std::make_unique<EmptyFile>(); }
    void cleanup() { m_db.reset(); }

    void pagesFollowTheStoredRows_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("onLastPage");
        for (const QString &name : pagedScreens) {
            QTest::addRow("%s: none", qPrintable(name)) << name << 0 << 1 << 0;
            QTest::addRow("%s: exactly one page", qPrintable(name)) << name << 50 << 1 << 50;
            QTest::addRow("%s: one more than a page", qPrintable(name)) << name << 51 << 2 << 1;
        }
    }
    void pagesFollowTheStoredRows()
    {
        QFETCH(int, stored);
        QFETCH(int, pages);
        QFETCH(int, onLastPage);
        const ListScreen &list = screen();
        const EmptyFile &db = *m_db;
        if (stored > 0)
            list.store(db, 1, stored);

        const auto page = loaded(list);
        QVERIFY(!page->isLoading());
        QCOMPARE(page->totalPages(), pages);
        QCOMPARE(page->currentPage(), 0);
        QCOMPARE(page->rowCount(), qMin(stored, 50));
        QVERIFY(!page->hasPreviousPage());
        QCOMPARE(page->hasNextPage(), pages > 1);
        QCOMPARE(page->pageLabel(), QStringLiteral("%1 1 %2 %3")
                                        .arg(getTranslation(QStringLiteral("page"), QStringLiteral("ar")),
                                             getTranslation(QStringLiteral("of"), QStringLiteral("ar")))
                                        .arg(pages));

        page->lastPage();
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->currentPage(), pages - 1);
        QCOMPARE(page->rowCount(), onLastPage);
        QVERIFY(!page->hasNextPage());
        QCOMPARE(page->hasPreviousPage(), pages > 1);
        // Past the last page nothing moves.
        page->nextPage();
        QCOMPARE(page->currentPage(), pages - 1);
        QVERIFY(!page->isLoading());
    }

    void deletingTheOnlyRowOfTheLastPageMovesBack_data() { screenRows(pagedScreens); }
    void deletingTheOnlyRowOfTheLastPageMovesBack()
    {
        const ListScreen &list = screen();
        const EmptyFile &db = *m_db;
        list.store(db, 1, 51);
        bool closed = false;
        const auto page = loaded(list);
        page->lastPage();
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->currentPage(), 1);

        QSignalSpy messages(Messages::instance(), &Messages::shown);
        TestTasks::run(list.deleteFirstRow(*page, closed));
        QVERIFY(closed);
        QCOMPARE(list.storedCount(), qint64(50));
        QCOMPARE(page->totalPages(), 1);
        QCOMPARE(page->currentPage(), 0);
        QCOMPARE(page->rowCount(), 50);
        QVERIFY(!page->busy());
        QCOMPARE(texts(messages), list.deletedMessages());
    }

    // Rows stored meanwhile still count where the count can be read; the
    // rows on display stay, and the page says why once, in red, until a load
    // succeeds.
    void aFailedLoadKeepsTheListAndSaysWhy_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("pagesAfterFailure");
        QTest::addColumn<int>("rowsAfterMend");
        QTest::newRow("products (nothing readable)") << QStringLiteral("products") << 1 << 50;
        QTest::newRow("sold products") << QStringLiteral("sold products") << 1 << 51;
        QTest::newRow("repairs (the count still readable)") << QStringLiteral("repairs") << 2 << 50;
    }
    void aFailedLoadKeepsTheListAndSaysWhy()
    {
        QFETCH(int, pagesAfterFailure);
        QFETCH(int, rowsAfterMend);
        const ListScreen &list = screen();
        const EmptyFile &db = *m_db;
        list.store(db, 1, 1);
        const auto page = loaded(list);
        QCOMPARE(page->rowCount(), 1);
        list.store(db, 2, 50);
        QVERIFY(db.exec(list.breakLoad()));
        db.reopen();

        QSignalSpy messages(Messages::instance(), &Messages::shown);
        TestTasks::run(list.reload(*page));
        QVERIFY(!page->isLoading());
        QCOMPARE(page->rowCount(), 1);
        QCOMPARE(page->totalPages(), pagesAfterFailure);
        // The view shows why in place of the list, never "No data".
        QVERIFY(page->loadStatus()->failed());
        QVERIFY2(page->loadStatus()->text().startsWith(loadFailurePrefix()), qPrintable(page->loadStatus()->text()));
        QCOMPARE(texts(messages), QStringList{page->loadStatus()->text()});
        QCOMPARE(messages.first().at(1).value<Outcome::Tone>(), Outcome::Failure);

        QVERIFY(db.exec(list.mendLoad()));
        db.reopen();
        TestTasks::run(list.reload(*page));
        QVERIFY(!page->loadStatus()->failed());
        QCOMPARE(page->rowCount(), rowsAfterMend);
        QCOMPARE(messages.size(), 1);
    }

    void leavingThePageMidFlowStillWrites_data() { screenRows(allScreens); }
    void leavingThePageMidFlowStillWrites()
    {
        const ListScreen &list = screen();
        const EmptyFile &db = *m_db;
        list.store(db, 1, 1);
        auto page = loaded(list);
        QSignalSpy messages(Messages::instance(), &Messages::shown);
        QCoro::Task<> flow = list.write(*page);
        page.reset();
        TestTasks::run(std::move(flow));
        list.checkWritten();
        QStringList said = texts(messages);
        said.sort();
        QCOMPARE(said, list.writtenMessages());
    }

    // Another program holds the file, so that the page's reads wait on the
    // worker however fast it is; the page goes before they come back.
    void leavingThePageWithLoadsWaitingIsHarmless_data() { screenRows(allScreens); }
    void leavingThePageWithLoadsWaitingIsHarmless()
    {
        const ListScreen &list = screen();
        const EmptyFile &db = *m_db;
        list.store(db, 1, 3);
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(db.path().toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        auto page = list.open();
        checkModelContract(page.get());
        QVERIFY(page->isLoading());
        QCoro::Task<> second = list.reload(*page); // a second load waits behind the first
        page.reset();
        QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        // The worker answers in order: the page's loads came back before this.
        QCOMPARE(list.storedCount(), qint64(3));
        QTest::qWait(20);
    }
};

// A sale lays out its receipt, which needs the fonts of a GUI application.
QTEST_MAIN(TestListScreens)
#include "tst_list_screens.moc"
