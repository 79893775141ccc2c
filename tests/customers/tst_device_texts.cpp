// What the look-up of a device and a sale's receipt tell about a unit.
#include "amount_format.h"
#include "device_texts.h"
#include "receipt.h"

#include <QTest>

namespace
{
Moment at(const char *text)
{
    return Moment::fromText(QString::fromLatin1(text));
}

DeviceLookup inStock()
{
    DeviceLookup found;
    found.code = QStringLiteral("490154203237518");
    Unit unit;
    unit.id = 3;
    unit.productId = 1;
    unit.imei = found.code;
    unit.receivedAt = at("2026-01-10T09:00:00.000");
    unit.purchasePrice = 31500;
    found.unit = unit;
    Product p;
    p.id = 1;
    p.name = QStringLiteral("Phone X");
    found.product = p;
    return found;
}
} // namespace

class TestDeviceTexts : public QObject
{
    Q_OBJECT

private slots:
    // The purchase price of a unit in stock shows only while profits are
    // shown, in every language.
    void purchasePriceMaskedWhileProfitsHidden()
    {
        const QString price = AmountFormat::format(31500, AmountFormat::Form::Text, true);
        for (const QString language : {QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")}) {
            const QString shown = DeviceTexts::lines(inStock(), language, false).join(u'\n');
            const QString hidden = DeviceTexts::lines(inStock(), language, true).join(u'\n');
            QVERIFY2(shown.contains(price), qPrintable(shown));
            QVERIFY2(!hidden.contains(price) && hidden.contains(AmountFormat::cardMask), qPrintable(hidden));
            QVERIFY(hidden.contains(QStringLiteral("10/01/2026")));
        }
    }

    // A sold unit: the sale, the buyer, the warranty's days left or its end;
    // a code the shop never had says so.
    void soldUnitAndUnknownCode()
    {
        DeviceLookup found = inStock();
        found.unit->state = Unit::State::Sold;
        Sale sale;
        sale.sellingPrice = 42000;
        sale.date = at("2026-01-31T18:30:00.000");
        found.sale = sale;
        Customer buyer;
        buyer.name = QStringLiteral("Amina");
        buyer.phone = QStringLiteral("0661 22 33 44");
        found.customer = buyer;
        found.warrantyEnd = QDate(2026, 2, 28);
        found.daysLeft = 8;
        const QString en = DeviceTexts::lines(found, QStringLiteral("en"), true).join(u'\n');
        QVERIFY2(en.contains(QStringLiteral("Sold on")) && en.contains(QStringLiteral("Amina")) &&
                     en.contains(QStringLiteral("days left: \u20668\u2069")),
                 qPrintable(en));
        // The selling price is the customer's: never masked.
        QVERIFY(en.contains(AmountFormat::format(42000, AmountFormat::Form::Text, true)));
        found.daysLeft = -1;
        QVERIFY(DeviceTexts::lines(found, QStringLiteral("fr"), false).join(u'\n').contains(
            QStringLiteral("Garantie terminée le")));

        DeviceLookup never;
        never.code = QStringLiteral("356938035643809");
        QVERIFY(!never.known());
        QVERIFY(DeviceTexts::title(never, QStringLiteral("en")).startsWith(QStringLiteral("The shop never had")));
        QVERIFY(DeviceTexts::lines(never, QStringLiteral("en"), false).isEmpty());
    }

    // The receipt of a dual-SIM phone's sale prints both IMEIs and the day
    // its warranty ends; a sale without a device prints neither.
    void receiptPrintsTheDevice()
    {
        Sale sale;
        sale.id = 12;
        sale.productName = QStringLiteral("Phone X");
        sale.sellingPrice = 42000;
        sale.date = at("2026-01-31T18:30:00.000");
        const ReceiptDevice device{QStringLiteral("490154203237518"), QStringLiteral("356938035643809"), {},
                                   QDate(2027, 1, 31)};
        const Receipt receipt = Receipt::forSale(sale, {}, QStringLiteral("fr"), device);
        QStringList values;
        for (const ReceiptLine &line : receipt.lines)
            values.append(line.label + QStringLiteral(": ") + line.value);
        QVERIFY2(values.contains(QStringLiteral("IMEI: 490154203237518")), qPrintable(values.join(u'|')));
        QVERIFY(values.contains(QStringLiteral("Second IMEI: 356938035643809")));
        QVERIFY(values.contains(QStringLiteral("Fin de la garantie: 31/01/2027")));
        QCOMPARE(Receipt::forSale(sale, {}, QStringLiteral("fr")).lines.size(), receipt.lines.size() - 3);
    }
};

QTEST_MAIN(TestDeviceTexts)
#include "tst_device_texts.moc"
