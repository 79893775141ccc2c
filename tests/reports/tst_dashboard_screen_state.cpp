/*
 * Tests the state object behind the dashboard against a database created anew for each test. Each
 * test writes sales, repairs or products, runs loadData() to the end, then reads the counts, money
 * texts and two list models. Figures change only with a load, while the privacy switch changes how
 * loaded money is shown. That switch is shared by the whole process, so it is put back after each
 * test.
 */
#include "bare_figures.h"
#include "dashboard_screen_state.h"
#include "data_manager.h"
#include "model_contract.h"
#include "model_rows.h"
#include "privacy_mode.h"
#include "run_task.h"
#include "test_database.h"
#include "test_sale.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// Dated now, so that the sale falls within the day the dashboard adds up.
Sale saleToday(double purchase, double selling, bool forRepair)
{
    return testSale(purchase, selling, Moment::now(), forRepair);
}

QStringList amountTexts(const DashboardScreenState &state)
{
    QStringList texts;
    // The key order here fixes the order of every expected list below: repair profit, product
    // profit, total profit, revenue. A missing key would give an empty string and fail the
    // comparison.
    for (const char *key : {"repairProfit", "productProfit", "totalProfit", "totalRevenue"})
        texts << state.amounts().value(QString::fromLatin1(key)).toString();
    return texts;
}
} // namespace

