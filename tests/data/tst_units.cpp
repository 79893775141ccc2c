// Devices by IMEI, customers and warranties at the data layer.
#include "customer.h"
#include "data_error.h"
#include "data_manager.h"
#include "imei.h"
#include "test_database.h"

#include <QTest>

namespace
{

// Digits only, without a plus, just as the code appears at the start of the normal phone keys.
const QString countryCode = QStringLiteral("213");
// The last digit is a Luhn check digit. Doubling every second digit and adding up the digits of
// the results gives 52 for the first fourteen, and the final 8 brings it to 60, a multiple of 10.
const QString validImei = QStringLiteral("490154203237518");
const QString otherImei = QStringLiteral("356938035643809");
// A valid code that no test manages to store. It serves as the good half of refused batches and as
// a device the shop never had.
const QString thirdImei = QStringLiteral("352099001761481");

Moment at(const char *text)
{
    return Moment::fromText(QString::fromLatin1(text));
}

// A database opened and emptied of its seed rows.
struct EmptyDatabase : TestDatabase {
    EmptyDatabase()
    {
        // The count itself is not used. The call is there to open the database, so that the seed
        // rows are in place before they are deleted; in the other order they could turn up
        // afterwards.
        TestTasks::run(DataManager::getProductsCount());
        exec(QStringLiteral("DELETE FROM products; DELETE FROM repairs; DELETE FROM sales;"));
    }
};

// An unsaved product of the phones category, with no id. Each one sold brings 42000 - 30000 =
// 12000 profit.
Product phone(const QString &name = QStringLiteral("Phone X"))
{
    Product p;
    p.name = name;
    p.category = Product::phones;
    p.purchasePrice = 30000;
    p.sellingPrice = 42000;
    return p;
}

// The product named `name`, as stored.
Product stored(const QString &name)
{
    const QList<Product> all = TestTasks::run(DataManager::getAllProducts({}, name));
    // value(0) gives a default Product when nothing matches, and that has no id. Callers
    // dereference the id, so the product has to be added first.
    return all.value(0);
}

// p must come from the database, because its id is dereferenced here. The sale itself gets no id;
// recordUnitSale returns that.
Sale saleOf(const Product &p, const Moment &date)
{
    Sale s;
    s.productId = *p.id;
    s.productName = p.name;
    s.purchasePrice = p.purchasePrice;
    s.sellingPrice = p.sellingPrice;
    s.profit = p.sellingPrice - p.purchasePrice;
    s.date = date;
    return s;
}

// Leaves the other two fields empty, the second IMEI among them.
NewUnit byImei(const QString &imei)
{
    return NewUnit{imei, {}, {}};
}

// Runs work and hands back the DataError it threw, so that a test can check both kind and detail.
// Exceptions of other types pass through.
template <typename F> DataError failure(F work)
{
    try {
        work();
    } catch (const DataError &error) {
        return error;
    }
    return DataError(DataError::Kind::Storage, QStringLiteral("no failure"));
}

// An unsaved repair of 3000 whose paid part follows from what remains: with 500 remaining, 2500 is
// paid. By default it is fully paid and not completed.
Repair repair(const QString &name, const QString &phoneNumber, const Moment &date, bool completed = false,
              double remaining = 0)
{
    Repair r;
    r.customerName = name;
    r.customerPhone = phoneNumber;
    r.phoneType = QStringLiteral("Phone X");
    r.reason = QStringLiteral("screen");
    r.totalPrice = 3000;
    r.paidAmount = 3000 - remaining;
    r.remainingAmount = remaining;
    r.date = date;
    r.isCompleted = completed;
    return r;
}

} // namespace

