/*
 * Turns repairs, sales, tickets, drawer sessions and account statements into receipts: a title and
 * a list of label and value lines in the order they are printed. Each builder fills in the
 * language, shop and title, then appends its lines, translating labels through getTranslation and
 * formatting amounts through one helper. The builders share no state and leave their inputs
 * unchanged. The kind given to a line matters as much as its text, because the layout uses it to
 * decide the direction of the value.
 */
#include "receipt.h"

#include "amount_format.h"
#include "translations.h"

#include <algorithm>

namespace
{
// Translates the label only; the value is printed as given, so a caller whose value is itself a
// key must translate it first. Lines whose label is a product name are built directly instead,
// otherwise a product named like a key would come out translated.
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

// A record without an id gives an empty value, and its line still appears on the receipt.
QString idText(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QString();
}
} // namespace

// The only builder that sets a signature label, so a repair receipt is the one that gets a
// signature line.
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
    // Notes are optional and their line is dropped when empty, while the customer and phone lines
    // stay even without a value.
    if (!repair.notes.isEmpty())
        r.lines.append(line(QStringLiteral("notes"), language, repair.notes));
    // The three amounts are printed as stored in the repair; nothing here recomputes the remainder
    // from the total and the paid part. The status value is a key too, so it is translated before
    // it is passed on.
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
    // Without a device the receipt ends at the price. With one, each code gets a line only if it
    // is filled in, but the warranty always gets a line: its last day, or a statement that there
    // is none.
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

// Merges several sales into one receipt, oldest first. The date order also decides the order of
// the sale numbers and the ends of the date range. An empty list gives a receipt with a title and
// no lines.
Receipt Receipt::forSales(const QList<Sale> &sales, const ReceiptShop &shop, const QString &language)
{
    using Kind = ReceiptLine::Kind;
    // Sorting needs a copy, since the caller's list is const.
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
    // Must stay ahead of the calls to first() and last() below, which require a list that is not
    // empty.
    if (ordered.isEmpty())
        return r;
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QString dates = ordered.first().date.format(dateFormat);
    // Compared as formatted text, so sales at different hours of the same day show one date rather
    // than a range.
    if (ordered.last().date.format(dateFormat) != dates)
        dates += QStringLiteral(" - ") + ordered.last().date.format(dateFormat);
    r.lines = {
        line(QStringLiteral("receipt_sale_number"), language, numbers.join(QStringLiteral(", ")), Kind::Number),
        line(QStringLiteral("date"), language, dates, Kind::Number),
    };
    double total = 0.0;
    for (const Sale &sale : std::as_const(ordered)) {
        // The selling price is per unit: 2 at 800.00 and 1 at 500.00 add up to 2100.00, while each
        // item line shows the quantity and the unit price.
        const double price = sale.sellingPrice * sale.quantity;
        total += price;
        r.lines.append({sale.productName,
                        QString::number(sale.quantity) + QStringLiteral(" × ") + money(sale.sellingPrice), Kind::Item});
    }
    r.lines.append(line(QStringLiteral("total"), language, money(total), Kind::Amount));
    return r;
}

// Payment methods are stored as short codes whose texts sit under a prefixed key, so a method "x"
// is looked up as "method_x". A method with no text in the table shows that prefixed key.
static QString methodName(const QString &method, const QString &language)
{
    return getTranslation(QStringLiteral("method_") + method, language);
}

// Lists each unit kept, with its reduction below it, then the totals and the payments. Units
// listed at 1000.00 and 500.00 and paid 900.00 and 500.00 give one reduction of -100.00, a list
// price of 1500.00 and a total of 1400.00.
Receipt Receipt::forTicket(const Ticket &ticket, const ReceiptShop &shop, const QString &language)
{
    using Kind = ReceiptLine::Kind;
    Receipt r;
    r.language = language;
    r.shop = shop;
    r.title = getTranslation(QStringLiteral("ticket_receipt"), language);
    r.lines = {
        line(QStringLiteral("ticket_number"), language, QString::number(ticket.number), Kind::Number),
        line(QStringLiteral("date"), language, ticket.date.format(QStringLiteral("dd/MM/yyyy HH:mm")), Kind::Number),
    };
    // Sums are kept as whole cents, so that adding many prices gathers no floating-point error and
    // the comparisons with zero and between totals are exact.
    qint64 listCents = 0;
    qint64 paidCents = 0;
    for (const TicketLine &unit : ticket.lines) {
        // Skipped before anything is added, so a returned unit counts in neither total.
        if (unit.returned)
            continue;
        listCents += Money::toCents(unit.listPrice);
        paidCents += Money::toCents(unit.pricePaid);
        r.lines.append({unit.productName, QStringLiteral("1 × ") + money(unit.listPrice), Kind::Item});
        const qint64 off = Money::toCents(unit.listPrice) - Money::toCents(unit.pricePaid);
        // The sign is turned round so that a reduction prints as a negative amount.
        if (off != 0)
            r.lines.append(line(QStringLiteral("reduction"), language, money(-Money::fromCents(off)), Kind::Amount));
    }
    // The total at list prices is shown only when it differs from what was paid; otherwise it
    // would repeat the total below.
    if (listCents != paidCents)
        r.lines.append(line(QStringLiteral("list_price"), language, money(Money::fromCents(listCents)), Kind::Amount));
    r.lines.append(line(QStringLiteral("total"), language, money(Money::fromCents(paidCents)), Kind::Amount));
    for (const Money::PaymentPart &part : ticket.payments)
        r.lines.append({methodName(part.method, language), money(part.amount), Kind::Amount});
    return r;
}