class TestDashboardScreenState : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test, even one that a failed check ended early, so masking
    // can't leak into the next test.
    void cleanup() { PrivacyMode::instance()->setHideProfits(false); }

    void newFileShowsSeedCountsAndZeroMoney()
    {
        // Declared before the state, so it is destroyed after it.
        TestDatabase db;
        DashboardScreenState state;
        checkModelContract(state.lowStock());
        checkModelContract(state.bestSellers());
        // True before loadData() is even called, so a new state never passes off its initial
        // values as loaded ones.
        QVERIFY(state.isLoading());
        TestTasks::run(state.loadData());
        QVERIFY(!state.isLoading());
        QCOMPARE(state.productCount(), 5);
        QCOMPARE(state.activeRepairs(), 2);
        QCOMPARE(bare(amountTexts(state)), (QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}));
    }

    void figuresFollowSalesAndRepairs()
    {
        TestDatabase db;
        TestTasks::run(DataManager::addSale(saleToday(1500, 2500, false)));
        // Bought and sold at 700, this sale has no profit, so only revenue can reveal it: 2500 +
        // 300 = 2800, where counting it would give 3500.
        TestTasks::run(DataManager::addSale(saleToday(700, 700, true)));
        Repair paidToday;
        paidToday.customerName = u"Customer"_s;
        paidToday.totalPrice = 500;
        // Only the 300 paid enters the figures, not the price of 500: total profit is 1000 + 300 =
        // 1300.
        paidToday.paidAmount = 300;
        paidToday.remainingAmount = 200;
        paidToday.date = Moment::now();
        TestTasks::run(DataManager::addRepair(paidToday));
        auto open = TestTasks::run(DataManager::getRepairs(false, 0));
        // first() must not be called on an empty list.
        QVERIFY(!open.isEmpty());
        Repair completed = open.first();
        completed.isCompleted = true;
        TestTasks::run(DataManager::updateRepair(completed));

        DashboardScreenState state;
        checkModelContract(state.lowStock());
        checkModelContract(state.bestSellers());
        TestTasks::run(state.loadData());
        // Two seed jobs were open; one was added and one completed.
        QCOMPARE(state.activeRepairs(), 2);
        // The sale for repair counts nowhere; the repair money counts as profit.
        QCOMPARE(bare(amountTexts(state)), (QStringList{u"300.00"_s, u"1000.00"_s, u"1300.00"_s, u"2800.00"_s}));
    }

    void privacyMasksMoneyWithoutReloading()
    {
        TestDatabase db;
        TestTasks::run(DataManager::addSale(saleToday(1500, 2500, false)));
        DashboardScreenState state;
        checkModelContract(state.lowStock());
        checkModelContract(state.bestSellers());
        TestTasks::run(state.loadData());
        // A change after the load must not appear by toggling privacy.
        TestTasks::run(DataManager::addSale(saleToday(100, 200, false)));

        // Created after the load, so it counts only the signal from the privacy switch.
        QSignalSpy redraws(&state, &DashboardScreenState::amountsChanged);
        PrivacyMode::instance()->setHideProfits(true);
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(bare(amountTexts(state)), QStringList(4, u"********"_s));
        QCOMPARE(state._formatNumber(1500), u"********"_s);
        QCOMPARE(state.productCount(), 5);
        QCOMPARE(state.activeRepairs(), 2);

        PrivacyMode::instance()->setHideProfits(false);
        // Still the figures of the first sale. Had the switch reloaded, the second sale would make
        // them 1100 profit and 2700 revenue.
        QCOMPARE(bare(amountTexts(state)), (QStringList{u"0.00"_s, u"1000.00"_s, u"1000.00"_s, u"2500.00"_s}));
        // Compared without bare(), because the invisible direction isolates around the number are
        // part of the expected text.
        QCOMPARE(state._formatNumber(1500), u"\u20661500.00\u2069"_s);
    }

    void lowStockAndBestSellersComeWithTheFigures()
    {
        TestDatabase db;
        // The count is dropped; the call lets DataManager reach the database before the raw INSERT
        // needs the products table.
        TestTasks::run(DataManager::getProductsCount());
        // The seed products have 10 units or more; three more run low.
        QVERIFY(db.exec(u"INSERT INTO products (name, quantity, purchasePrice, sellingPrice, category) VALUES "
                        "('two left', 2, 1, 2, 'phones'), ('none left', 0, 1, 2, 'phones'), "
                        "('three left', 3, 1, 2, 'phones'), ('one left', 1, 1, 2, 'phones')"_s));
        Sale charger = saleToday(800, 1500, false);
        charger.productId = 2;
        charger.quantity = 3;
        TestTasks::run(DataManager::addSale(charger));
        TestTasks::run(DataManager::addSale(saleToday(1500, 2500, false)));
        // Nine units would put this product above the charger's three if repair parts were ranked.
        Sale forRepair = saleToday(8000, 12000, true);
        forRepair.productId = 4;
        forRepair.quantity = 9;
        TestTasks::run(DataManager::addSale(forRepair));

        DashboardScreenState state;
        checkModelContract(state.lowStock());
        checkModelContract(state.bestSellers());
        TestTasks::run(state.loadData());
        QVERIFY(!state.isStockLoading());
        // The limit is inclusive: the product with 2 left is listed, the one with 3 is not.
        QCOMPARE(state.lowStockThreshold(), 2);
        QCOMPARE(state.lowStockCount(), 3);
        QStringList low;
        for (const QVariant &row : modelRows(*state.lowStock()))
            low << row.toMap().value(u"name"_s).toString() + u' ' + row.toMap().value(u"quantityText"_s).toString();
        // Emptiest first, unlike the order of insertion, so the sorting is tested too.
        QCOMPARE(low, (QStringList{u"none left 0"_s, u"one left 1"_s, u"two left 2"_s}));
        QVERIFY(modelRow(*state.lowStock(), 0).value(u"outOfStock"_s).toBool());

        // The part taken for a repair is no best seller.
        const QVariantList best = modelRows(*state.bestSellers());
        QCOMPARE(best.size(), 2);
        QCOMPARE(best[0].toMap().value(u"name"_s), u"شاحن سريع 20W"_s);
        QCOMPARE(best[0].toMap().value(u"unitsText"_s), u"3"_s);
        // Revenue is price times quantity: 1500 × 3 = 4500.
        QCOMPARE(bare(best[0].toMap().value(u"revenueText"_s).toString()), u"4500.00 د.ج"_s);
        QCOMPARE(best[1].toMap().value(u"units"_s), 1);

        PrivacyMode::instance()->setHideProfits(true);
        // The rows mask money without another load, and unit counts stay readable.
        QCOMPARE(modelRow(*state.bestSellers(), 0).value(u"revenueText"_s), u"********"_s);
        QCOMPARE(modelRow(*state.bestSellers(), 0).value(u"unitsText"_s), u"3"_s);
    }
};

QTEST_GUILESS_MAIN(TestDashboardScreenState)
#include "tst_dashboard_screen_state.moc"
