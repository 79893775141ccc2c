#include "sold_products_screen_state.h"

#include "control_names.h"
#include "data_manager.h"
#include "flow_error.h"
#include "messages.h"
#include "privacy_mode.h"
#include "receipt_offer.h"
#include "record_variants.h"
#include "text_forms.h"
#include "translations.h"

#include <QPointer>

namespace
{
const QString currency = QStringLiteral(" د.ج");
}

SoldProductsScreenState::SoldProductsScreenState(QObject *parent) : QObject(parent)
{
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, &SoldProductsScreenState::rebuildItems);
    _loadSales();
}

void SoldProductsScreenState::setLocale(const QString &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    emit localeChanged();
}

void SoldProductsScreenState::setSelectedDate(const Moment &date)
{
    m_selectedDate = date;
    emit selectedDateChanged();
}

QString SoldProductsScreenState::controlName(const QString &key) const
{
    return ::controlName(key, m_locale);
}

void SoldProductsScreenState::_loadSales()
{
    loadSales(); // runs detached; it handles its own failures
}

QCoro::Task<> SoldProductsScreenState::loadSales()
{
    QPointer<SoldProductsScreenState> self(this);
    setLoading(true);
    try {
        QList<Sale> sales = co_await DataManager::getSalesByDate(m_selectedDate);
        if (!self)
            co_return;
        m_sales = std::move(sales);
        rebuildItems();
    } catch (const std::exception &error) {
        // The list keeps what it showed; the user learns it is not current.
        Messages::instance()->show(QStringLiteral("خطأ في تحميل البيانات: ") + flowErrorText(error), Messages::red());
    }
    if (self)
        setLoading(false);
}

void SoldProductsScreenState::previousDay()
{
    // A calendar day back, same time of day: a daylight-saving change makes
    // some days 23 or 25 hours long.
    setSelectedDate(m_selectedDate.addDays(-1));
    _loadSales();
}

void SoldProductsScreenState::nextDay()
{
    setSelectedDate(m_selectedDate.addDays(1));
    _loadSales();
}

QString SoldProductsScreenState::_formatNumber(double amount) const
{
    if (PrivacyMode::instance()->hideProfits())
        return QStringLiteral("******");
    return TextForms::twoDecimals(amount) + currency;
}

QVariantMap SoldProductsScreenState::_returnProduct(const QVariantMap &saleMap) const
{
    const QString name = saleMap.value(QStringLiteral("productName")).toString();
    const double sellingPrice = saleMap.value(QStringLiteral("sellingPrice")).toDouble();
    QStringList lines{
        QStringLiteral("المنتج: ") + name,
        QStringLiteral("سعر البيع: ") + TextForms::amountText(sellingPrice) + currency,
    };
    // Dialogs show amounts in full, privacy mode or not.
    if (!saleMap.value(QStringLiteral("isForRepair")).toBool())
        lines.append(QStringLiteral("الربح: ") +
                     TextForms::amountText(saleMap.value(QStringLiteral("profit")).toDouble()) + currency);
    return {
        {QStringLiteral("title"), getTranslation(QStringLiteral("return_product"), m_locale)},
        {QStringLiteral("lines"), lines},
        {QStringLiteral("note"), QStringLiteral("سيتم إضافة المنتج للمخزون وسيتم خصم المبلغ من الأرباح")},
        {QStringLiteral("cancelLabel"), getTranslation(QStringLiteral("cancel"), m_locale)},
        {QStringLiteral("confirmLabel"), getTranslation(QStringLiteral("return_product"), m_locale)},
    };
}

void SoldProductsScreenState::confirmReturn(const QVariantMap &saleMap)
{
    Sale sale;
    try {
        sale = RecordVariants::toSale(saleMap);
    } catch (const std::exception &error) {
        Messages::instance()->show(QStringLiteral("خطأ في إرجاع المنتج: ") + flowErrorText(error), Messages::red());
        return;
    }
    returnSale(sale);
}

QCoro::Task<> SoldProductsScreenState::returnSale(Sale sale)
{
    QPointer<SoldProductsScreenState> self(this);
    if (m_runningReturns++ == 0)
        emit busyChanged();
    auto endReturn = [&self] {
        if (self && --self->m_runningReturns == 0)
            emit self->busyChanged();
    };
    try {
        // Raises the stored stock of the product, found by id anywhere in
        // the inventory, and deletes the sale: both or neither. A sale
        // already returned, or whose product was deleted, changes nothing.
        co_await DataManager::returnSale(sale);
    } catch (const std::exception &error) {
        endReturn();
        Messages::instance()->show(QStringLiteral("خطأ في إرجاع المنتج: ") + flowErrorText(error), Messages::red());
        co_return;
    }
    // The return is written. A failing reload reports itself in red; the
    // return still counts as done, so the user is not led to repeat it.
    if (self)
        co_await self->loadSales();
    endReturn();
    Messages::instance()->show(QStringLiteral("تم إرجاع المنتج بنجاح"), Messages::orange());
}

void SoldProductsScreenState::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void SoldProductsScreenState::rebuildItems()
{
    QVariantList items;
    items.reserve(m_sales.size());
    for (const Sale &s : m_sales) {
        QVariantMap item = RecordVariants::fromSale(s);
        item.insert(QStringLiteral("priceLine"),
                    QStringLiteral("السعر: ") + TextForms::amountText(s.sellingPrice) + currency);
        item.insert(QStringLiteral("profitLine"), QStringLiteral("الربح: ") + _formatNumber(s.profit));
        item.insert(QStringLiteral("repairLine"), QStringLiteral("بيع للتصليح (لا يحسب في الأرباح)"));
        item.insert(QStringLiteral("timeLine"), QStringLiteral("الوقت: ") + s.date.format(QStringLiteral("HH:mm")));
        items.append(item);
    }
    m_saleItems = std::move(items);
    emit salesChanged();
}

void SoldProductsScreenState::_printSale(int id)
{
    for (const Sale &sale : std::as_const(m_sales)) {
        if (sale.id == id) {
            ReceiptOffer::instance()->offerSale(sale);
            return;
        }
    }
}