// Works for a session that is still open as well as for a closed one. The lines for the counted
// amount and the difference appear only once it is closed, as does the closing time when one is
// recorded.
Receipt Receipt::forDrawerClose(const DrawerSession &session, const DrawerFigures &figures, const ReceiptShop &shop,
                                const QString &language)
{
    using Kind = ReceiptLine::Kind;
    Receipt r;
    r.language = language;
    r.shop = shop;
    r.title = getTranslation(QStringLiteral("close_report"), language);
    const QString when = QStringLiteral("dd/MM/yyyy HH:mm");
    r.lines = {
        line(QStringLiteral("drawer_is_open"), language, session.opened.format(when), Kind::Number),
    };
    if (session.closed)
        r.lines.append(line(QStringLiteral("drawer_closed_at"), language, session.closed->format(when), Kind::Number));
    r.lines.append(line(QStringLiteral("tickets_count"), language, QString::number(figures.tickets), Kind::Number));
    // A heading for the lines after it, hence the empty value.
    r.lines.append({getTranslation(QStringLiteral("totals_per_method"), language), QString(), Kind::Text});
    for (const auto &[method, amount] : figures.perMethod)
        r.lines.append({methodName(method, language), money(amount), Kind::Amount});
    r.lines.append({getTranslation(QStringLiteral("totals_per_category"), language), QString(), Kind::Text});
    // Sales without a category are grouped under a translated name of their own. Any other
    // category is used as a key, and one that is not in the table prints as it stands.
    for (const auto &[category, amount] : figures.perCategory)
        r.lines.append({getTranslation(category.isEmpty() ? QStringLiteral("other_category") : category, language),
                        money(amount), Kind::Amount});
    // The expected cash of an open session is worked out from the current figures. For a closed
    // one the amount stored in the session is printed, so the report agrees with the difference
    // recorded beside it.
    r.lines.append({
        line(QStringLiteral("repair_payments"), language, money(figures.repairs), Kind::Amount),
        line(QStringLiteral("returns_total"), language, money(figures.refunds), Kind::Amount),
        line(QStringLiteral("account_payments"), language, money(figures.accountPayments), Kind::Amount),
        line(QStringLiteral("payouts_total"), language, money(figures.cashPayouts), Kind::Amount),
        line(QStringLiteral("opening_float"), language, money(session.openingFloat), Kind::Amount),
        line(QStringLiteral("expected_cash"), language, money(session.isOpen() ? figures.expectedCash() : session.expected),
             Kind::Amount),
    });
    if (!session.isOpen()) {
        // The counted amount is already text and is printed unformatted, so it is a number line
        // without a currency.
        r.lines.append(line(QStringLiteral("counted_amount"), language, session.counted, Kind::Number));
        r.lines.append(line(QStringLiteral("difference"), language, money(session.difference), Kind::Amount));
    }
    return r;
}

// Prints the entries in the order the statement holds them, each with its own amount and the
// balance after it. Balances come from the statement and are not added up again here. The date at
// the top is the day the receipt is built, read from the clock.
Receipt Receipt::forStatement(const AccountStatement &statement, const QString &customerName, const ReceiptShop &shop,
                              const QString &language)
{
    using Kind = ReceiptLine::Kind;
    Receipt r;
    r.language = language;
    r.shop = shop;
    r.title = getTranslation(QStringLiteral("account_statement"), language);
    r.lines = {
        line(QStringLiteral("customer_name"), language, customerName),
        line(QStringLiteral("date"), language, Moment::now().format(QStringLiteral("dd/MM/yyyy")), Kind::Number),
    };
    for (const AccountLine &entry : statement.lines) {
        QString what;
        // A payment names its method and a repair its id. Every kind other than payment, repair
        // and refund is worded as a sale on account, so a new kind needs its own branch here. The
        // ticket number is added to sales and refunds only when the entry has one.
        if (entry.kind == Money::accountKind)
            what = getTranslation(QStringLiteral("pay_on_account"), language) + QStringLiteral(" · ") +
                   methodName(entry.method, language);
        else if (entry.kind == Money::repairKind)
            what = getTranslation(QStringLiteral("repair_owed"), language) + QStringLiteral(" #") +
                   QString::number(entry.repairId.value_or(0));
        else
            what = getTranslation(entry.kind == Money::refundKind ? QStringLiteral("return_on_account")
                                                                  : QStringLiteral("sale_on_account"),
                                  language) +
                   (entry.ticketNumber ? QStringLiteral(" #") + QString::number(*entry.ticketNumber) : QString());
        // An item line, so the date and description stand over the amount and the balance it leads
        // to.
        r.lines.append({entry.date.format(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") + what,
                        money(entry.amount) + QStringLiteral("  →  ") + money(entry.balance), Kind::Item});
    }
    r.lines.append(line(QStringLiteral("balance_owed"), language, money(statement.balance), Kind::Amount));
    return r;
}