// The first two tests check plain rules without a database. The others each create their own
// EmptyDatabase, so nothing carries over from one to the next.
class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void imeiRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Imei::Fault>("fault");
        QTest::newRow("known valid") << validImei << Imei::Fault::None;
        QTest::newRow("spaces as printed") << QStringLiteral("49 015420 323751 8") << Imei::Fault::None;
        QTest::newRow("dashes and slash") << QStringLiteral("49-015420-323751/8") << Imei::Fault::None;
        // Other decimal digits count as digits, so a code typed on an Arabic keyboard passes.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٤٩٠١٥٤٢٠٣٢٣٧٥١٨") << Imei::Fault::None;
        QTest::newRow("14 digits") << validImei.left(14) << Imei::Fault::WrongLength;
        QTest::newRow("16 digits") << validImei + u'0' << Imei::Fault::WrongLength;
        QTest::newRow("a letter") << QStringLiteral("49015420323751A") << Imei::Fault::NotDigits;
        // This has letters and also the wrong length. The letters are reported first, which tells
        // a serial number from a mistyped IMEI.
        QTest::newRow("a serial") << QStringLiteral("F2LXK0ABHG7F") << Imei::Fault::NotDigits;
        // Separators are removed before the checks, so nothing is left and the fault is Empty, not
        // WrongLength.
        QTest::newRow("only separators") << QStringLiteral(" - ") << Imei::Fault::Empty;
        // The check digit catches every single digit typed wrong.
        for (int i = 0; i < 15; ++i) {
            // Nine wrong digits in each of 15 places make 135 rows. Changing the final 8 to 7, for
            // example, makes the check sum 59, which is not a multiple of 10.
            for (int d = 0; d <= 9; ++d) {
                QString changed = validImei;
                // The same digit would leave the code valid, so it is skipped.
                if (changed.at(i) == QChar(u'0' + d))
                    continue;
                changed[i] = QChar(u'0' + d);
                QTest::addRow("digit %d as %d", i + 1, d) << changed << Imei::Fault::BadCheckDigit;
            }
        }
    }
    void imeiRule()
    {
        QFETCH(QString, typed);
        QFETCH(Imei::Fault, fault);
        QCOMPARE(Imei::check(typed), fault);
    }

    // The key is the country code and the national number, digits only, without the leading 0.
    // "0555 12 34 56" loses its spaces and its 0 and gets 213 in front: 213555123456. One phone
    // has one key however it is typed.
    void phoneNormalForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::newRow("local with spaces") << QStringLiteral("0555 12 34 56") << QStringLiteral("213555123456");
        QTest::newRow("local with dashes") << QStringLiteral("0555-123-456") << QStringLiteral("213555123456");
        QTest::newRow("plus and code") << QStringLiteral("+213 555 123 456") << QStringLiteral("213555123456");
        QTest::newRow("00 and code") << QStringLiteral("00213555123456") << QStringLiteral("213555123456");
        QTest::newRow("code without plus") << QStringLiteral("213555123456") << QStringLiteral("213555123456");
        // The 0 in brackets is dropped although it comes after the country code and not at the
        // start.
        QTest::newRow("habitual (0)") << QStringLiteral("+213 (0)555 12 34 56") << QStringLiteral("213555123456");
        QTest::newRow("without the 0") << QStringLiteral("555123456") << QStringLiteral("213555123456");
        QTest::newRow("Arabic-Indic") << QStringLiteral("٠٥٥٥١٢٣٤٥٦") << QStringLiteral("213555123456");
        // A number with a plus keeps its own country code, and 213 is not put in front of it.
        QTest::newRow("another country") << QStringLiteral("+33 6 12 34 56 78") << QStringLiteral("33612345678");
        // Too short for a full number, so it is kept as typed, without a country code.
        QTest::newRow("short number kept") << QStringLiteral("1234") << QStringLiteral("1234");
        // Text without digits gives an empty key, so it identifies no customer.
        QTest::newRow("no digits") << QStringLiteral("n/a") << QString();
    }
    void phoneNormalForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QCOMPARE(Customer::normalPhone(typed, countryCode), key);
    }

    // A bad check digit or a code the shop has is refused with its reason,
    // and nothing of the batch is written; the stock is the units in stock.
    void addingUnitsRefusesBadAndTakenCodes()
    {
        EmptyDatabase db;
        TestTasks::run(DataManager::addProduct(phone()));
        const Product p = stored(QStringLiteral("Phone X"));
        // The product is tracked by unit even before it has any.
        QVERIFY(TestTasks::run(DataManager::isTracked(*p.id)));

        // The first code is validImei with dashes. The batches below repeat it without them, so
        // they are refused only if codes are compared in their cleaned form.
        const QList<qint64> ids = TestTasks::run(
            DataManager::addUnits(*p.id, {byImei(QStringLiteral("4901-5420-3237-518")), byImei(otherImei)}, 30000));
        QCOMPARE(ids.size(), 2);
        QCOMPARE(stored(p.name).quantity, 2);

        // named is the whole detail the error must carry: the code at fault and, if a stored unit
        // holds it, the name of that unit's product.
        struct Case {
            const char *what;
            QList<NewUnit> batch;
            DataError::Kind kind;
            QString named;
        };
        QString badDigit = thirdImei;
        // The first fourteen digits add up to 49, so the right check digit is 1 and a 2 fails.
        badDigit[14] = u'2';
        // In the first two batches a good code comes before the bad one. If units were written one
        // by one, the good one would remain and the count below would be 3.
        const QList<Case> cases = {
            {"bad check digit", {byImei(thirdImei), byImei(badDigit)}, DataError::Kind::BadImei, badDigit},
            {"held by a unit", {byImei(thirdImei), byImei(validImei)}, DataError::Kind::UnitTaken,
             validImei + QStringLiteral(": Phone X")},
            {"held as a second IMEI", {NewUnit{thirdImei, otherImei, {}}}, DataError::Kind::UnitTaken,
             otherImei + QStringLiteral(": Phone X")},
            {"twice in the batch", {byImei(thirdImei), byImei(thirdImei)}, DataError::Kind::UnitTaken, thirdImei},
            {"no code", {NewUnit{}}, DataError::Kind::BadImei, QString()},
        };
        for (const Case &c : cases) {
            const DataError error = failure([&] { TestTasks::run(DataManager::addUnits(*p.id, c.batch, 30000)); });
            QVERIFY2(error.kind() == c.kind, c.what);
            QVERIFY2(error.detail() == c.named, qPrintable(error.detail()));
            // Units and product quantity are both read again after each refusal, since either
            // could change without the other.
            QCOMPARE(TestTasks::run(DataManager::getUnits(*p.id, false)).size(), 2);
            QCOMPARE(stored(p.name).quantity, 2);
        }
    }

    // A unit sells once; the second sale names the first. Its return puts it
    // back in stock once.
    void unitSellsOnceAndReturnsOnce()
    {
        EmptyDatabase db;
        TestTasks::run(DataManager::addProduct(phone()));
        const Product p = stored(QStringLiteral("Phone X"));
        // Only the first unit is sold. The second stays in stock, so the refusals below concern
        // the unit and not an empty stock.
        const qint64 unit = TestTasks::run(DataManager::addUnits(*p.id, {byImei(validImei), byImei(otherImei)}, 0))
                                .first();

        const Sale sale = saleOf(p, at("2026-03-05T10:00:00.000"));
        const qint64 saleId = TestTasks::run(DataManager::recordUnitSale(sale, p, unit, std::nullopt));
        QCOMPARE(stored(p.name).quantity, 1);

        const DataError again =
            failure([&] { TestTasks::run(DataManager::recordUnitSale(sale, p, unit, std::nullopt)); });
        QCOMPARE(again.kind(), DataError::Kind::UnitSold);
        // The detail gives the id of the first sale and its day without the time, so the shop can
        // find that sale.
        QCOMPARE(again.detail(), QStringLiteral("#%1, 2026-03-05").arg(saleId));
        // A product with units in stock does not sell without one.
        QCOMPARE(failure([&] { TestTasks::run(DataManager::recordUnitSale(sale, p, std::nullopt, std::nullopt)); })
                     .kind(),
                 DataError::Kind::UnitNotFound);
        // Still one sale on that day: the two refused ones left no row behind.
        QCOMPARE(TestTasks::run(DataManager::getSalesByDate(sale.date)).size(), 1);

        // A return needs the id of the recorded sale. It goes into a copy, so that sale stays
        // without an id and can be recorded again at the end.
        Sale recorded = sale;
        recorded.id = saleId;
        TestTasks::run(DataManager::returnSale(recorded));
        QCOMPARE(TestTasks::run(DataManager::getUnits(*p.id, true)).size(), 2);
        QCOMPARE(stored(p.name).quantity, 2);
        // The first return removed the sale, so a second one finds nothing, and the stock stays at
        // 2 instead of going to 3.
        QCOMPARE(failure([&] { TestTasks::run(DataManager::returnSale(recorded)); }).kind(),
                 DataError::Kind::SaleNotFound);
        QCOMPARE(stored(p.name).quantity, 2);
        // Back in stock, it sells again.
        TestTasks::run(DataManager::recordUnitSale(sale, p, unit, std::nullopt));
        QCOMPARE(stored(p.name).quantity, 1);
    }

    // A sold unit found by any of its codes: the sale, the buyer, the
    // warranty's end across a month's end and the days left, its repairs.
    void lookUpOfASoldUnit()
    {
        EmptyDatabase db;
        TestTasks::run(DataManager::addProduct(phone()));
        const Product p = stored(QStringLiteral("Phone X"));
        // One month makes the warranty end depend on the length of February, and the 10 days for
        // repairs differ from it, so a mix-up of the two terms would show.
        WarrantyTerms terms;
        terms.phonesMonths = 1;
        terms.repairDays = 10;
        TestTasks::run(DataManager::setWarrantyTerms(terms));
        QCOMPARE(TestTasks::run(DataManager::getWarrantyTerms()), terms);

        // One unit with two IMEIs. The repair below names the second and the look-up uses the
        // first, so both must lead to the same device.
        const qint64 unit =
            TestTasks::run(DataManager::addUnits(*p.id, {NewUnit{validImei, otherImei, {}}}, 30000)).first();
        Customer buyer;
        buyer.name = QStringLiteral("Amina");
        // Written differently from the number on the repair below, but both have the key
        // 213661223344.
        buyer.phone = QStringLiteral("0661 22 33 44");
        const qint64 customer = TestTasks::run(DataManager::addCustomer(buyer, countryCode));
        const qint64 saleId = TestTasks::run(
            DataManager::recordUnitSale(saleOf(p, at("2026-01-31T18:30:00.000")), p, unit, customer));
        const qint64 repairId = TestTasks::run(DataManager::addRepair(
            repair(QStringLiteral("Amina"), QStringLiteral("+213661223344"), at("2026-02-10T09:00:00.000"))));
        // Returns the customer the repair now belongs to. This must be the buyer already stored,
        // matched by number, and not a new one.
        QCOMPARE(TestTasks::run(DataManager::linkRepair(repairId, QStringLiteral("Amina"),
                                                        QStringLiteral("+213661223344"), QStringLiteral("35693803 5643809"),
                                                        true, countryCode)),
                 customer);

        // The day is passed in, so the days left do not depend on when the test runs.
        const DeviceLookup found = TestTasks::run(DataManager::lookUpDevice(QStringLiteral("49 015420 323751 8"),
                                                                            QDate(2026, 2, 20)));
        // Checked first because the lines below dereference the unit, the product, the sale and
        // the customer.
        QVERIFY(found.known());
        QCOMPARE(found.unit->state, Unit::State::Sold);
        QCOMPARE(found.product->name, p.name);
        QCOMPARE(*found.sale->id, saleId);
        QCOMPARE(found.customer->name, QStringLiteral("Amina"));
        // One month from 31 January ends on the last day of February.
        QCOMPARE(*found.warrantyEnd, QDate(2026, 2, 28));
        // From 20 to 28 February.
        QCOMPARE(found.daysLeft, 8);
        // The claim, found by the second IMEI, lengthens nothing.
        QCOMPARE(found.repairs.size(), 1);
        QCOMPARE(*found.repairs.first().id, repairId);

        const DeviceLookup later = TestTasks::run(DataManager::lookUpDevice(validImei, QDate(2026, 3, 2)));
        // 2 March is two days past 28 February, as 2026 is not a leap year. An ended warranty
        // counts on below zero and does not stop at 0.
        QCOMPARE(later.daysLeft, -2);
        QVERIFY(!later.underWarranty());

        // The customer's page must agree with the device look-up: the same purchase with both
        // codes, the same warranty end and the linked repair.
        const CustomerPage page = TestTasks::run(DataManager::getCustomerPage(customer));
        QCOMPARE(page.purchases.size(), 1);
        QCOMPARE(page.purchases.first().imei, validImei);
        QCOMPARE(page.purchases.first().imei2, otherImei);
        QCOMPARE(*page.purchases.first().warrantyEnd, QDate(2026, 2, 28));
        QCOMPARE(page.repairs.size(), 1);

        // The code is valid, so the look-up fails only because no unit has it.
        const DeviceLookup never = TestTasks::run(DataManager::lookUpDevice(thirdImei, QDate(2026, 2, 20)));
        QVERIFY(!never.known());
    }

    // At the first start, repairs find their customers: one per number
    // however it was written, named as on the newest repair; found by any
    // part of the name or number.
    void existingRepairsLinkToCustomers()
    {
        EmptyDatabase db;
        // Karim's number is written in three ways. His newest repair, from June, is neither the
        // first nor the last added, so his name must be chosen by date and not by order of entry.
        // The last repair has no number.
        for (const Repair &r : {repair(QStringLiteral("Karim"), QStringLiteral("0555 12 34 56"),
                                       at("2025-01-01T10:00:00.000"), true, 500),
                                repair(QStringLiteral("Karim B."), QStringLiteral("+213 555-123-456"),
                                       at("2025-06-01T10:00:00.000"), false, 1200),
                                repair(QStringLiteral("karim"), QStringLiteral("00213555123456"),
                                       at("2025-03-01T10:00:00.000")),
                                repair(QStringLiteral("Sofia"), QStringLiteral("0770 99 88 77"),
                                       at("2025-02-01T10:00:00.000")),
                                repair(QStringLiteral("Walk-in"), QString(), at("2025-02-02T10:00:00.000"))})
            TestTasks::run(DataManager::addRepair(r));

        // Three repairs of Karim and one of Sofia are linked. The one without a number is left
        // alone.
        QCOMPARE(TestTasks::run(DataManager::linkExistingRepairs(countryCode)), 4);
        // A second run finds nothing left to link and creates no customers, so it can be repeated.
        QCOMPARE(TestTasks::run(DataManager::linkExistingRepairs(countryCode)), 0);
        QCOMPARE(TestTasks::run(DataManager::countCustomers({})), 2);

        struct Search {
            const char *query;
            QStringList names;
        };
        // Letter case is ignored in names, and part of a number may contain spaces. "%" must match
        // literally: as an SQL LIKE wildcard it would find both customers.
        for (const Search &s : {Search{"KARIM", {"Karim B."}}, Search{"12 34", {"Karim B."}},
                                Search{"0770", {"Sofia"}}, Search{"a", {"Karim B.", "Sofia"}},
                                Search{"%", {}}}) {
            QStringList names;
            for (const CustomerSummary &c : TestTasks::run(DataManager::findCustomers(QString::fromUtf8(s.query))))
                names.append(c.customer.name);
            QVERIFY2(names == s.names, s.query);
        }

        const std::optional<Customer> karim =
            TestTasks::run(DataManager::customerByPhone(QStringLiteral("0555123456"), countryCode));
        // The id is dereferenced next, so an empty result has to stop the test here.
        QVERIFY(karim);
        const CustomerPage page = TestTasks::run(DataManager::getCustomerPage(*karim->id));
        QCOMPARE(page.repairs.size(), 3);
        // The newest repair comes first on the page.
        QCOMPARE(page.repairs.first().customerName, QStringLiteral("Karim B."));
        // 500 + 1200 + 0. The 500 belongs to a completed repair, so what is owed counts whether or
        // not the work is done.
        QCOMPARE(page.owedOnRepairs, 1700.0);

        Customer copy;
        copy.name = QStringLiteral("Someone");
        // Dots are one more way to write Karim's number. The key is the same, so adding this
        // customer must fail and name the one who has it.
        copy.phone = QStringLiteral("0555.12.34.56");
        const DataError taken = failure([&] { TestTasks::run(DataManager::addCustomer(copy, countryCode)); });
        QCOMPARE(taken.kind(), DataError::Kind::CustomerTaken);
        QVERIFY(taken.detail().startsWith(QStringLiteral("Karim B.")));
    }
};

// Creates a QCoreApplication but no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
