/*
 * Checks that rows of the products, repairs and sales tables turn into their structs and back
 * without change, that a value of the wrong kind is refused with an exact message, and that Moment
 * reads, writes and steps local times exactly. The row builders give one valid row per table, and
 * the tests swap a single column in it, so a failure points at that column. The slots share no
 * state and can run in any order. The time zone must be set before the first Moment is made, which
 * main does before it starts the tests.
 */
#include "data_error.h"
#include "moment.h"
#include "product.h"
#include "repair.h"
#include "sale.h"

#include <QTest>
#include <ctime>

namespace
{
// A default-constructed QVariant is invalid and reports isNull(), which is how these tests write
// an SQL NULL.
const QVariant null;
// Gives a LongLong variant. A bare literal such as 7 would make an Int variant, while toMap is
// checked to give LongLong for quantity.
QVariant integer(qlonglong v)
{
    return QVariant(v);
}

// Throws DataError if the text is not in the stored form, so a mistyped literal fails the test
// that uses it.
Moment at(const char *text)
{
    return Moment::fromText(QString::fromLatin1(text));
}

// A valid products row, with its columns in the order toMap gives them. The prices and amounts are
// doubles, so that the row compares equal after a round trip.
RowMap productRow()
{
    return {{"id", integer(7)},
            {"name", QStringLiteral("شاحن")},
            {"quantity", integer(3)},
            {"purchasePrice", 800.0},
            {"sellingPrice", 1500.0},
            {"barcode", null},
            {"category", QStringLiteral("accessories")},
            {"paidAmount", 0.0},
            {"remainingAmount", 0.0}};
}

// A valid repairs row. The date has a six-digit fraction, so the round trip also proves that the
// last 120 microseconds survive, and the amounts agree: 40 paid and 60 remaining make 100.
RowMap repairRow()
{
    return {{"id", integer(2)},
            {"customerName", QStringLiteral("a")},
            {"customerPhone", QStringLiteral("0")},
            {"phoneType", QStringLiteral("p")},
            {"reason", QStringLiteral("r")},
            {"notes", QStringLiteral("n")},
            {"totalPrice", 100.0},
            {"paidAmount", 40.0},
            {"remainingAmount", 60.0},
            {"date", QStringLiteral("2024-03-05T09:07:02.045120")},
            {"isCompleted", integer(1)}};
}

// A valid sales row, with profit 1500 - 800 = 700. Its date has only milliseconds, so toMap must
// write ".000" back and not six digits.
RowMap saleRow()
{
    return {{"id", integer(9)},
            {"productId", integer(7)},
            {"productName", QStringLiteral("x")},
            {"purchasePrice", 800.0},
            {"sellingPrice", 1500.0},
            {"profit", 700.0},
            {"date", QStringLiteral("2024-03-05T00:00:00.000")},
            {"quantity", integer(1)},
            {"isForRepair", integer(0)}};
}

// Copies the row with one value replaced and the column order kept. A key the row does not have
// changes nothing, so a misspelt column would test the plain valid row.
RowMap with(RowMap row, const QString &key, const QVariant &value)
{
    RowMap out;
    for (const auto &[k, v] : row.entries())
        out.append(k, k == key ? value : v);
    return out;
}
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name then runs once for each row of it.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void toMapGivesEveryColumnInOrder()
    {
        // id and barcode are left unset here, and their columns must still be present, holding
        // null.
        Product product;
        product.name = QStringLiteral("n");
        product.category = QStringLiteral("phones");
        const RowMap p = product.toMap();
        QCOMPARE(p.keys(), QStringList({"id", "name", "quantity", "purchasePrice", "sellingPrice", "barcode",
                                        "category", "paidAmount", "remainingAmount"}));
        QVERIFY(p.value("id").isNull());
        QVERIFY(p.value("barcode").isNull());
        QCOMPARE(p.value("quantity").typeId(), QMetaType::LongLong);
        QCOMPARE(p.value("purchasePrice").typeId(), QMetaType::Double);

        // Starting from a row and comparing whole rows checks fromMap and toMap together: a column
        // that either one drops or changes shows up as a difference.
        const RowMap r = Repair::fromMap(repairRow()).toMap();
        QCOMPARE(r, repairRow());
        const RowMap s = Sale::fromMap(saleRow()).toMap();
        QCOMPARE(s, saleRow());
        QCOMPARE(Product::fromMap(productRow()).toMap(), productRow());
    }

