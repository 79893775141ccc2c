#include "receipt.h"

#include "amount_format.h"
#include "translations.h"

#include <algorithm>

namespace
{
ReceiptLine line(const QString &key, const QString &language, const QString &value,
                 ReceiptLine::Kind kind = ReceiptLine::Kind::Text)
{
    return {getTranslation(key, language), value, kind};
}

// "1234.50 د.ج": the page lays out the figures and the currency itself.
QString money(double amount)
{
    return AmountFormat::plain(amount, AmountFormat::Form::TwoDecimals, true);
}

QString idText(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QString();
}
} // namespace

Receipt Receipt::forRepair(const Repair &repair, const ReceiptShop &shop, const QString &language)
{
    using Kind = ReceiptLine::Kind;
    Receipt r;
    r.language = language;
    r.shop = shop;
    r.title = getTranslation(QStringLiteral("repair_receipt"), language);
    r.lines = {
        line(QStringLiteral("receipt_job_number"), language, idText(repair.id), Kind::Number),
        line(QStringLiteral("date"), language, repair.date.format(QStringLiteral("dd/MM/yyyy HH:mm")), Kind::Number),
        line(QStringLiteral("customer_name"), language, repair.customerName),
        line(QStringLiteral("customer_phone"), language, repair.customerPhone, Kind::Number),
        line(QStringLiteral("phone_type"), language, repair.phoneType),
        line(QStringLiteral("repair_reason"), language, repair.reason),
    };
    if (!repair.notes.isEmpty())
        r.lines.append(line(QStringLiteral("notes"), language, repair.notes));
    r.lines.append({
        line(QStringLiteral("total"), language, money(repair.totalPrice), Kind::Amount),
        line(QStringLiteral("paid_amount"), language, money(repair.paidAmount), Kind::Amount),
        line(QStringLiteral("remaining_amount"), language, money(repair.remainingAmount), Kind::Amount),
        line(QStringLiteral("status"), language,
             getTranslation(repair.isCompleted ? QStringLiteral("completed") : QStringLiteral("pending"), language)),
    });
    r.signatureLabel = getTranslation(QStringLiteral("customer_signature"), language);
    return r;
}

Receipt Receipt::forSale(const Sale &sale, const ReceiptShop &shop, const QString &language,
                         const std::optional<ReceiptDevice> &device)
{
    using Kind = ReceiptLine::Kind;
    Receipt r;
    r.language = language;
    r.shop = shop;
    r.title = getTranslation(QStringLiteral("product_receipt"), language);
    r.lines = {
        line(QStringLiteral("receipt_sale_number"), language, idText(sale.id), Kind::Number),
        line(QStringLiteral("date"), language, sale.date.format(QStringLiteral("dd/MM/yyyy")), Kind::Number),
        line(QStringLiteral("time"), language, sale.date.format(QStringLiteral("HH:mm")), Kind::Number),
        line(QStringLiteral("product_name"), language, sale.productName),
        line(QStringLiteral("quantity"), language, QString::number(sale.quantity), Kind::Number),
        line(QStringLiteral("price"), language, money(sale.sellingPrice), Kind::Amount),
    };
    if (device) {
        if (!device->imei.isEmpty())
            r.lines.append(line(QStringLiteral("imei"), language, device->imei, Kind::Number));
        if (!device->imei2.isEmpty())
            r.lines.append(line(QStringLiteral("imei2"), language, device->imei2, Kind::Number));
        if (!device->serial.isEmpty())
            r.lines.append(line(QStringLiteral("serial_number"), language, device->serial, Kind::Number));
        if (device->warrantyEnd)
            r.lines.append(line(QStringLiteral("warranty_end_date"), language,
                                device->warrantyEnd->toString(QStringLiteral("dd/MM/yyyy")), Kind::Number));
        else
            r.lines.append({getTranslation(QStringLiteral("warranty_settings"), language),
                            getTranslation(QStringLiteral("warranty_none"), language), Kind::Text});
    }
    return r;
}

Receipt Receipt::forSales(const QList<Sale> &sales, const ReceiptShop &shop, const QString &language)
{
    using Kind = ReceiptLine::Kind;
    QList<Sale> ordered = sales;
    std::sort(ordered.begin(), ordered.end(), [](const Sale &a, const Sale &b) { return a.date < b.date; });
    QStringList numbers;
    for (const Sale &sale : std::as_const(ordered))
        numbers.append(idText(sale.id));
    Receipt r;
    r.language = language;
    r.shop = shop;
    // One sale's receipt keeps its usual title.
    r.title = getTranslation(ordered.size() > 1 ? QStringLiteral("sales_receipt") : QStringLiteral("product_receipt"),
                             language);
    if (ordered.isEmpty())
        return r;
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QString dates = ordered.first().date.format(dateFormat);
    if (ordered.last().date.format(dateFormat) != dates)
        dates += QStringLiteral(" - ") + ordered.last().date.format(dateFormat);
    r.lines = {
        line(QStringLiteral("receipt_sale_number"), language, numbers.join(QStringLiteral(", ")), Kind::Number),
        line(QStringLiteral("date"), language, dates, Kind::Number),
    };
    double total = 0.0;
    for (const Sale &sale : std::as_const(ordered)) {
        const double price = sale.sellingPrice * sale.quantity;
        total += price;
        r.lines.append({sale.productName,
                        QString::number(sale.quantity) + QStringLiteral(" × ") + money(sale.sellingPrice), Kind::Item});
    }
    r.lines.append(line(QStringLiteral("total"), language, money(total), Kind::Amount));
    return r;
}
