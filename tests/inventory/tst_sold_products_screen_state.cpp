/*
 * Drives the state object behind a day's list of sales and compares its rows, dialog texts and
 * messages with what the database holds. A test builds its database first, inserts sales by SQL,
 * then creates the state and lets a load finish. The return tests go on to call returnSale and
 * look at three places afterwards: the message log, the state's rows, and the stock and sales
 * tables. Loads and returns are tasks, so a test either runs them to their end or waits for the
 * loading flag to clear before it compares. The privacy setting is one shared instance, so it is
 * reset after each test.
 */
#include "inventory_fixture.h"
#include "model_contract.h"
#include "model_rows.h"
#include "privacy_mode.h"
#include "sold_products_screen_state.h"
#include "translations.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace
{
const QString dzd = QStringLiteral(" د.ج");

// An amount as the formatter shows it: figures and currency in one isolate.
QString shown(const QString &figures)
{
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so the figures keep their order
    // inside Arabic text. Both characters count in the string comparisons below.
    return QChar(0x2066) + figures + dzd + QChar(0x2069);
}
const QString returned = QStringLiteral("تم إرجاع المنتج بنجاح");
// A prefix: the reason for the failure follows the colon, so tests match the start of the message
// and not the whole.
const QString returnFailed = QStringLiteral("خطأ في إرجاع المنتج: ");

// The month is fixed to March 2024, so day must lie between 1 and 31.
Moment at(int day, int hour, int minute)
{
    return Moment(QDateTime(QDate(2024, 3, day), QTime(hour, minute)));
}

// Writes straight to the table, past the state under test. The name is built from the id (sale 1
// is "S1") and the quantity is always 1, so returning such a sale raises the stock by one.
// dateText is stored as given, which lets a test store a date that cannot be read.
void addSale(const InventoryFixture &db, qint64 id, qint64 productId, const QString &dateText, double price,
             double profit, bool forRepair = false)
{
    // The purchase price is derived, so the three amounts agree: price 2500 and profit 1000 store
    // 1500. Seventeen significant digits bring a double back unchanged. A failing QVERIFY marks
    // the test as failed but leaves just this helper; the caller carries on.
    QVERIFY(
        db.exec(QStringLiteral("INSERT INTO sales (id, productId, productName, purchasePrice, sellingPrice, "
                               "profit, date, quantity, isForRepair) VALUES (%1, %2, 'S%1', %3, %4, %5, '%6', 1, %7)")
                    .arg(id)
                    .arg(productId)
                    .arg(price - profit, 0, 'g', 17)
                    .arg(price, 0, 'g', 17)
                    .arg(profit, 0, 'g', 17)
                    .arg(dateText)
                    .arg(forRepair ? 1 : 0)));
}

// A state showing 5 March 2024, loaded.
std::unique_ptr<SoldProductsScreenState> stateOnTheFifth()
{
    // The fixture must already exist, and sales meant for the first load must be inserted before
    // this call.
    auto state = std::make_unique<SoldProductsScreenState>();
    checkModelContract(state.get());
    state->setSelectedDate(at(5, 12, 0));
    // Runs the load to its end, so callers can read rows at once without waiting.
    TestTasks::run(state->loadSales());
    return state;
}

// Finds a row by sale id through the model, so a test need not know the sort order. An unknown id
// gives an empty map, whose missing values then fail the caller's comparison.
QVariantMap saleItem(const SoldProductsScreenState &state, qint64 id)
{
    for (const QVariant &v : modelRows(state))
        if (v.toMap().value(QStringLiteral("id")).toLongLong() == id)
            return v.toMap();
    return {};
}

// Gives the row that showReturnDialog expects, or -1 when the sale is not listed. It reads sales()
// by row number, so that list and the model must keep the same order.
int rowOf(const SoldProductsScreenState &state, qint64 id)
{
    for (int row = 0; row < state.rowCount(); ++row)
        if (state.sales().at(row).id == id)
            return row;
    return -1;
}
} // namespace

