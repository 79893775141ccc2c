/*
 * Handles units tracked one by one: codes are collected and received into stock, and a unit in
 * stock is sold to an optional customer. addCode() fills m_codes, which receiveUnits() stores and
 * then clears. loadInStock() must have filled m_units before indexOfCode() or sell() is of use,
 * since both work by position in that list. The database work runs in detached coroutines that
 * hold a QPointer and test it before touching the object again; results come back through signals.
 */
#include "units_state.h"

#include "amount_format.h"
#include "data_manager.h"
#include "device_texts.h"
#include "error_texts.h"
#include "i18n.h"
#include "imei.h"
#include "outcome.h"
#include "receipt_offer.h"
#include "store_settings_manager.h"
#include "text_forms.h"
#include "translations.h"

#include <QPointer>

namespace
{
QString t(const char *key)
{
    return getTranslation(QString::fromLatin1(key), I18n::current());
}

// A code of digits only is an IMEI and must read as one; anything else is a
// serial number.
bool allDigits(const QString &code)
{
    for (const QChar c : code)
        if (c < u'0' || c > u'9')
            return false;
    // An empty code counts as not digits, although the loop found nothing wrong with it.
    return !code.isEmpty();
}
} // namespace

UnitsState::UnitsState(QObject *parent) : QObject(parent) {}

QString UnitsState::countText() const
{
    return t("units_to_add").arg(m_codes.size());
}

void UnitsState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

// Returns the reason for a refusal. An empty answer means that the code was added or that nothing
// was left after cleaning, so it alone does not prove that the list grew.
QString UnitsState::addCode(const QString &typed)
{
    const QString code = Imei::cleaned(typed);
    if (code.isEmpty())
        return {};
    if (allDigits(code)) {
        switch (Imei::check(code)) {
        case Imei::Fault::None:
            break;
        case Imei::Fault::BadCheckDigit:
            return t("imei_bad_check_digit");
        default:
            return t("imei_wrong_length");
        }
    }
    // Only the codes waiting here are compared, not those already in stock; both sides are in
    // cleaned form.
    if (m_codes.contains(code))
        return t("code_given_twice");
    m_codes.append(code);
    emit codesChanged();
    return {};
}

void UnitsState::removeCode(int index)
{
    if (index < 0 || index >= m_codes.size())
        return;
    m_codes.removeAt(index);
    emit codesChanged();
}

void UnitsState::clearCodes()
{
    m_codes.clear();
    emit codesChanged();
}

void UnitsState::receive(qint64 productId, double purchasePrice)
{
    receiveUnits(productId, purchasePrice);
}

QCoro::Task<bool> UnitsState::receiveUnits(qint64 productId, double purchasePrice)
{
    QPointer<UnitsState> self(this);
    const QString language = I18n::current();
    QList<NewUnit> units;
    // A digits-only code goes into the first field, as an IMEI, and any other into the last, as a
    // serial number; the middle one stays empty.
    for (const QString &code : std::as_const(m_codes))
        units.append(allDigits(code) ? NewUnit{code, {}, {}} : NewUnit{{}, {}, code});
    setBusy(true);
    try {
        const QList<qint64> ids = co_await DataManager::addUnits(productId, units, purchasePrice);
        // The units are stored by now, so the answer is true even when the object is gone.
        if (!self)
            co_return true;
        setBusy(false);
        clearCodes();
        emit saved(getTranslation(QStringLiteral("units_added"), language).arg(ids.size()));
        co_return true;
    } catch (const std::exception &error) {
        if (!self)
            co_return false;
        setBusy(false);
        emit failed(errorText(error, language));
    }
    co_return false;
}

void UnitsState::loadInStock(qint64 productId)
{
    // The lambda captures nothing: it is destroyed at the end of this statement while its
    // coroutine may still be waiting, and captures would go with it. Parameters are copied into
    // the coroutine and stay valid.
    [](QPointer<UnitsState> self, qint64 productId) -> QCoro::Task<> {
        try {
            QList<Unit> units = co_await DataManager::getUnits(productId, true);
            if (!self)
                co_return;
            // m_inStock gets one entry per unit in the same order, so an index into one fits the
            // other; sell() takes such an index.
            self->m_units = units;
            self->m_inStock.clear();
            for (const Unit &u : std::as_const(units)) {
                QString line = DeviceTexts::day(u.receivedAt.date());
                if (!u.imei2.isEmpty())
                    line += QStringLiteral(" · ") + t("imei2") + QStringLiteral(": ") + u.imei2;
                self->m_inStock.append(QVariantMap{{QStringLiteral("id"), *u.id},
                                                   {QStringLiteral("label"), u.label()},
                                                   {QStringLiteral("line"), line}});
            }
            emit self->inStockChanged();
        } catch (const std::exception &error) {
            if (self)
                emit self->failed(errorText(error, I18n::current()));
        }
    }(this, productId);
}

void UnitsState::loadProducts()
{
    [](QPointer<UnitsState> self) -> QCoro::Task<> {
        try {
            const QList<Product> found = co_await DataManager::getAllProducts(Product::phones, {});
            if (!self)
                co_return;
            self->m_products.clear();
            for (const Product &p : found)
                self->m_products.append(QVariantMap{{QStringLiteral("id"), p.id.value_or(0)},
                                                    {QStringLiteral("name"), p.name},
                                                    {QStringLiteral("category"), p.category},
                                                    {QStringLiteral("purchasePrice"), p.purchasePrice},
                                                    {QStringLiteral("sellingPrice"), p.sellingPrice}});
            emit self->productsChanged();
        } catch (const std::exception &error) {
            if (self)
                emit self->failed(errorText(error, I18n::current()));
        }
    }(this);
}

