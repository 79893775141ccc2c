/*
 * Checks the shop's money from single sums up to a whole day: sharing a reduction, matching
 * payments, selling baskets, the cash drawer, returns, customer accounts, exports and files
 * written by the previous version. Most database tests build a Shop, which gives three products
 * with fixed ids, stock and prices, then record a basket made by threeLines() through DataManager
 * and read tickets, stock, movements and reports back. The expected figures are worked out by hand
 * from those prices, so changing a price or a stock in the helpers changes results throughout.
 * Where amounts could differ in the last binary digit, they are compared in cents.
 */
#include "data_error.h"
#include "data_manager.h"
#include "money.h"
#include "older_files.h"
#include "test_database.h"

#include <QTest>

using Money::PaymentPart;

namespace
{

// Takes the same text form that the SQL in these tests writes into the date columns, so inserted
// rows and recorded ones fall on comparable times.
Moment at(const char *text)
{
    return Moment::fromText(QString::fromLatin1(text));
}

// A fresh file without its seed rows and three products: a phone, a case and a
// charger (purchase 1000, 100 and 50).
struct Shop : TestDatabase {
    qint64 phone = 0, cover = 0, charger = 0;
    Shop()
    {
        // Called for its effect, not its result: the first use of DataManager creates the tables
        // and the seed rows that the next statement removes and replaces.
        TestTasks::run(DataManager::getProductsCount());
        // The ids are given explicitly, so they do not depend on how many seed rows came before.
        // The stock is 5 of each.
        exec(QStringLiteral("DELETE FROM products; DELETE FROM repairs; DELETE FROM sales;"
                            "INSERT INTO products (id, name, quantity, purchasePrice, sellingPrice, category) VALUES "
                            "(1, 'phone', 5, 1000, 1500, 'phones'), (2, 'case', 5, 100, 300, 'accessories'), "
                            "(3, 'charger', 5, 50, 200, 'accessories');"));
        phone = 1;
        cover = 2;
        charger = 3;
    }
    // Reads the stock from the database at each call. The id must exist, since the result is used
    // without a check.
    qint64 stockOf(qint64 id) const { return TestTasks::run(DataManager::getProductById(id))->quantity; }
};

// Takes what the unit cost, the listed price and the price asked; the last two differ only when
// the price was bargained.
BasketLine line(qint64 id, double purchase, double list, double price, qint64 quantity = 1)
{
    return {id, QStringLiteral("p%1").arg(id), purchase, list, price, quantity};
}

// Phone at 1400 (bargained from 1500), a case and a charger at list: 1900.
Basket threeLines(QList<PaymentPart> payments, const char *when = "2025-05-10T10:00:00.000")
{
    Basket b;
    b.lines = {line(1, 1000, 1500, 1400), line(2, 100, 300, 300), line(3, 50, 200, 200)};
    // The payments are taken as given. A caller that wants the sale accepted must make them add up
    // to 1900, or to the new total after changing the lines or the reduction.
    b.payments = std::move(payments);
    b.date = at(when);
    return b;
}

// Gives the kind of the error that the work throws. Work that throws nothing gives Storage, so a
// test must not expect Storage here: it could not tell that error from success.
DataError::Kind failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const DataError &error) {
        return error.kind();
    }
    return DataError::Kind::Storage;
}

} // namespace