    void fromMapReadsLenientColumns()
    {
        // A products row of an upgraded file may hold NULL or an integer in the amounts.
        QCOMPARE(Product::fromMap(with(productRow(), "paidAmount", null)).paidAmount, 0.0);
        // The integer 5 is widened to 5.0 in this column, whereas an integer in purchasePrice is
        // refused (see fromMapRefusesWrongKinds_data).
        QCOMPARE(Product::fromMap(with(productRow(), "remainingAmount", integer(5))).remainingAmount, 5.0);
        QCOMPARE(Product::fromMap(with(productRow(), "barcode", QStringLiteral("B1"))).barcode, QStringLiteral("B1"));
        // A NULL barcode must stay distinct from an empty text, so it is compared with nullopt.
        QCOMPARE(Product::fromMap(productRow()).barcode, std::nullopt);
        QCOMPARE(Product::fromMap(with(productRow(), "id", null)).id, std::nullopt);
        // The column allows NULL notes: such a job has empty notes.
        QCOMPARE(Repair::fromMap(with(repairRow(), "notes", null)).notes, QString());
    }

    void flagsAreTrueOnlyForOne_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("flag");
        QTest::newRow("1") << integer(1) << true;
        QTest::newRow("0") << integer(0) << false;
        QTest::newRow("NULL") << null << false;
        QTest::newRow("2") << integer(2) << false;
        // Equal to one in value but not an integer, so the flag stays false: the kind of the
        // stored value counts as well as its value.
        QTest::newRow("real 1.0") << QVariant(1.0) << false;
        QTest::newRow("text") << QVariant(QStringLiteral("1")) << false;
    }
    void flagsAreTrueOnlyForOne()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, flag);
        // Both flag columns are put through the same table, so repairs and sales must keep to one
        // rule.
        QCOMPARE(Repair::fromMap(with(repairRow(), "isCompleted", stored)).isCompleted, flag);
        QCOMPARE(Sale::fromMap(with(saleRow(), "isForRepair", stored)).isForRepair, flag);
    }

    // Each row names a table, a column, the value put there and the whole message expected, in the
    // form "table.column holds what was found, not what is needed".
    void fromMapRefusesWrongKinds_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("error");
        QTest::newRow("NULL name") << "products"
                                   << "name" << null << "products.name holds NULL, not text";
        QTest::newRow("number as category")
            << "products"
            << "category" << QVariant(3.0) << "products.category holds a real, not text";
        QTest::newRow("text quantity") << "products"
                                       << "quantity" << QVariant(QStringLiteral("3"))
                                       << "products.quantity holds text, not an integer";
        QTest::newRow("integer price") << "products"
                                       << "purchasePrice" << integer(800)
                                       << "products.purchasePrice holds an integer, not a real";
        // The message says "not a number" because this column takes integers as well as reals. The
        // repairs column of the same name takes reals only, so its message says "not a real".
        QTest::newRow("text amount") << "products"
                                     << "paidAmount" << QVariant(QStringLiteral("x"))
                                     << "products.paidAmount holds text, not a number";
        QTest::newRow("text id") << "products"
                                 << "id" << QVariant(QStringLiteral("7")) << "products.id holds text, not an integer";
        QTest::newRow("NULL customer") << "repairs"
                                       << "customerName" << null << "repairs.customerName holds NULL, not text";
        QTest::newRow("NULL paid") << "repairs"
                                   << "paidAmount" << null << "repairs.paidAmount holds NULL, not a real";
        // The value is text, so its kind is right but its form is not. The message then quotes the
        // value itself.
        QTest::newRow("bad date") << "repairs"
                                  << "date" << QVariant(QStringLiteral("2024-03-05"))
                                  << "repairs.date holds \"2024-03-05\", not a date";
        QTest::newRow("NULL date") << "sales"
                                   << "date" << null << "sales.date holds NULL, not text";
        QTest::newRow("real productId") << "sales"
                                        << "productId" << QVariant(7.0)
                                        << "sales.productId holds a real, not an integer";
        QTest::newRow("NULL profit") << "sales"
                                     << "profit" << null << "sales.profit holds NULL, not a real";
    }
    void fromMapRefusesWrongKinds()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, error);
        try {
            // Any table name other than these two is read as a sales row.
            if (table == "products")
                Product::fromMap(with(productRow(), column, stored));
            else if (table == "repairs")
                Repair::fromMap(with(repairRow(), column, stored));
            else
                Sale::fromMap(with(saleRow(), column, stored));
            // Reached only when fromMap threw nothing. QFAIL records the failure and returns from
            // the slot.
            QFAIL("accepted");
        } catch (const DataError &e) {
            QCOMPARE(e.detail(), error);
        }
    }

    void momentTextRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("micro");
        QTest::newRow("milliseconds only") << "2024-03-05T09:07:02.045" << 0;
        // micro() is the part below the millisecond: .045120 is 45 ms and 120 microseconds, so 120
        // is expected here.
        QTest::newRow("microseconds") << "2024-03-05T09:07:02.045120" << 120;
        QTest::newRow("day start") << "2024-03-05T00:00:00.000" << 0;
        QTest::newRow("last microsecond") << "2024-12-31T23:59:59.999999" << 999;
        // No such local time exists (the clocks skip the hour); the stored
        // text must still come back as it was.
        QTest::newRow("in the hour the clocks skip") << "2024-03-31T02:30:00.000" << 0;
    }
    void momentTextRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(int, micro);
        const Moment m = Moment::fromText(text);
        QCOMPARE(m.micro(), micro);
        // A zero micro part is written with three fraction digits and any other with six, so the
        // text comes back exactly as it was read.
        QCOMPARE(m.toText(), text);
        QCOMPARE(m.dateTime().timeSpec(), Qt::LocalTime);
        // Cells read straight from SQLite's bytes give the same moment.
        const QByteArray utf8 = text.toUtf8();
        // The view does not own its bytes, so utf8 has to outlive the call. Comparing with an
        // optional checks in one step that a moment was read and that it is the same one.
        QCOMPARE(Moment::tryFromText(QByteArrayView(utf8)), std::optional<Moment>(m));
    }

    void momentTextRefusesOtherForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("date only") << "2024-03-05";
        QTest::newRow("no milliseconds") << "2024-03-05T09:07:02";
        QTest::newRow("zone suffix") << "2024-03-05T09:07:02.045Z";
        QTest::newRow("space separator") << "2024-03-05 09:07:02.045";
        QTest::newRow("month 13") << "2024-13-05T09:07:02.045";
        QTest::newRow("30 February") << "2024-02-30T09:07:02.045";
        QTest::newRow("hour 24") << "2024-03-05T24:00:00.000";
        QTest::newRow("letters") << "2024-03-05T09:07:02.04x";
        // The accepted forms have 23 or 26 characters. This one has a seventh fraction digit.
        QTest::newRow("27 characters") << "2024-03-05T09:07:02.0451201";
        // An Arabic-Indic five in the last place: still 23 characters as a QString, but 24 bytes
        // in UTF-8. Both readers have to refuse it.
        QTest::newRow("non-ASCII digit") << "2024-03-05T09:07:02.04٥";
    }
    void momentTextRefusesOtherForms()
    {
        QFETCH(QString, text);
        QVERIFY(!Moment::tryFromText(text));
        // The same text gives an empty optional from tryFromText and a DataError from fromText.
        QVERIFY_THROWS_EXCEPTION(DataError, Moment::fromText(text));
        const QByteArray utf8 = text.toUtf8();
        QVERIFY(!Moment::tryFromText(QByteArrayView(utf8)));
    }

    void momentTextsSortInTime()
    {
        const QString start = at("2024-03-05T00:00:00.000").toText();
        const QString next = at("2024-03-06T00:00:00.000").toText();
        // A day is the half-open range from its own midnight to the next, compared as text.
        // "…00.000" sorts before "…00.000001" because it is a prefix of it, and
        // "2024-03-05T23:59:59.999999" sorts before the next midnight at the day's last digit.
        for (const char *inDay : {"2024-03-05T00:00:00.000001", "2024-03-05T12:00:00.000", "2024-03-05T23:59:59.999",
                                  "2024-03-05T23:59:59.999999"}) {
            const QString text = at(inDay).toText();
            QVERIFY2(start <= text && text < next, inDay);
        }
        // Both have 45 ms, so only the micro part can order them.
        QVERIFY(at("2024-03-05T09:07:02.045") < at("2024-03-05T09:07:02.045001"));
    }

    void nowCarriesMicroseconds()
    {
        // The clock ticks in microseconds: a zero micro part every time would
        // mean it was cut to milliseconds.
        bool sawMicro = false;
        // One reading may have a zero micro part by chance, about one time in a thousand, so up to
        // 20 are taken.
        for (int i = 0; i < 20 && !sawMicro; ++i)
            sawMicro = Moment::now().micro() != 0;
        QVERIFY(sawMicro);
        // The Moment is taken before the second clock reading, so the gap should not be negative.
        // A full second is allowed for a slow run.
        const qint64 gap = Moment::now().dateTime().msecsTo(QDateTime::currentDateTime());
        QVERIFY(gap >= 0 && gap < 1000);
    }

    // The test runs in a zone with summer time (see main): 31 March 2024 has
    // 23 hours, 27 October 25.
    void calendarStepsAcrossClockChanges_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("to");
        // Adding 24 hours would give 11:00, since the clocks go forward in between. addDays must
        // keep the clock time, and the 123 microseconds with it.
        QTest::newRow("into summer time") << "2024-03-30T10:00:00.000123" << 1 << "2024-03-31T10:00:00.000123";
        QTest::newRow("out of summer time") << "2024-10-27T10:00:00.000" << 1 << "2024-10-28T10:00:00.000";
        // 31 March has 23 hours, so going back 24 hours would give 23:00 on 30 March instead of
        // midnight.
        QTest::newRow("back over the change") << "2024-04-01T00:00:00.000" << -1 << "2024-03-31T00:00:00.000";
    }
    void calendarStepsAcrossClockChanges()
    {
        QFETCH(QString, from);
        QFETCH(int, days);
        QFETCH(QString, to);
        QCOMPARE(Moment::fromText(from).addDays(days).toText(), to);
    }

    void startOfDayIsLocalMidnight()
    {
        // The micro part must be cleared along with the time, or the text would end in six digits.
        QCOMPARE(at("2024-03-31T23:59:59.999999").startOfDay().toText(), QStringLiteral("2024-03-31T00:00:00.000"));
        QCOMPARE(at("2024-03-05T00:00:00.000").startOfDay().toText(), QStringLiteral("2024-03-05T00:00:00.000"));
    }

    void formatUsesWesternDigits()
    {
        const Moment m = at("2024-03-05T09:07:02.045");
        // Day, month, hour and minute all differ, so a mix-up of MM (month) and mm (minutes) would
        // show.
        QCOMPARE(m.format("dd/MM/yyyy HH:mm"), QStringLiteral("05/03/2024 09:07"));
        QCOMPARE(m.format("yyyy-MM"), QStringLiteral("2024-03"));
    }
};

int main(int argc, char *argv[])
{
    // The texts expected around the clock changes hold for this zone, so it replaces whatever zone
    // the machine has. tzset then makes the C library read the new value.
    qputenv("TZ", "Europe/Paris");
    tzset();
    TestRecords test;
    // qExec returns nonzero when a test fails, and that becomes the exit code.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_records.moc"