int UnitsState::indexOfCode(const QString &typed) const
{
    const QString code = Imei::cleaned(typed);
    for (qsizetype i = 0; i < m_units.size(); ++i) {
        const Unit &u = m_units.at(i);
        // Without the test for empty, a blank text would match the first unit lacking a second
        // IMEI or a serial number.
        if (!code.isEmpty() && (u.imei == code || u.imei2 == code || u.serial == code))
            return int(i);
    }
    return -1;
}

void UnitsState::findCustomers(const QString &text)
{
    // Numbered even for blank text, so clearing the field also outdates a search still waiting,
    // and its late answer cannot bring suggestions back.
    const quint64 ticket = ++m_customerTicket;
    [](QPointer<UnitsState> self, QString text, quint64 ticket) -> QCoro::Task<> {
        QList<CustomerSummary> found;
        if (!text.trimmed().isEmpty()) {
            try {
                found = co_await DataManager::findCustomers(text, 0);
            } catch (const std::exception &) {
                found.clear(); // suggestions only: the sale goes on without them
            }
        }
        if (!self || self->m_customerTicket != ticket)
            co_return;
        self->m_customers.clear();
        // At most five suggestions; mid() gives fewer when fewer were found.
        for (const CustomerSummary &c : std::as_const(found).mid(0, 5))
            self->m_customers.append(QVariantMap{{QStringLiteral("id"), c.customer.id.value_or(0)},
                                                 {QStringLiteral("name"), c.customer.name},
                                                 {QStringLiteral("phone"), c.customer.phone}});
        emit self->customersChanged();
    }(this, text, ticket);
}

void UnitsState::sell(const QVariantMap &product, int unitIndex, double price, qint64 customerId,
                      const QString &newName, const QString &newPhone)
{
    // This also catches the -1 of indexOfCode(), so a code not in the loaded list sells nothing.
    if (unitIndex < 0 || unitIndex >= m_units.size())
        return;
    Product p;
    // A map without an id gives 0 here, so p.id holds a value in either case and sellUnit() can
    // dereference it.
    p.id = product.value(QStringLiteral("id")).toLongLong();
    p.name = product.value(QStringLiteral("name")).toString();
    p.category = product.value(QStringLiteral("category")).toString();
    p.purchasePrice = product.value(QStringLiteral("purchasePrice")).toDouble();
    p.sellingPrice = product.value(QStringLiteral("sellingPrice")).toDouble();
    const Unit &unit = m_units.at(unitIndex);
    // A unit received without a price of its own costs the product's.
    const double cost = unit.purchasePrice > 0 ? unit.purchasePrice : p.purchasePrice;
    sellUnit(p, *unit.id, cost, price, customerId, newName, newPhone);
}

// Product and names are taken by value: sell() may return while this coroutine waits, and its
// local product is then gone.
QCoro::Task<bool> UnitsState::sellUnit(Product product, qint64 unitId, double unitCost, double price,
                                       qint64 customerId, QString newName, QString newPhone)
{
    QPointer<UnitsState> self(this);
    const QString language = I18n::current();
    const QString countryCode = StoreSettingsManager::instance().settings().countryCode;
    Sale sale;
    sale.productId = *product.id;
    sale.productName = product.name;
    sale.purchasePrice = unitCost;
    sale.sellingPrice = price;
    // With a cost of 80.50 and a price of 100 the profit is 19.50; a price below the cost gives a
    // negative one.
    sale.profit = TextForms::roundToCents(price - unitCost);
    sale.date = Moment::now();
    sale.quantity = 1;
    // The product goes to recordUnitSale() marked as paid in full: the price as paid, nothing
    // remaining.
    Product writtenBack = product;
    writtenBack.paidAmount = price;
    writtenBack.remainingAmount = 0.0;
    setBusy(true);
    try {
        // A given id wins over the typed fields. Otherwise a usable number finds its customer or
        // creates one; without a usable number the sale has no customer, and a typed name alone is
        // not kept.
        std::optional<qint64> customer;
        if (customerId > 0) {
            customer = customerId;
        } else if (!Customer::normalPhone(newPhone, countryCode).isEmpty()) {
            const auto known = co_await DataManager::customerByPhone(newPhone, countryCode);
            if (known) {
                customer = known->id;
            } else {
                Customer c;
                // The number stands in for a name left blank.
                c.name = newName.trimmed().isEmpty() ? newPhone.trimmed() : newName.trimmed();
                c.phone = newPhone;
                customer = co_await DataManager::addCustomer(c, countryCode);
            }
        }
        sale.id = co_await DataManager::recordUnitSale(sale, writtenBack, unitId, customer);
        const auto device = co_await DataManager::getSaleDevice(*sale.id);
        // The sale is recorded by now, so the message and the receipt offer below go ahead even if
        // the object is gone; only the calls on the object itself depend on self.
        if (self)
            setBusy(false);
        Outcome::say(Outcome::Plain, QStringLiteral("تمت عملية البيع بنجاح\nالربح الصافي: ") +
                                         AmountFormat::format(sale.profit, AmountFormat::Form::Text, true));
        // The text is empty because the success message has just been given through Outcome.
        if (self)
            emit self->saved(QString());
        if (StoreSettingsManager::instance().settings().offerReceiptAfterSale) {
            std::optional<ReceiptDevice> printed;
            if (device)
                printed = ReceiptDevice{device->imei, device->imei2, device->serial, device->warrantyEnd};
            ReceiptOffer::instance()->offerSale(sale, printed);
        }
        co_return true;
    } catch (const std::exception &error) {
        if (!self)
            co_return false;
        setBusy(false);
        emit failed(prefixed(saleFailurePrefix(), errorText(error, language)));
    }
    co_return false;
}