// Each database test makes its own Shop or TestDatabase, so ticket numbers start at 1 and no
// drawer is open at the start of a test.
class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void reductionIsSharedToTheCent_data()
    {
        // Amounts and reductions are whole cents, so the expected shares are exact.
        QTest::addColumn<QList<qint64>>("amounts");
        QTest::addColumn<qint64>("reduction");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("even") << QList<qint64>{1000, 1000} << qint64(200) << QList<qint64>{900, 900};
        // 100 cents over three equal amounts is 33.33 each. Three times 33 leaves one cent over,
        // and the first amount takes it: 34, 33 and 33 off.
        QTest::newRow("thirds") << QList<qint64>{100, 100, 100} << qint64(100) << QList<qint64>{66, 67, 67};
        // The exact shares of 1001 are 750.75, 150.15 and 100.1. Rounded down they make 1000, and
        // the missing cent goes to the largest fraction, so the first amount loses 751.
        QTest::newRow("uneven prices") << QList<qint64>{150000, 30000, 20000} << qint64(1001)
                                       << QList<qint64>{149249, 29850, 19900};
        // The shares are all below one cent, and the largest, 334 of 1000, takes the whole cent.
        QTest::newRow("one cent over many") << QList<qint64>{333, 333, 334} << qint64(1) << QList<qint64>{333, 333, 333};
        QTest::newRow("nothing off") << QList<qint64>{5, 7} << qint64(0) << QList<qint64>{5, 7};
        QTest::newRow("everything off") << QList<qint64>{5, 7} << qint64(12) << QList<qint64>{0, 0};
        // An amount of 0 has no share to give, so the whole reduction falls on the other one and
        // nothing goes negative.
        QTest::newRow("a free unit") << QList<qint64>{0, 999} << qint64(10) << QList<qint64>{0, 989};
    }
    void reductionIsSharedToTheCent()
    {
        QFETCH(QList<qint64>, amounts);
        QFETCH(qint64, reduction);
        QFETCH(QList<qint64>, expected);
        const auto shared = Money::shareReduction(amounts, reduction);
        // The function gives an optional, which is empty for a refused reduction, so this check
        // must come before the value is read.
        QVERIFY(shared);
        QCOMPARE(*shared, expected);
        qint64 before = 0, after = 0;
        // Besides the exact result, two rules are checked on each row: no amount grows, and the
        // amounts together lose exactly the reduction.
        for (qsizetype i = 0; i < amounts.size(); ++i) {
            before += amounts[i];
            after += (*shared)[i];
            QVERIFY((*shared)[i] <= amounts[i]);
        }
        QCOMPARE(before - after, reduction);
    }

    void impossibleReductionsAreRefused()
    {
        QVERIFY(!Money::shareReduction({}, 0));
        QVERIFY(!Money::shareReduction({100}, 101));
        QVERIFY(!Money::shareReduction({100}, -1));
        // The sum of 5 would cover the reduction of 1; it is the negative amount itself that is
        // refused.
        QVERIFY(!Money::shareReduction({-5, 10}, 1));
    }

    void splitPaymentsMustAddUp_data()
    {
        QTest::addColumn<QList<PaymentPart>>("parts");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("pays");
        QTest::newRow("cash only") << QList<PaymentPart>{{Money::cash, 1900}} << 1900.0 << true;
        QTest::newRow("cash and card") << QList<PaymentPart>{{Money::cash, 1000}, {Money::card, 900}} << 1900.0 << true;
        // In cents the parts are 10 + 20 + 3 = 33. In doubles 0.1 + 0.2 is already not exactly
        // 0.3, so the comparison must not rest on adding the parts as they come.
        QTest::newRow("cents of three") << QList<PaymentPart>{{Money::cash, 0.1}, {Money::card, 0.2}, {Money::mobile, 0.03}}
                                        << 0.33 << true;
        QTest::newRow("a cent short") << QList<PaymentPart>{{Money::cash, 1000}, {Money::card, 899.99}} << 1900.0 << false;
        QTest::newRow("too much") << QList<PaymentPart>{{Money::cash, 2000}} << 1900.0 << false;
        // The sum is right in this row and the next. They fail because a part must be more than
        // zero, so a matching total alone is not enough.
        QTest::newRow("a zero part") << QList<PaymentPart>{{Money::cash, 1900}, {Money::card, 0}} << 1900.0 << false;
        QTest::newRow("a negative part") << QList<PaymentPart>{{Money::cash, 2000}, {Money::card, -100}} << 1900.0
                                         << false;
        QTest::newRow("unknown method") << QList<PaymentPart>{{QStringLiteral("cheque"), 1900}} << 1900.0 << false;
        // An empty list does not pay even a total of 0.
        QTest::newRow("nothing") << QList<PaymentPart>{} << 0.0 << false;
    }
    void splitPaymentsMustAddUp()
    {
        QFETCH(QList<PaymentPart>, parts);
        QFETCH(double, total);
        QFETCH(bool, pays);
        QCOMPARE(Money::paysExactly(parts, total), pays);
    }

    void basketIsOneTicketOfItsUnits()
    {
        Shop shop;
        // The payments match the total after the reduction: 1400 + 2 * 300 + 200 = 2200, less
        // 400.01, is 1799.99.
        Basket b = threeLines({{Money::cash, 1000}, {Money::card, 799.99}});
        b.lines[1].quantity = 2; // two cases: 2200 before the reduction
        // The phone's share is about 254.55, which leaves it near 1145.45. That is still above its
        // cost of 1000, so the basket needs no leave to sell below cost.
        b.reduction = 400.01;
        const Ticket ticket = TestTasks::run(DataManager::recordBasket(b));
        QCOMPARE(ticket.number, 1);
        // A line with quantity 2 becomes two ticket lines, so the three basket lines give four:
        // the phone, two cases and the charger.
        QCOMPARE(ticket.lines.size(), 4);
        QCOMPARE(ticket.total, 1799.99);
        // The prices paid per unit are rounded to cents, and their sum must still meet the ticket
        // total exactly. Adding in cents keeps binary rounding out of the check.
        qint64 paid = 0;
        for (const TicketLine &l : ticket.lines)
            paid += Money::toCents(l.pricePaid);
        QCOMPARE(paid, Money::toCents(1799.99));
        QCOMPARE(ticket.payments.size(), 2);
        // Each unit is a sale row at the price paid, its profit on that price.
        const QList<Sale> sales = TestTasks::run(DataManager::getSalesByDate(at("2025-05-10T12:00:00.000")));
        QCOMPARE(sales.size(), 4);
        for (const Sale &s : sales) {
            QCOMPARE(s.quantity, 1);
            // The selling price in the sale row is the reduced one, not the list price, so the
            // profit already carries the unit's share of the reduction.
            QCOMPARE(Money::toCents(s.profit), Money::toCents(s.sellingPrice) - Money::toCents(s.purchasePrice));
        }
        QCOMPARE(shop.stockOf(shop.phone), 4);
        QCOMPARE(shop.stockOf(shop.cover), 3);
        const Report day = TestTasks::run(DataManager::getCompleteDailyReport(at("2025-05-10T12:00:00.000")));
        QCOMPARE(Money::toCents(day.productRevenue), Money::toCents(1799.99));
        // The next basket takes the next number.
        QCOMPARE(TestTasks::run(DataManager::recordBasket(threeLines({{Money::cash, 1900}}))).number, 2);
    }

    void refusedBasketsWriteNothing_data()
    {
        // The number picks the case in the switch below, where an accepted basket is spoiled in
        // one way. The other figures are kept consistent, so the expected kind can come only from
        // that one fault.
        QTest::addColumn<int>("fault");
        QTest::addColumn<DataError::Kind>("kind");
        QTest::newRow("payments short") << 0 << DataError::Kind::PaymentMismatch;
        QTest::newRow("on account without a customer") << 1 << DataError::Kind::PaymentMismatch;
        QTest::newRow("below cost without leave") << 2 << DataError::Kind::BelowCost;
        QTest::newRow("reduction takes it below cost") << 3 << DataError::Kind::BelowCost;
        QTest::newRow("last line out of stock") << 4 << DataError::Kind::OutOfStock;
        QTest::newRow("a product gone") << 5 << DataError::Kind::ProductNotFound;
    }
    void refusedBasketsWriteNothing()
    {
        QFETCH(int, fault);
        QFETCH(DataError::Kind, kind);
        Shop shop;
        Basket b = threeLines({{Money::cash, 1900}});
        switch (fault) {
        case 0:
            // Pays 1800 of the 1900.
            b.payments = {{Money::cash, 1000}, {Money::card, 800}};
            break;
        case 1:
            // The amount is right, but the basket has no customer whose account could take it.
            b.payments = {{Money::account, 1900}};
            break;
        case 2:
            // 900 is under the purchase price of 1000. The payment drops to 900 + 300 + 200 =
            // 1400, so it is not the payments that fail.
            b.lines[0].price = 900;
            b.payments = {{Money::cash, 1400}};
            break;
        case 3:
            // The phone's share is 800 * 1400 / 1900, about 589.47, which leaves it near 810.53.
            b.reduction = 800; // the phone's share takes it under 1000
            b.payments = {{Money::cash, 1100}};
            break;
        case 4:
            // Six chargers with five in stock make 1400 + 300 + 1200 = 2900. The lines before this
            // one could be sold, so a basket written line by line without being undone would leave
            // their stock changed.
            b.lines[2].quantity = 6;
            b.payments = {{Money::cash, 2900}};
            break;
        case 5:
            // No product has id 99. The prices stay as they are, so the 1900 in cash still
            // matches.
            b.lines[2].productId = 99;
            break;
        }
        QCOMPARE(failureOf([&] { TestTasks::run(DataManager::recordBasket(b)); }), kind);
        // A refused basket must leave no trace at all: stock, sale rows, money movements and the
        // ticket are checked in turn.
        QCOMPARE(shop.stockOf(shop.phone), 5);
        QCOMPARE(shop.stockOf(shop.cover), 5);
        QVERIFY(TestTasks::run(DataManager::getSalesByDate(b.date)).isEmpty());
        QVERIFY(TestTasks::run(DataManager::getMoneyMovements({})).isEmpty());
        QVERIFY(!TestTasks::run(DataManager::getTicketByNumber(1)));
    }

    void belowCostWithLeaveIsSold()
    {
        Shop shop;
        Basket b = threeLines({{Money::cash, 1400}});
        b.lines[0].price = 900;
        // The same prices as the refused case above; this flag alone makes the difference.
        b.belowCostAllowed = true;
        const Ticket ticket = TestTasks::run(DataManager::recordBasket(b));
        QCOMPARE(ticket.lines.first().pricePaid, 900.0);
        QCOMPARE(ticket.lines.first().listPrice, 1500.0);
        const QList<Sale> sales = TestTasks::run(DataManager::getSalesByDate(b.date));
        // The order of the sales is not relied on, so the loop looks for the phone's row with its
        // loss of 900 - 1000 = -100.
        bool lossFound = false;
        for (const Sale &s : sales)
            lossFound = lossFound || (s.productId == shop.phone && s.profit == -100.0);
        QVERIFY(lossFound);
    }

    void expectedCashCountsEveryMovement()
    {
        Shop shop;
        // Inserted directly and wholly unpaid, so what the repair shows as paid at the end comes
        // from the two payRepair calls.
        shop.exec(QStringLiteral("INSERT INTO repairs (id, customerName, customerPhone, phoneType, reason, totalPrice, "
                            "paidAmount, remainingAmount, date) VALUES (1, 'c', '0', 'p', 'r', 500, 0, 500, "
                            "'2025-05-10T09:00:00.000')"));
        // Opened before the first sale with 200 already in it. That amount is part of the cash
        // expected at the close but not of the cash sales.
        const DrawerSession open = TestTasks::run(DataManager::openDrawer(200, at("2025-05-10T08:00:00.000")));
        // Cash in: 1000 of a split ticket, a single sale of 300, 150 of a repair
        // and 250 on an account; card and transfer money never reach the drawer.
        const Ticket ticket =
            TestTasks::run(DataManager::recordBasket(threeLines({{Money::cash, 1000}, {Money::card, 900}})));
        // Sold with recordSale and not as a basket. It still counts as a cash sale and as a
        // ticket, which is why two tickets are expected below.
        Sale single{std::nullopt, shop.cover, QStringLiteral("case"), 100, 300, 200, at("2025-05-10T11:00:00.000"), 1, false};
        TestTasks::run(DataManager::recordSale(single, *TestTasks::run(DataManager::getProductById(shop.cover))));
        TestTasks::run(DataManager::payRepair(1, 150, Money::cash, at("2025-05-10T12:00:00.000")));
        TestTasks::run(DataManager::payRepair(1, 50, Money::transfer, at("2025-05-10T12:05:00.000")));
        TestTasks::run(DataManager::payOnAccount(7, 250, Money::cash, at("2025-05-10T13:00:00.000")));
        // Cash out: the charger returned in cash (200), a payout of 80.
        qint64 chargerSale = 0;
        // A return works on a sale row, so the charger's sale id is looked up on the ticket line
        // first.
        for (const TicketLine &l : ticket.lines)
            if (l.productId == shop.charger)
                chargerSale = l.saleId;
        // Only the id, the product and the quantity are filled in. The amount given back must come
        // from the stored sale, as this object has no price.
        Sale charger;
        charger.id = chargerSale;
        charger.productId = shop.charger;
        charger.quantity = 1;
        TestTasks::run(DataManager::returnSale(charger));
        TestTasks::run(DataManager::payout(80, QStringLiteral("coffee"), at("2025-05-10T15:00:00.000")));

        const DrawerFigures f = TestTasks::run(DataManager::getDrawerFigures(open.id));
        // 1000 of the split ticket and 300 of the single sale; the 900 by card is left out.
        QCOMPARE(f.cashSales, 1300.0);
        QCOMPARE(f.cashRepairs, 150.0);
        QCOMPARE(f.cashAccountPayments, 250.0);
        QCOMPARE(f.cashRefunds, 200.0);
        QCOMPARE(f.cashPayouts, 80.0);
        // 200 + 1300 + 150 + 250 - 200 - 80 = 1620, the figure that the close below is measured
        // against.
        QCOMPARE(f.expectedCash(), 200 + 1300 + 150 + 250 - 200 - 80.0);
        QCOMPARE(f.methodTotal(Money::card), 900.0);
        QCOMPARE(f.methodTotal(Money::transfer), 50.0);
        QCOMPARE(f.tickets, 2);
        // 150 in cash and 50 by transfer. The method decides whether money reaches the drawer, not
        // whether the repair counts as paid.
        QCOMPARE(TestTasks::run(DataManager::getRepairs(std::nullopt, 0)).first().paidAmount, 200.0);
        // The charger's 200 is no longer among the accessories.
        QCOMPARE(f.perCategory, (QList<std::pair<QString, double>>{{QStringLiteral("accessories"), 600.0},
                                                                  {QStringLiteral("phones"), 1400.0}}));

        // Counted 3 short: kept as typed, the difference kept with it.
        const DrawerSession closed =
            TestTasks::run(DataManager::closeDrawer(open.id, QStringLiteral("1 617"), 1617, at("2025-05-10T20:00:00.000")));
        // The difference is the counted amount less the expected one, 1617 - 1620 = -3, so a
        // shortage is negative. The typed text is kept with its space beside the number.
        QCOMPARE(closed.expected, 1620.0);
        QCOMPARE(closed.counted, QStringLiteral("1 617"));
        QCOMPARE(closed.countedAmount, 1617.0);
        QCOMPARE(closed.difference, -3.0);
        QVERIFY(!closed.isOpen());

        // A second close changes nothing; a sale after the close is the next
        // session's, and selling goes on.
        QCOMPARE(failureOf([&] {
                     TestTasks::run(DataManager::closeDrawer(open.id, QStringLiteral("0"), 0, at("2025-05-10T21:00:00.000")));
                 }),
                 DataError::Kind::DrawerClosed);
        // Recorded while no drawer is open. The closed session must stay at 1620, and the next one
        // must take this sale over.
        TestTasks::run(DataManager::recordBasket(threeLines({{Money::cash, 1900}}, "2025-05-10T21:30:00.000")));
        QCOMPARE(TestTasks::run(DataManager::getDrawerFigures(open.id)).expectedCash(), 1620.0);
        const DrawerSession next = TestTasks::run(DataManager::openDrawer(100, at("2025-05-11T08:00:00.000")));
        // The opening 100 plus the 1900 sold the evening before, between the two sessions.
        QCOMPARE(TestTasks::run(DataManager::getDrawerFigures(next.id)).expectedCash(), 2000.0);
        QCOMPARE(failureOf([&] { TestTasks::run(DataManager::openDrawer(0, at("2025-05-11T09:00:00.000"))); }),
                 DataError::Kind::DrawerOpen);
        const QList<DrawerSession> history = TestTasks::run(DataManager::getDrawerSessions());
        QCOMPARE(history.size(), 2);
        // The newest session comes first, so the one closed 3 short is last.
        QCOMPARE(history.last().difference, -3.0);
        // The day's totals per method hold every movement of the day (the
        // return is dated when it was made, today).
        const DrawerFigures day = TestTasks::run(DataManager::getDayMoney(at("2025-05-10T12:00:00.000")));
        // Days go by the date of the movement and sessions by the drawer. So the refund of 200
        // that lowered the session's cash is missing here, while the 1900 sold after the close is
        // included.
        QCOMPARE(day.methodTotal(Money::cash), 1300 + 150 + 250 - 80 + 1900.0);
        QCOMPARE(day.methodTotal(Money::card), 900.0);
    }

    void returnOfOneLineGivesBackThatLine_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("givenBackBy");
        // An empty method means cash, even though most of this ticket was paid by card.
        QTest::newRow("cash by default") << QString() << Money::cash;
        // "ticket" gives the money back by the ticket's own method. On a ticket paid in two ways
        // that is card here, the first part and the larger one.
        QTest::newRow("the ticket's method") << QStringLiteral("ticket") << Money::card;
        QTest::newRow("named") << Money::mobile << Money::mobile;
    }
    void returnOfOneLineGivesBackThatLine()
    {
        QFETCH(QString, method);
        QFETCH(QString, givenBackBy);
        Shop shop;
        // Three lines paid 1200 by card and 700 in cash.
        const Ticket ticket =
            TestTasks::run(DataManager::recordBasket(threeLines({{Money::card, 1200}, {Money::cash, 700}})));
        // The case is the middle line, so the checks can show that the lines on both sides of it
        // stay sold.
        const TicketLine cover = ticket.lines[1];
        Sale sale;
        sale.id = cover.saleId;
        sale.productId = cover.productId;
        sale.quantity = 1;
        TestTasks::run(DataManager::returnSale(sale, method));
        QCOMPARE(shop.stockOf(shop.cover), 5);
        QCOMPARE(shop.stockOf(shop.phone), 4);
        // The ticket keeps its three lines and marks the returned one, while the day's sales drop
        // to two. The paper record and the sales figures are deliberately different here.
        const Ticket after = *TestTasks::run(DataManager::getTicketByNumber(ticket.number));
        QCOMPARE(after.lines.size(), 3);
        QVERIFY(after.lines[1].returned);
        QVERIFY(!after.lines[0].returned && !after.lines[2].returned);
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(ticket.date)).size(), 2);
        const QList<MoneyMovement> moves = TestTasks::run(DataManager::getMoneyMovements({}));
        // The two payments of the ticket and one refund. The refund is a new movement with a
        // negative amount and the ticket's number; the first payments are not changed.
        QCOMPARE(moves.size(), 3);
        QCOMPARE(moves.last().kind, Money::refundKind);
        QCOMPARE(moves.last().method, givenBackBy);
        QCOMPARE(moves.last().amount, -300.0);
        QCOMPARE(moves.last().ticketNumber, ticket.number);
    }

    void balanceFollowsAccountAndRepairs()
    {
        Shop shop;
        Customer regular;
        regular.name = QStringLiteral("Karim");
        regular.phone = QStringLiteral("0555 12 34 56");
        regular.creditLimit = 2500;
        const qint64 id = TestTasks::run(DataManager::addCustomer(regular, QStringLiteral("213")));
        // The repair has the phone number without the spaces the customer's has. The balance of
        // 300 after linking shows that both were taken as the same customer and that the unpaid
        // rest counts as owed.
        shop.exec(QStringLiteral("INSERT INTO repairs (id, customerName, customerPhone, phoneType, reason, totalPrice, "
                                 "paidAmount, remainingAmount, date) VALUES (1, 'Karim', '0555123456', 'p', 'r', 800, "
                                 "500, 300, '2025-05-09T09:00:00.000')"));
        TestTasks::run(DataManager::linkRepair(1, QStringLiteral("Karim"), QStringLiteral("0555123456"), QString(),
                                               false, QStringLiteral("213")));
        QCOMPARE(TestTasks::run(DataManager::getCustomerBalance(id)), 300.0);

        // 1900 of which 1400 on account, then 600 paid on account by card.
        Basket b = threeLines({{Money::cash, 500}, {Money::account, 1400}});
        // The part on account needs a customer; the refused baskets above show the same payment
        // failing without one.
        b.customerId = id;
        const Ticket ticket = TestTasks::run(DataManager::recordBasket(b));
        TestTasks::run(DataManager::payOnAccount(id, 600, Money::card, at("2025-05-11T10:00:00.000")));
        // The repair's 300, plus the 1400 put on account, less the 600 paid. The 500 paid in cash
        // never becomes a debt.
        QCOMPARE(TestTasks::run(DataManager::getCustomerBalance(id)), 300 + 1400 - 600.0);
        // A payment on account is money in, not revenue again.
        QCOMPARE(TestTasks::run(DataManager::getCompleteDailyReport(at("2025-05-11T12:00:00.000"))).productRevenue, 0.0);

        // Past the limit (1100 owed, 2500 allowed): refused without the
        // owner's leave, sold with it.
        Basket more = threeLines({{Money::account, 1900}}, "2025-05-12T10:00:00.000");
        more.customerId = id;
        QCOMPARE(failureOf([&] { TestTasks::run(DataManager::recordBasket(more)); }), DataError::Kind::CreditLimit);
        // The same basket goes through once this is set. That also shows that the refused attempt
        // left nothing behind, since the balance ends at 1100 + 1900 = 3000.
        more.creditLimitAllowed = true;
        TestTasks::run(DataManager::recordBasket(more));
        QCOMPARE(TestTasks::run(DataManager::getCustomerBalance(id)), 3000.0);

        // The statement: each line with its running balance, oldest first.
        const AccountStatement statement = TestTasks::run(DataManager::getAccountStatement(id));
        QCOMPARE(statement.balance, 3000.0);
        QList<double> running;
        for (const AccountLine &line : statement.lines)
            running.append(line.balance);
        // The repair starts at 300, the first ticket adds 1400, the payment takes 600 off and the
        // second ticket adds 1900. The last running balance must equal the statement's own
        // balance.
        QCOMPARE(running, (QList<double>{300, 1700, 1100, 3000}));
        QCOMPARE(statement.lines[1].ticketNumber, ticket.number);
        QCOMPARE(statement.lines[2].method, Money::card);
        // There is one customer here, so the shop's total owed is that customer's balance.
        QCOMPARE(TestTasks::run(DataManager::getTotalOwed()), 3000.0);
    }

    void paymentsAndClosesExportOverTheirSpan()
    {
        Shop shop;
        const DrawerSession open = TestTasks::run(DataManager::openDrawer(100, at("2025-05-10T08:00:00.000")));
        TestTasks::run(DataManager::recordBasket(threeLines({{Money::cash, 1000}, {Money::card, 900}})));
        TestTasks::run(DataManager::recordBasket(threeLines({{Money::transfer, 1900}}, "2025-05-12T10:00:00.000")));
        // The expected cash is 100 + 1000 = 1100, as card and transfer stay out of it. The count
        // of 1097.5 is therefore 2.5 short.
        TestTasks::run(DataManager::closeDrawer(open.id, QStringLiteral("1 097,50"), 1097.5, at("2025-05-10T20:00:00.000")));
        DataExport::CsvStyle style;
        style.headers = {QStringLiteral("a"), QStringLiteral("b")};
        const QString payments = shop.dir() + QStringLiteral("/payments.csv");
        const QString closes = shop.dir() + QStringLiteral("/closes.csv");
        // Runs from midnight to the next midnight, so it takes in the first basket and leaves out
        // the one of May 12.
        const DataExport::Span tenth{QStringLiteral("2025-05-10T00:00:00.000"), QStringLiteral("2025-05-11T00:00:00.000")};
        // The result is the number of rows written: the two payment parts of the first basket. The
        // closes use an empty span, which sets no bounds.
        QCOMPARE(TestTasks::run(DataManager::exportPaymentsCsv(payments, tenth, style)), 2);
        QCOMPARE(TestTasks::run(DataManager::exportClosesCsv(closes, {}, style)), 1);
        // Row 0 is the header line, so the data starts at row 1.
        const QList<QByteArray> rows = bytesOf(payments).split('\n');
        QVERIFY2(rows[1].startsWith("2025-05-10 10:00:00,\"sale\",\"cash\",1000.0,1,,"), rows[1].constData());
        QVERIFY2(rows[2].startsWith("2025-05-10 10:00:00,\"sale\",\"card\",900.0,1,,"), rows[2].constData());
        // The columns are opening time, closing time, opening amount, expected, counted as typed,
        // and difference. The typed text holds a comma and must be quoted, or it would split into
        // two columns.
        QVERIFY(bytesOf(closes).contains("2025-05-10 08:00:00,2025-05-10 20:00:00,100.0,1100.0,\"1 097,50\",-2.5"));
    }

    void previousVersionFileKeepsItsReports()
    {
        // A file the previous version wrote: sales at list price, repairs, no
        // money tables. Its figures read the same once this version opens it.
        TestDatabase db;
        // This must run before the first DataManager call, so the tables exist in their older form
        // when the file is opened. Shop cannot be used here because it lets DataManager create the
        // file.
        QVERIFY(db.exec(QStringLiteral(
            "CREATE TABLE products (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, quantity INTEGER NOT NULL, "
            "purchasePrice REAL NOT NULL, sellingPrice REAL NOT NULL, barcode TEXT, category TEXT NOT NULL, "
            "paidAmount REAL DEFAULT 0.0, remainingAmount REAL DEFAULT 0.0);"
            "CREATE TABLE repairs (id INTEGER PRIMARY KEY AUTOINCREMENT, customerName TEXT NOT NULL, "
            "customerPhone TEXT NOT NULL, phoneType TEXT NOT NULL, reason TEXT NOT NULL, notes TEXT, "
            "totalPrice REAL NOT NULL, paidAmount REAL NOT NULL, remainingAmount REAL NOT NULL, date TEXT NOT NULL, "
            "isCompleted INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE sales (id INTEGER PRIMARY KEY AUTOINCREMENT, productId INTEGER NOT NULL, productName TEXT "
            "NOT NULL, purchasePrice REAL NOT NULL, sellingPrice REAL NOT NULL, profit REAL NOT NULL, date TEXT NOT "
            "NULL, quantity INTEGER NOT NULL, isForRepair INTEGER DEFAULT 0);"
            "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, category) VALUES ('a', 3, 800, 1500, "
            "'accessories');"
            "INSERT INTO sales (productId, productName, purchasePrice, sellingPrice, profit, date, quantity, "
            "isForRepair) VALUES (1, 'a', 800, 1500, 700, '2025-03-01T10:00:00.000', 2, 0), "
            "(1, 'a', 800, 1500, 0, '2025-03-01T11:00:00.000', 1, 1), "
            "(1, 'a', 800, 1450.5, 650.5, '2025-03-02T09:00:00.000', 1, 0);"
            "INSERT INTO repairs (customerName, customerPhone, phoneType, reason, totalPrice, paidAmount, "
            "remainingAmount, date) VALUES ('x', '1', 'p', 'r', 900, 400, 500, '2025-03-01T12:00:00.000');"
            "PRAGMA user_version = 6;")));
        const Report day = TestTasks::run(DataManager::getCompleteDailyReport(at("2025-03-01T00:00:00.000")));
        // Two units at 1500. The sale marked as used for a repair is left out of the revenue, and
        // its 800 is left out of the capital below.
        QCOMPARE(day.productRevenue, 3000.0);
        // The profit column holds the profit of one unit, so 700 counts twice.
        QCOMPARE(day.productProfit, 1400.0);
        QCOMPARE(day.productCapital, 1600.0);
        // The 400 paid so far on the repair, not its total of 900.
        QCOMPARE(day.repairProfit, 400.0);
        const Report span =
            TestTasks::run(DataManager::getPeriodReport(at("2025-03-01T00:00:00.000"), at("2025-04-01T00:00:00.000")));
        QCOMPARE(span.productRevenue, 4450.5);
        // 1400 + 650.5 from the sales and 400 from the repair.
        QCOMPARE(span.totalProfit, 2450.5);
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(at("2025-03-02T00:00:00.000"))).first().sellingPrice, 1450.5);
        // The money tables were added; the file's version is unchanged.
        QVERIFY(db.exec(QStringLiteral("SELECT COUNT(*) FROM tickets; SELECT COUNT(*) FROM drawer_sessions")));
        // Opens the upgraded file a second time; the added tables must not change the figures on a
        // later start either.
        db.reopen();
        QCOMPARE(TestTasks::run(DataManager::getPeriodReport(at("2025-03-01T00:00:00.000"),
                                                             at("2025-04-01T00:00:00.000")))
                     .totalProfit,
                 2450.5);
    }
};

// Builds a main() without a graphical application; these tests need only the event loop and the
// database.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
