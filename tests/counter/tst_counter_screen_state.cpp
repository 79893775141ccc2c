/*
 * Runs the counter's state object against a seeded database: scans fill the basket, a payment is
 * checked, pay() records the sale, and the stored ticket is read back through DataManager to
 * compare it with the basket. Scans and successful payments finish later, on the event loop, so
 * the tests wait with QTRY_COMPARE before they go on. Each test body opens its own TestDatabase,
 * while the owner's password is stored once for the whole run.
 */
#include "counter_screen_state.h"
#include "data_manager.h"
#include "privacy_password.h"
#include "test_database.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The counter over the seed products: the charger (BAR100002) costs 800 and
// sells at 1500, the earphones (BAR100003) cost 1200 and sell at 2200.
class TestCounterScreenState : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // Must come before store(), so that a configuration path looked up from here on falls in
        // the temporary folder.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QVERIFY(PrivacyPassword::store(QStringLiteral("owner-secret")));
    }

    void scansFillTheBasketAndSplitPaymentsMustAddUp()
    {
        TestDatabase db;
        CounterScreenState counter;
        counter.addScan(QStringLiteral("BAR100002"));
        QTRY_COMPARE(counter.lines().size(), 1);
        counter.addScan(QStringLiteral("BAR100002"));
        counter.addScan(QStringLiteral("BAR100003"));
        // Three scans but two lines: the second charger raises the quantity of its line.
        QTRY_COMPARE(counter.lines().size(), 2);
        QCOMPARE(counter.lines().first().toMap().value(QStringLiteral("quantity")).toString(), QStringLiteral("2"));
        // 2 x 1500 + 2200 = 5200; the reduction of 200 then leaves 5000.
        QCOMPARE(counter.total(), 5200.0);
        counter.setReduction(QStringLiteral("200"));
        QCOMPARE(counter.total(), 5000.0);
        // An empty text means accepted: 3000 in cash leaves 2000 for the card. One hundredth above
        // the total is refused, as is an amount that is no number.
        QVERIFY(counter.checkPayment(QStringLiteral("cash"), QStringLiteral("3000"), QStringLiteral("card")).isEmpty());
        QVERIFY(!counter.checkPayment(QStringLiteral("cash"), QStringLiteral("5000.01"), QStringLiteral("card")).isEmpty());
        QVERIFY(!counter.checkPayment(QStringLiteral("cash"), QStringLiteral("abc"), QStringLiteral("card")).isEmpty());

        QSignalSpy paid(&counter, &CounterScreenState::paid);
        counter.pay(QStringLiteral("cash"), QStringLiteral("3000"), QStringLiteral("card"));
        QTRY_COMPARE(paid.count(), 1);
        QVERIFY(counter.lines().isEmpty());
        const auto ticket = TestTasks::run(DataManager::getTicketByNumber(counter.lastTicketNumber()));
        QVERIFY(ticket);
        // The basket's line of two chargers counts as two here, plus one for the earphones.
        QCOMPARE(ticket->lines.size(), 3);
        QCOMPARE(ticket->payments.size(), 2);
        QCOMPARE(ticket->total, 5000.0);
    }

    // Below the purchase price: the reason asked, a wrong password refused,
    // the owner's password sells.
    void belowCostNeedsTheOwnersPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sold");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("wrong") << QStringLiteral("guess") << false;
        QTest::newRow("the owner's") << QStringLiteral("owner-secret") << true;
    }
    void belowCostNeedsTheOwnersPassword()
    {
        QFETCH(QString, password);
        QFETCH(bool, sold);
        TestDatabase db;
        CounterScreenState counter;
        counter.addScan(QStringLiteral("BAR100002"));
        QTRY_COMPARE(counter.lines().size(), 1);
        // 700 is under the charger's cost of 800.
        counter.setPrice(0, QStringLiteral("700"));
        QVERIFY(counter.belowCost());
        QSignalSpy asked(&counter, &CounterScreenState::passwordNeeded);
        QSignalSpy paid(&counter, &CounterScreenState::paid);
        counter.pay(QStringLiteral("cash"), QString(), QString(), password);
        if (sold) {
            QTRY_COMPARE(paid.count(), 1);
            QCOMPARE(asked.count(), 0);
            const auto ticket = TestTasks::run(DataManager::getTicketByNumber(counter.lastTicketNumber()));
            QCOMPARE(ticket->lines.first().pricePaid, 700.0);
            QCOMPARE(ticket->lines.first().listPrice, 1500.0);
        } else {
            // Compared without waiting: passwordNeeded has to be emitted before pay() returns.
            QCOMPARE(asked.count(), 1);
            QVERIFY(!asked.first().first().toString().isEmpty());
            QCOMPARE(paid.count(), 0);
            QCOMPARE(counter.lines().size(), 1);
            // No ticket number 1 in a fresh database: the refused sale left nothing behind.
            QVERIFY(!TestTasks::run(DataManager::getTicketByNumber(1)));
        }
    }
};

QTEST_MAIN(TestCounterScreenState)
#include "tst_counter_screen_state.moc"