// Qt Test runs each private slot as a test, apart from cleanup and the slot ending in _data, which
// supplies rows to the test of the same name.
class TestSoldProductsScreenState : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test, even a failed one, so hidden profits cannot leak into
    // the next.
    void cleanup() { PrivacyMode::instance()->setHideProfits(false); }

    // No date is set and no load is started here: a new state must choose today and finish loading
    // by itself.
    void startsOnToday()
    {
        InventoryFixture db;
        const QString today = Moment::now().format(QStringLiteral("yyyy-MM-dd"));
        SoldProductsScreenState state;
        checkModelContract(&state);
        QCOMPARE(state.dateText(), today);
        QTRY_VERIFY(!state.isLoading());
        QVERIFY((state.rowCount() == 0));
    }

    void listsTheDaysSalesAndMasksTheProfit()
    {
        InventoryFixture db;
        addSale(db, 1, 1, at(5, 9, 7).toText(), 2500, 1000);
        // A repair sale with zero profit and a later time than sale 1, so it covers both the sort
        // order and the repair line.
        addSale(db, 2, 1, at(5, 10, 30).toText(), 800, 0, true);
        auto state = stateOnTheFifth();

        QCOMPARE(qsizetype(state->rowCount()), qsizetype(2));
        QCOMPARE(modelRow(*state, 0).value("id").toLongLong(), qint64(2)); // newest first
        const QVariantMap ordinary = saleItem(*state, 1);
        QCOMPARE(ordinary.value("priceLine").toString(), QStringLiteral("السعر: ") + shown(QStringLiteral("2500.0")));
        // The list writes the profit with two decimals and the price with one. The return dialog
        // further down uses one decimal for both.
        QCOMPARE(ordinary.value("profitLine").toString(), QStringLiteral("الربح: ") + shown(QStringLiteral("1000.00")));
        QCOMPARE(ordinary.value("timeLine").toString(), QStringLiteral("الوقت: 09:07"));
        QCOMPARE(saleItem(*state, 2).value("repairLine").toString(),
                 QStringLiteral("بيع للتصليح (لا يحسب في الأرباح)"));

        // Switched on after the rows were loaded: the same state must give the masked text with no
        // new load, and leave the price readable.
        PrivacyMode::instance()->setHideProfits(true);
        QCOMPARE(saleItem(*state, 1).value("profitLine").toString(), QStringLiteral("الربح: ******"));
        QCOMPARE(saleItem(*state, 1).value("priceLine").toString(),
                 QStringLiteral("السعر: ") + shown(QStringLiteral("2500.0")));

        // The return dialog shows the profit in full, and none for a repair.
        QSignalSpy asked(state.get(), &SoldProductsScreenState::dialogRequested);
        // The dialog is requested by a signal that must have been sent by the time
        // showReturnDialog returns, since takeLast reads it at once. Taking it also empties the
        // spy for the next call. A wrong dialog yields a marker text, which makes the caller's
        // comparison fail.
        const auto returnLines = [&](int row) {
            state->showReturnDialog(row);
            if (asked.takeLast().at(0).toInt() != SoldProductsScreenState::ReturnDialog ||
                state->dialog() != SoldProductsScreenState::ReturnDialog)
                return QStringList{QStringLiteral("no return dialog")};
            return state->confirmTexts().lines;
        };
        // Profits are still hidden at this point, so the full figure shows that the dialog does
        // not follow the privacy setting.
        QCOMPARE(
            returnLines(rowOf(*state, 1)),
            QStringList({QStringLiteral("المنتج: S1"), QStringLiteral("سعر البيع: ") + shown(QStringLiteral("2500.0")),
                         QStringLiteral("الربح: ") + shown(QStringLiteral("1000.0"))}));
        QCOMPARE(returnLines(rowOf(*state, 2)),
                 QStringList(
                     {QStringLiteral("المنتج: S2"), QStringLiteral("سعر البيع: ") + shown(QStringLiteral("800.0"))}));
    }

    void daysStepByCalendarDayKeepingTheTime()
    {
        InventoryFixture db;
        // The two sales sit just outside 5 March, at the last minute of the 4th and the first of
        // the 6th. An empty list for the 5th therefore checks both edges of the day.
        addSale(db, 1, 1, at(4, 23, 59).toText(), 10, 1);
        addSale(db, 2, 1, at(6, 0, 0).toText(), 10, 1);
        SoldProductsScreenState state;
        checkModelContract(&state);
        // The time has milliseconds, and the second argument adds 120 microseconds that QTime
        // cannot hold. They are compared separately at the end through micro().
        const Moment start(QDateTime(QDate(2024, 3, 5), QTime(12, 34, 56, 789)), 120);
        state.setSelectedDate(start);
        TestTasks::run(state.loadSales());
        QVERIFY((state.rowCount() == 0));

        state.previousDay();
        QCOMPARE(state.dateText(), QStringLiteral("2024-03-04"));
        QCOMPARE(state.selectedDate().dateTime().time(), start.dateTime().time());
        QTRY_VERIFY(!state.isLoading());
        QCOMPARE(qsizetype(state.rowCount()), qsizetype(1));

        state.nextDay();
        state.nextDay(); // loads started one after another: the last day wins
        QCOMPARE(state.dateText(), QStringLiteral("2024-03-06"));
        QTRY_VERIFY(!state.isLoading());
        QCOMPARE(qsizetype(state.rowCount()), qsizetype(1));
        // Sale 2 belongs to the 6th. Had the result for the 5th been kept, the list would be
        // empty.
        QCOMPARE(modelRow(state, 0).value("id").toLongLong(), qint64(2));
        QCOMPARE(state.selectedDate().micro(), 120);
    }

    void returnRestoresTheStockAndRemovesTheSale_data()
    {
        QTest::addColumn<bool>("forRepair");
        QTest::addColumn<int>("productId"); // 60: on the second page of the name order
        QTest::newRow("ordinary sale") << false << 1;
        QTest::newRow("sale for repair") << true << 1;
        QTest::newRow("product past the first 50") << false << 60;
    }
    void returnRestoresTheStockAndRemovesTheSale()
    {
        QFETCH(bool, forRepair);
        QFETCH(int, productId);
        InventoryFixture db;
        db.addNumberedProducts(60);
        // Starting from zero makes the expected stock exactly 1 after the return.
        QVERIFY(db.exec(QStringLiteral("UPDATE products SET quantity = 0 WHERE id = %1").arg(productId)));
        addSale(db, 1, productId, at(5, 9, 0).toText(), 20, forRepair ? 0 : 10, forRepair);
        auto state = stateOnTheFifth();
        // Created once the day is loaded, so the count below covers the return alone.
        MessageLog messages;

        TestTasks::run(state->returnSale(state->sales().first()));

        QCOMPARE(db.product(productId)->quantity, qint64(1));
        QVERIFY(db.salesOn(at(5, 9, 0)).isEmpty());
        QVERIFY((state->rowCount() == 0));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.text(0), returned);
        // A successful return is reported in the Caution tone, not as a plain success.
        QCOMPARE(messages.tone(0), Outcome::Caution);
        QVERIFY(!state->busy());
    }

    void returnOfADeletedProductChangesNothing()
    {
        InventoryFixture db;
        // This test adds no product 99, so there is no stock to give back and the return has to
        // fail.
        addSale(db, 1, 99, at(5, 9, 0).toText(), 20, 10);
        auto state = stateOnTheFifth();
        MessageLog messages;
        TestTasks::run(state->returnSale(state->sales().first()));
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.text(0).startsWith(returnFailed));
        QVERIFY(messages.text(0).size() > returnFailed.size());
        QCOMPARE(messages.tone(0), Outcome::Failure);
        // The sale must survive in both the list and the database: a return that cannot restore
        // stock must not delete the sale either.
        QCOMPARE(qsizetype(state->rowCount()), qsizetype(1));
        QCOMPARE(db.salesOn(at(5, 9, 0)).size(), qsizetype(1));
    }

    void secondReturnOfTheSameSaleChangesNothing()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("a"), 4, 10, 20);
        addSale(db, 1, 1, at(5, 9, 0).toText(), 20, 10);
        auto state = stateOnTheFifth();
        MessageLog messages;
        // A copy, because the first return removes the sale from the list while the second still
        // needs it.
        const Sale sale = state->sales().first();
        auto first = state->returnSale(sale);
        // The state is busy as soon as returnSale is called, before the task is run to its end.
        QVERIFY(state->busy());
        auto second = state->returnSale(sale); // a second press before the first ends
        TestTasks::run(std::move(first));
        TestTasks::run(std::move(second));
        // Stock 4 plus one returned item is 5; a second return taking effect would give 6.
        QCOMPARE(db.product(1)->quantity, qint64(5));
        QStringList texts;
        for (int i = 0; i < messages.count(); ++i)
            texts << messages.text(i);
        // Both calls report something, but just one may report success. The order and the wording
        // of the other message are left open.
        QCOMPARE(texts.count(returned), 1);
        QCOMPARE(messages.count(), 2);
        QVERIFY(!state->busy());
    }

    void returnWrittenButReloadFailedStillReportsTheReturn()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("a"), 4, 10, 20);
        addSale(db, 1, 1, at(5, 9, 0).toText(), 20, 10);
        auto state = stateOnTheFifth();
        // A row the day's query cannot read makes the reload fail.
        addSale(db, 2, 1, QStringLiteral("2024-03-05T11:00:00.000x"), 20, 10);
        MessageLog messages;
        // The list was loaded before the unreadable row was added, so first() is still sale 1. The
        // bad row is met in the reload that follows the return.
        TestTasks::run(state->returnSale(state->sales().first()));

        // The failed reload must not undo the return: the stock has gone from 4 to 5.
        QCOMPARE(db.product(1)->quantity, qint64(5));
        // Order matters: the load error comes first, then the confirmation of the return.
        QCOMPARE(messages.count(), 2);
        QVERIFY(messages.text(0).startsWith(QStringLiteral("خطأ في تحميل البيانات: ")));
        QCOMPARE(messages.tone(0), Outcome::Failure);
        QCOMPARE(messages.text(1), returned);
        QCOMPARE(messages.tone(1), Outcome::Caution);
    }
};

// Needs no GUI, so the tests run on a QCoreApplication, which still supplies the event loop that
// the waits depend on.
QTEST_GUILESS_MAIN(TestSoldProductsScreenState)
#include "tst_sold_products_screen_state.moc"
